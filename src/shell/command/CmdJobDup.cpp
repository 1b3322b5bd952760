/*
 * Copies the selected jobs one by one. exec only captures method, jobs and the Shift state;
 * _processDuplicate does the copying under the lock and inside the progress frame. The first
 * failure ends the run through abnormalReturn, and copies finished before it stay.
 */
#include "shell/command/CmdJobDup.h"

#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "gui/ComponentEvent.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/values/STRING.h"

namespace kelp::shell {

void CmdJobDup::exec(const std::optional<gui::ComponentEvent> &event)
{
    if (!CommandSupport::isMemoryLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    // Without an event there is no Shift, so the RIP results are left out.
    const bool includeRipData = event && event->eModifiers.testFlag(Qt::ShiftModifier);
    CommandSupport::startWorker(
        [this, method = selection.iMethod, jobs = selection.oJob_l, includeRipData] {
            _processDuplicate(method, jobs, includeRipData);
        });
}

void CmdJobDup::_processDuplicate(int method, const QList<JobInfo> &jobs, bool includeRipData)
{
    std::scoped_lock lock(i_oLock);
    CommandSupport::runInProgressFrame([&] {
        jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(method);
        if (!dirs)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job folders"));
        const int count = static_cast<int>(jobs.size());
        for (int i = 0; i < count; ++i) {
            // The step shows the job about to be copied: 1 of 3 while the first is in work.
            CommandSupport::stepProgress(i + 1, count);
            // Both limits are tested again for each job, since every copy takes space and a place
            // in the job count.
            if (!CommandSupport::isWorkSpaceLeft())
                foundation::ExceptionUtil::abnormalReturn();
            if (!dirs->checkJobCount()) {
                CommandSupport::warning(jobstore::AbDirControler::MSG_MAX_OVER);
                foundation::ExceptionUtil::abnormalReturn();
            }
            const QString source = jobs.at(i).getSubDir();
            const auto sourceDir = dirs->getJobDir(source);
            // Messages fall back to the job key when the source folder cannot be had.
            const QString shownName = sourceDir ? sourceDir->getInputFileName() : source;
            foundation::STRING key;
            // duplicateJob fills key with the new job's key, which finds the copy for the table
            // below.
            if (!dirs->duplicateJob(source, key, includeRipData)) {
                CommandSupport::warning("EJ1_JOB121_DUP_ERR", {shownName});
                foundation::ExceptionUtil::abnormalReturn();
            }
            if (AbJobTabler *tabler = CommandSupport::getTabler())
                if (const auto copy = dirs->getJobDir(key.getString()))
                    tabler->addJob(copy);
            CommandSupport::info("IJ1_JOB120_DUP_FINISH", {shownName});
            foundation::DiskStatControler::getInstance().refreshStatus();
        }
    });
}

} // namespace kelp::shell
