// A duration spinner whose value is a number of seconds, shown with the spinner's decimals.
// GUI thread only; owned by its container.
#pragma once
#include "gui/ui/NumberSpinner.h"
namespace kelp::gui {
class MsecSpinner : public NumberSpinner {
    Q_OBJECT
public:
    MsecSpinner(int decimal, int columns, QWidget *parent = nullptr)
        : NumberSpinner(decimal, columns, parent) {}
    explicit MsecSpinner(int decimal) : MsecSpinner(decimal, 0) {}
    MsecSpinner() : MsecSpinner(0, 0) {}
    // Rounded to the decimals.
    virtual void setSecond(double seconds);
    // Takes the typed text first; text that does not parse leaves the last valid value.
    virtual double getSecond();
};
} // namespace kelp::gui
