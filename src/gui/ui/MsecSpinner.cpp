/*
 * Rounds seconds to the spinner's decimals when set and takes the typed text before returning
 * them.
 */
#include "gui/ui/MsecSpinner.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

void MsecSpinner::setSecond(double seconds)
{
    setValue(foundation::SizeCalc::roundDecimal(seconds, getDecimal()));
}

double MsecSpinner::getSecond()
{
    commitEdit();
    return getNumber();
}

} // namespace kelp::gui
