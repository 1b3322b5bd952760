#include "shell/enabler/EnblrNotGrouping.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlLayout.h"

namespace kelp::shell {

EnblrNotGrouping &EnblrNotGrouping::getInstance()
{
    static EnblrNotGrouping c_snglThis;
    return c_snglThis;
}

// Printer-command files have no layouts, so none of them is grouped.
bool EnblrNotGrouping::isEnabled(bool showMessage)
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
            if (EnblrSelection::requireLayoutParam(*layout).queryJobCounts() > 1)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB217_EXEC_GROUPING");
        }
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
