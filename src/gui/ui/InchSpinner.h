// A length spinner showing inches: lengths and limits arrive in millimetres and are rounded in
// inches; steps are in inches. GUI thread only; owned by its container.
#pragma once
#include "gui/ui/AbLengthSpinner.h"
namespace kelp::gui {
class InchSpinner : public AbLengthSpinner {
    Q_OBJECT
public:
    InchSpinner(int decimal, int columns, QWidget *parent = nullptr);
    explicit InchSpinner(int decimal) : InchSpinner(decimal, 0) {}
    InchSpinner() : InchSpinner(0, 0) {}
    // Limits in millimetres.
    void setMinimum(double mm) override;
    void setMaximum(double mm) override;
    double getMinimum() const override;
    double getMaximum() const override;
    void setLength(double mm) override;
    // The shown inch value times 25.4, not rounded again.
    double getLength() override;

};
} // namespace kelp::gui
