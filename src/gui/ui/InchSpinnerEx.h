// A length spinner showing inches: lengths and limits arrive in millimetres and are rounded in
// inches; steps are in inches. GUI thread only; owned by its container.
#pragma once
#include "gui/ui/AbLengthSpinnerEx.h"
namespace kelp::gui {
class InchSpinnerEx : public AbLengthSpinnerEx {
    Q_OBJECT
public:
    InchSpinnerEx(int decimal, int columns, QWidget *parent = nullptr);
    explicit InchSpinnerEx(int decimal) : InchSpinnerEx(decimal, 0) {}
    InchSpinnerEx() : InchSpinnerEx(0, 0) {}
    // Limits in millimetres.
    void setMinimum(double mm) override;
    void setMaximum(double mm) override;
    double getMinimum() const override;
    double getMaximum() const override;
    void setLength(double mm) override;
    // The shown inch value times 25.4, not rounded again.
    double getLength() override;
    // The inch steps the menu offers: 0.25, 0.5, 1, 10, 100.
    virtual void initStepSize();
};
} // namespace kelp::gui
