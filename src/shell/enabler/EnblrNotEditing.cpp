/*
 * Settles the executing-job tab first, then asks the directory controller about each selected job
 * and refuses at the first one under edit.
 */
#include "shell/enabler/EnblrNotEditing.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/AbDirControler.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

EnblrNotEditing &EnblrNotEditing::getInstance()
{
    static EnblrNotEditing c_snglThis;
    return c_snglThis;
}

// Jobs on an executing-job tab are executing, so none of them is under edit.
bool EnblrNotEditing::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    // Must come before the controller lookup, so that this tab agrees without needing a directory
    // controller.
    if (selection.getExecModel())
        return true;
    try {
        const QList<JobInfo> jobs = selection.requireSelectedJobs();
        jobstore::AbDirControler *controler = selection.getDirControler();
        // With an empty list the controller is never used, so its absence is an error just when
        // there is a job to ask about.
        if (!jobs.isEmpty() && !controler)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no directory controller"));
        for (const JobInfo &job : jobs)
            if (controler->isJobEditing(job.getSubDir()))
                return EnblrSelection::refuse(showMessage, "AJ0_JOB216_EXEC_EDITING");
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
