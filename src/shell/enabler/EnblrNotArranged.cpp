#include "shell/enabler/EnblrNotArranged.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlLayout.h"

#include "foundation/JobStatLiteral.h"

namespace kelp::shell {

EnblrNotArranged &EnblrNotArranged::getInstance()
{
    static EnblrNotArranged c_snglThis;
    return c_snglThis;
}

// Printer-command files have no layouts, so nothing there is arranged.
bool EnblrNotArranged::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    if (!selection.getEditableDirControler())
        return true;
    try {
        for (const JobInfo &job : selection.requireSelectedJobs()) {
            const auto jobDir = selection.requireJobDir(job.getSubDir());
            const auto layout = selection.requireLayoutDir(*jobDir);
            if (EnblrSelection::requireLayoutParam(*layout).queryGroupKind() ==
                foundation::JobStatLiteral::IDX_GRP_ARRANGED)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB217_EXEC_GROUPING");
        }
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
