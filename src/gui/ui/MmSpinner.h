// A length spinner showing millimetres. GUI thread only; owned by its container.
#pragma once
#include "gui/ui/AbLengthSpinner.h"
namespace kelp::gui {
class MmSpinner : public AbLengthSpinner {
    Q_OBJECT
public:
    MmSpinner(int decimal, int columns, QWidget *parent = nullptr);
    explicit MmSpinner(int decimal) : MmSpinner(decimal, 0) {}
    MmSpinner() : MmSpinner(0, 0) {}
    void setLength(double mm) override;
    double getLength() override;
};
} // namespace kelp::gui
