/*
 * Compares printer numbers across the selected jobs; with printers 2, 2 and 3 the third job causes
 * the refusal.
 */
#include "shell/enabler/EnblrSamePrinterSelecting.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrSamePrinterSelecting &EnblrSamePrinterSelecting::getInstance()
{
    static EnblrSamePrinterSelecting c_snglThis;
    return c_snglThis;
}

// The first selected row's printer is the reference.
bool EnblrSamePrinterSelecting::isEnabled(bool showMessage)
{
    const EnblrSelection selection;
    if (!selection.isReady())
        return false;
    try {
        const QList<JobInfo> jobs = selection.requireSelectedJobs();
        // first() is called just inside the loop, so an empty list never reaches it and agrees; a
        // single job is compared with itself.
        for (const JobInfo &job : jobs)
            if (job.getPrinterNo() != jobs.first().getPrinterNo())
                return EnblrSelection::refuse(showMessage, "AJ0_JOB230_DIF_PRINT");
    } catch (...) {
        return EnblrSelection::refuseOnFailure();
    }
    return true;
}

} // namespace kelp::shell
