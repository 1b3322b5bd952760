/*
 * Takes a fresh view of the selection on each call; a view that is not ready refuses silently,
 * while a missing editable controller refuses with a message.
 */
#include "shell/enabler/EnblrEditableTable.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrEditableTable &EnblrEditableTable::getInstance()
{
    static EnblrEditableTable c_snglThis;
    return c_snglThis;
}

bool EnblrEditableTable::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (!selection.getEditableDirControler())
        return EnblrSelection::refuse(showMessage, "AJ0_JOB214_NOT_EDITABLE");
    return true;
}

} // namespace kelp::shell
