#include "shell/enabler/EnblrTwoMoreJobsSelecting.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrTwoMoreJobsSelecting &EnblrTwoMoreJobsSelecting::getInstance()
{
    static EnblrTwoMoreJobsSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrTwoMoreJobsSelecting::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (selection.getSelectedCount() < 2)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB222_NOT_JOBS_SELECTING");
    return true;
}

} // namespace kelp::shell
