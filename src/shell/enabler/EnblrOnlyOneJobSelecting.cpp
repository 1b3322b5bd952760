/*
 * Counts selected rows and accepts exactly 1; a count of 0 and a count of 2 are refused with the
 * same message.
 */
#include "shell/enabler/EnblrOnlyOneJobSelecting.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrOnlyOneJobSelecting &EnblrOnlyOneJobSelecting::getInstance()
{
    static EnblrOnlyOneJobSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrOnlyOneJobSelecting::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (selection.getSelectedCount() != 1)
        return EnblrSelection::refuse(showMessage, "AJ0_JOB219_EXEC_MULTI_JOB");
    return true;
}

} // namespace kelp::shell
