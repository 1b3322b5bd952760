/*
 * Asks the directory controller about each selected job and refuses at the first that does not
 * stand by; an exception on the way also ends as a refusal.
 */
#include "shell/enabler/EnblrJobStandby.h"

#include "shell/enabler/EnblrSelection.h"

#include "jobstore/AbDirControler.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

EnblrJobStandby &EnblrJobStandby::getInstance()
{
    static EnblrJobStandby c_snglThis;
    return c_snglThis;
}

bool EnblrJobStandby::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    try {
        const QList<JobInfo> jobs = selection.requireSelectedJobs();
        jobstore::AbDirControler *controler = selection.getDirControler();
        // A missing controller matters just when there are jobs to ask about; an empty list never
        // reaches the dereference below and agrees.
        if (!jobs.isEmpty() && !controler)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no directory controller"));
        for (const JobInfo &job : jobs)
            if (!controler->isJobStandby(job.getSubDir()))
                return EnblrSelection::refuse(showMessage, "AJ0_JOB200_NOT_STANDBY");
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
