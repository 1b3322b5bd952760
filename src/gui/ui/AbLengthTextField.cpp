/*
 * Holds the parts of a length field that do not depend on the unit shown: column count, decimals
 * and the commit of typed text.
 */
#include "gui/ui/AbLengthTextField.h"

#include <limits>

namespace kelp::gui {

AbLengthTextField::AbLengthTextField(int columns, QWidget *parent) : FormattedTextField(parent)
{
    setColumns(columns);
}

// Calls setters that are pure virtual in this class, so only a subclass constructor may run it.
void AbLengthTextField::_initLength(int decimal)
{
    setDecimal(decimal);
    setMaximum(std::numeric_limits<double>::max());
    setMinimum(std::numeric_limits<double>::denorm_min());
    setLength(0.0);
}

void AbLengthTextField::setDecimal(int decimal)
{
    i_iDcmls = decimal;
    setFractionDigits(decimal);
}

int AbLengthTextField::getDecimal() const
{
    return i_iDcmls;
}

double AbLengthTextField::_commitShown()
{
    commitEdit();
    return getValue().value_or(0.0);
}

} // namespace kelp::gui
