/*
 * Works as a toggle on the first selected job: the mark is set when absent and cleared when
 * present, so one action serves both ways. The folder controller comes from the job's own method,
 * not from the selection's. The table is told last, once the mark has changed.
 */
#include "shell/command/CmdJobPowerOff.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"

#include "foundation/lang/ExceptionUtil.h"

namespace kelp::shell {

void CmdJobPowerOff::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::runInProgressFrame([] {
        const CommandSelection selection = CommandSupport::readSelection();
        if (selection.oJob_l.isEmpty())
            return;
        // Only the first selected row counts; further rows are ignored.
        const JobInfo &job = selection.oJob_l.first();
        jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(job.getMethod());
        if (!dirs)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job folders"));
        const std::shared_ptr<jobstore::JobDir> folder = dirs->getJobDir(job.getSubDir());
        if (dirs->isJobPowerOffSpecifing(job.getSubDir()))
            dirs->resetJobPowerOff(job.getSubDir());
        else
            dirs->setJobPowerOff(job.getSubDir());
        // Without a table or a job folder the mark has still changed, but no row is updated.
        if (AbJobTabler *tabler = CommandSupport::getTabler(); tabler && folder)
            tabler->changeJobStatus(folder);
    });
}

} // namespace kelp::shell
