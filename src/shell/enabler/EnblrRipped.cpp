/*
 * Works in two passes: it first gathers the names of the jobs sharing a layout with the selection,
 * then looks for raster data under each name and refuses at the first without it.
 */
#include "shell/enabler/EnblrRipped.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"

#include <set>

namespace kelp::shell {

EnblrRipped &EnblrRipped::getInstance()
{
    static EnblrRipped c_snglThis;
    return c_snglThis;
}

// Every job of every layout a selected job is placed in counts, each asked once in name order.
bool EnblrRipped::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    jobstore::AbEditableDirControler *controler = selection.getEditableDirControler();
    // Without an editable controller there are no layouts to follow, so the check agrees.
    if (!controler)
        return true;
    try {
        // The set drops repeats: selecting A and B from one layout holding A, B and C visits six
        // positions but leaves three names to check.
        std::set<QString> members;
        for (const JobInfo &job : selection.requireSelectedJobs()) {
            const auto jobDir = selection.requireJobDir(job.getSubDir());
            const auto layout = selection.requireLayoutDir(*jobDir);
            for (const auto &position :
                 EnblrSelection::requireLayoutParam(*layout).queryJobIterator())
                if (position)
                    members.insert(position->getSubDir());
        }
        for (const QString &member : members)
            if (!controler->isExistActualRipData(member))
                return EnblrSelection::refuse(showMessage, "AJ0_JOB220_NOT_RIPPED");
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
