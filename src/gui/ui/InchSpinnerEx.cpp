/*
 * Keeps its number and limits in inches while callers pass and receive millimetres; rounding
 * happens on the way in only.
 */
#include "gui/ui/InchSpinnerEx.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::gui {

using foundation::SizeCalc;

InchSpinnerEx::InchSpinnerEx(int decimal, int columns, QWidget *parent) : AbLengthSpinnerEx(decimal, columns, parent)
{
    setLength(0.0);
    // A virtual call in a constructor runs this class's version, so a subclass with other steps
    // must call its own initStepSize again.
    initStepSize();
}

void InchSpinnerEx::setMinimum(double mm)
{
    AbLengthSpinnerEx::setMinimum(SizeCalc::convMmToInchR(mm, getDecimal()));
}

void InchSpinnerEx::setMaximum(double mm)
{
    AbLengthSpinnerEx::setMaximum(SizeCalc::convMmToInchR(mm, getDecimal()));
}

double InchSpinnerEx::getMinimum() const
{
    return AbLengthSpinnerEx::getMinimum() * SizeCalc::MM_PER_INCH;
}

double InchSpinnerEx::getMaximum() const
{
    return AbLengthSpinnerEx::getMaximum() * SizeCalc::MM_PER_INCH;
}

// With no decimals, 30 mm becomes 1 inch and getLength returns 25.4.
void InchSpinnerEx::setLength(double mm)
{
    setValue(SizeCalc::convMmToInchR(mm, getDecimal()));
}

double InchSpinnerEx::getLength()
{
    commitEdit();
    return getNumber() * SizeCalc::MM_PER_INCH;
}

void InchSpinnerEx::initStepSize()
{
    setPmnStepSize(QList<double>{0.25, 0.5, 1.0, 10.0, 100.0});
}

} // namespace kelp::gui
