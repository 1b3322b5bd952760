/*
 * Rounds a millimetre length to the spinner's decimals on the way in and commits the typed text
 * before reading it back.
 */
#include "gui/ui/MmSpinner.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

MmSpinner::MmSpinner(int decimal, int columns, QWidget *parent) : AbLengthSpinner(decimal, columns, parent)
{
    setLength(0.0);
}

void MmSpinner::setLength(double mm)
{
    setValue(foundation::SizeCalc::roundDecimal(mm, getDecimal()));
}

double MmSpinner::getLength()
{
    commitEdit();
    return getNumber();
}

} // namespace kelp::gui
