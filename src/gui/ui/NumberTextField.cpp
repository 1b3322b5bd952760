/*
 * Keeps a number field's decimals and its bounds in step with the formatted base field. The bounds
 * are stored in the base, already rounded, so the getters return the rounded values and not the
 * ones passed in.
 */
#include "gui/ui/NumberTextField.h"

#include "foundation/values/SizeCalc.h"

#include <limits>

namespace kelp::gui {

using foundation::SizeCalc;

NumberTextField::NumberTextField(int decimal, int columns, QWidget *parent)
    : FormattedTextField(parent)
{
    setColumns(columns);
    // Must come before the bounds, which are rounded with i_iDcmls.
    _setDecimal(decimal);
    setMaximum(std::numeric_limits<double>::max());
    // The smallest positive double rounds to 0: no negative number until a caller allows it.
    setMinimum(std::numeric_limits<double>::denorm_min());
}

void NumberTextField::setMinimum(double value)
{
    setLowerBound(SizeCalc::roundDecimal(value, i_iDcmls));
}

void NumberTextField::setMaximum(double value)
{
    setUpperBound(SizeCalc::roundDecimal(value, i_iDcmls));
}

void NumberTextField::setDecimal(int decimal)
{
    _setDecimal(decimal);
}

double NumberTextField::getMinimum() const
{
    return getLowerBound();
}

double NumberTextField::getMaximum() const
{
    return getUpperBound();
}

int NumberTextField::getDecimal() const
{
    return i_iDcmls;
}

// Keeps the count used for rounding bounds equal to the number of fraction digits the field shows.
void NumberTextField::_setDecimal(int decimal)
{
    i_iDcmls = decimal;
    setFractionDigits(decimal);
}

} // namespace kelp::gui
