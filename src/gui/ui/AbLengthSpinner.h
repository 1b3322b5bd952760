// Base of the spinners for a length: every length passed in or out is in millimetres, while
// value, limits and steps are held in the unit shown. GUI thread only; owned by its container.
#pragma once
#include "gui/ui/NumberSpinner.h"
namespace kelp::gui {
class AbLengthSpinner : public NumberSpinner {
    Q_OBJECT
public:
    using NumberSpinner::NumberSpinner;
    // Rounded once, in the shown unit, to the decimals.
    virtual void setLength(double mm) = 0;
    // Takes the typed text first; text that does not parse leaves the value held before.
    virtual double getLength() = 0;
};
} // namespace kelp::gui
