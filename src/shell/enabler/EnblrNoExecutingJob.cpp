/*
 * Compares the process-wide executing-job count with zero, so a job running on one printer refuses
 * the action whatever the operator has selected.
 */
#include "shell/enabler/EnblrNoExecutingJob.h"

#include "shell/enabler/EnblrSelection.h"

#include "foundation/logging/IfExecutingJobs.h"

namespace kelp::shell {

EnblrNoExecutingJob &EnblrNoExecutingJob::getInstance()
{
    static EnblrNoExecutingJob c_snglThis;
    return c_snglThis;
}

bool EnblrNoExecutingJob::isEnabled(bool showMessage)
{
    if (foundation::IfExecutingJobs::getInstance().getExecutingJobCount() != 0)
        return EnblrSelection::refuse(showMessage, "AJ0_APP018_JOBEXECUTING");
    return true;
}

} // namespace kelp::shell
