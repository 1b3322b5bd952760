/*
 * Recognises the colour method by the type of the list's directory controller. A null controller
 * also fails the dynamic_cast, so it is refused with the same message.
 */
#include "shell/enabler/EnblrFullColorTable.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/ClDirControler.h"

namespace kelp::shell {

EnblrFullColorTable &EnblrFullColorTable::getInstance()
{
    static EnblrFullColorTable c_snglThis;
    return c_snglThis;
}

bool EnblrFullColorTable::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (!dynamic_cast<jobstore::ClDirControler *>(selection.getDirControler()))
        return EnblrSelection::refuse(showMessage, "IJ0_JOB304_RIPnPRN_NOT_COLOR");
    return true;
}

} // namespace kelp::shell
