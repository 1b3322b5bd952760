// A length spinner showing millimetres. GUI thread only; owned by its container.
#pragma once
#include "gui/ui/AbLengthSpinnerEx.h"
namespace kelp::gui {
class MmSpinnerEx : public AbLengthSpinnerEx {
    Q_OBJECT
public:
    MmSpinnerEx(int decimal, int columns, QWidget *parent = nullptr);
    explicit MmSpinnerEx(int decimal) : MmSpinnerEx(decimal, 0) {}
    MmSpinnerEx() : MmSpinnerEx(0, 0) {}
    void setLength(double mm) override;
    double getLength() override;
};
} // namespace kelp::gui
