/*
 * Compares spinner contents with stored values after rounding both to the spinner's decimals, and
 * sets lengths and limits on length spinners.
 */
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/InchSpinnerEx.h"
#include "gui/ui/NumberSpinner.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::editor {

using foundation::SizeCalc;

bool EditSpinnerUtil::showsLength(gui::AbLengthSpinnerExPanel &spinner, double mm)
{
    // Called for its effect on the typed text; the result is dropped because the comparison uses
    // the number in the shown unit.
    spinner.getLength();
    const int decimals = spinner.getDecimal();
    const bool inch = dynamic_cast<gui::InchSpinnerEx *>(spinner.getSpinner()) != nullptr;
    const double shown = inch ? SizeCalc::convMmToInchR(mm, decimals)
                              : SizeCalc::roundDecimal(mm, decimals);
    // Both sides are rounded alike, so == is enough: with 2 decimals in mm, a stored 12.344
    // matches a shown 12.34.
    return SizeCalc::roundDecimal(spinner.getNumber(), decimals) == shown;
}

bool EditSpinnerUtil::showsNumber(gui::NumberSpinner &spinner, double value)
{
    spinner.commitEdit();
    const int decimals = spinner.getDecimal();
    return SizeCalc::roundDecimal(spinner.getNumber(), decimals) ==
           SizeCalc::roundDecimal(value, decimals);
}

void EditSpinnerUtil::setLength(gui::AbLengthSpinnerExPanel &spinner, std::optional<double> mm)
{
    // A plain double cannot say "none", so the empty case goes through setValue.
    if (mm)
        spinner.setLength(*mm);
    else
        spinner.setValue(std::nullopt);
}

void EditSpinnerUtil::setLimit(gui::AbLengthSpinnerExPanel &spinner, double min, double max)
{
    spinner.stopListener();
    spinner.setMinimum(min);
    spinner.setMaximum(max);
    spinner.startListener();
}

} // namespace kelp::editor
