/*
 * Rounds millimetre bounds and lengths to the field's decimals before handing them to the base
 * class, and returns them without conversion.
 */
#include "gui/ui/MmTextField.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

using foundation::SizeCalc;

MmTextField::MmTextField(int decimal, int columns, QWidget *parent)
    : AbLengthTextField(columns, parent)
{
    _initLength(decimal);
}

void MmTextField::setMinimum(double mm)
{
    // The bound is passed on rounded, so the limit in force can differ from the argument.
    setLowerBound(SizeCalc::roundDecimal(mm, i_iDcmls));
}

void MmTextField::setMaximum(double mm)
{
    setUpperBound(SizeCalc::roundDecimal(mm, i_iDcmls));
}

void MmTextField::setLength(double mm)
{
    setValue(SizeCalc::roundDecimal(mm, i_iDcmls));
}

double MmTextField::getMinimum() const
{
    return getLowerBound();
}

double MmTextField::getMaximum() const
{
    return getUpperBound();
}

double MmTextField::getLength()
{
    return _commitShown();
}

} // namespace kelp::gui
