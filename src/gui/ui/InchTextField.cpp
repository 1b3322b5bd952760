/*
 * Converts millimetres to rounded inches for the base text field and multiplies back on reading.
 */
#include "gui/ui/InchTextField.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

using foundation::SizeCalc;

InchTextField::InchTextField(int decimal, int columns, QWidget *parent)
    : AbLengthTextField(columns, parent)
{
    // The base constructor gets only the columns, so the decimals that each conversion rounds to
    // are handed over here.
    _initLength(decimal);
}

void InchTextField::setMinimum(double mm)
{
    setLowerBound(SizeCalc::convMmToInchR(mm, i_iDcmls));
}

void InchTextField::setMaximum(double mm)
{
    setUpperBound(SizeCalc::convMmToInchR(mm, i_iDcmls));
}

// With two decimals, 10 mm is shown as 0.39 and getLength returns 9.906.
void InchTextField::setLength(double mm)
{
    setValue(SizeCalc::convMmToInchR(mm, i_iDcmls));
}

// The shown inch values are already rounded; rounding the millimetres again would drift.
double InchTextField::getMinimum() const
{
    return getLowerBound() * SizeCalc::MM_PER_INCH;
}

double InchTextField::getMaximum() const
{
    return getUpperBound() * SizeCalc::MM_PER_INCH;
}

double InchTextField::getLength()
{
    return _commitShown() * SizeCalc::MM_PER_INCH;
}

} // namespace kelp::gui
