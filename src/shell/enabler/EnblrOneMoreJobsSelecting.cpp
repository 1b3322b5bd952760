/*
 * Counts the selected rows without reading the jobs behind them; a selection view that is not
 * ready refuses silently, before the count is taken.
 */
#include "shell/enabler/EnblrOneMoreJobsSelecting.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrOneMoreJobsSelecting &EnblrOneMoreJobsSelecting::getInstance()
{
    static EnblrOneMoreJobsSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrOneMoreJobsSelecting::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (selection.getSelectedCount() < 1)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB218_NOT_SELECTING");
    return true;
}

} // namespace kelp::shell
