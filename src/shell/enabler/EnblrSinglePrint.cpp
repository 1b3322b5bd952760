#include "shell/enabler/EnblrSinglePrint.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrSinglePrint &EnblrSinglePrint::getInstance()
{
    static EnblrSinglePrint c_snglThis;
    return c_snglThis;
}

// A row without a copies value prints once.
bool EnblrSinglePrint::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    try {
        for (const JobInfo &job : selection.requireSelectedJobs())
            if (job.getInteger(QString::fromLatin1(JobInfo::CYCLE)).value_or(1) > 1)
                return EnblrSelection::refuse(showMessage, "AJ0_JOB221_MULTI_PRINT_COUNT");
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
