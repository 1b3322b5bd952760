/*
 * Takes lengths and limits in millimetres and hands them to the base spinner as rounded inches;
 * the getters only multiply back, so a value may return slightly changed.
 */
#include "gui/ui/InchSpinner.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

using foundation::SizeCalc;

InchSpinner::InchSpinner(int decimal, int columns, QWidget *parent) : AbLengthSpinner(decimal, columns, parent)
{
    setLength(0.0);

}

// With two decimals, 100 mm is stored as 3.94 inches and getMinimum then returns 100.076.
void InchSpinner::setMinimum(double mm)
{
    AbLengthSpinner::setMinimum(SizeCalc::convMmToInchR(mm, getDecimal()));
}

void InchSpinner::setMaximum(double mm)
{
    AbLengthSpinner::setMaximum(SizeCalc::convMmToInchR(mm, getDecimal()));
}

double InchSpinner::getMinimum() const
{
    return AbLengthSpinner::getMinimum() * SizeCalc::MM_PER_INCH;
}

double InchSpinner::getMaximum() const
{
    return AbLengthSpinner::getMaximum() * SizeCalc::MM_PER_INCH;
}

void InchSpinner::setLength(double mm)
{
    setValue(SizeCalc::convMmToInchR(mm, getDecimal()));
}

double InchSpinner::getLength()
{
    // Takes in a pending edit before the number is read.
    commitEdit();
    return getNumber() * SizeCalc::MM_PER_INCH;
}

} // namespace kelp::gui
