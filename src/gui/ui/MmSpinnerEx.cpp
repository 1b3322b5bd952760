/*
 * Rounds millimetres to the decimals when a length is set; reading takes the typed text first, so
 * a pending entry counts.
 */
#include "gui/ui/MmSpinnerEx.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

MmSpinnerEx::MmSpinnerEx(int decimal, int columns, QWidget *parent) : AbLengthSpinnerEx(decimal, columns, parent)
{
    setLength(0.0);
}

void MmSpinnerEx::setLength(double mm)
{
    setValue(foundation::SizeCalc::roundDecimal(mm, getDecimal()));
}

double MmSpinnerEx::getLength()
{
    commitEdit();
    return getNumber();
}

} // namespace kelp::gui
