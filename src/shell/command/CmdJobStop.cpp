/*
 * Moves the cancelling to a worker thread, which takes the lock, fetches the selection through
 * runOn() and walks it backwards. The engine is told which job to cancel by the job's date in
 * milliseconds, not by its row.
 */
#include "shell/command/CmdJobStop.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

namespace kelp::shell {

void CmdJobStop::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::startWorker([this] { _processStopJob(); });
}

void CmdJobStop::_processStopJob()
{
    std::scoped_lock lock(i_oLock);
    CommandSupport::runInProgressFrame([] {
        CommandSelection selection;
        CommandSupport::runOn(CommandSupport::getTabler(),
                              [&selection] { selection = CommandSupport::readSelection(); });
        const int count = static_cast<int>(selection.iRow_l.size());
        for (int i = count - 1; i >= 0; --i) {
            // Progress rises while the index falls: with 3 rows, indices 2, 1 and 0 report steps
            // 1, 2 and 3.
            CommandSupport::stepProgress(count - i, count);
            const std::optional<JobInfo> job = selection.pModel->getJob(selection.iRow_l.at(i));
            if (!job)
                continue;
            // A job without a date has no key to cancel by and is skipped.
            if (const auto key = job->getDate(QString::fromLatin1(JobInfo::DATE)))
                IfJobStarter::getInstance().cancelJob(key->toMSecsSinceEpoch());
        }
    });
}

} // namespace kelp::shell
