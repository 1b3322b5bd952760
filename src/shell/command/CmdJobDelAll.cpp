/*
 * Deletes the selected jobs, not the whole list, after one question. exec reads the selection and
 * asks; the worker gets its own copies, so a later change of selection does not matter.
 */
#include "shell/command/CmdJobDelAll.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbDirControler.h"

namespace kelp::shell {

void CmdJobDelAll::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    if (selection.oJob_l.isEmpty() ||
        !CommandSupport::askForSelection("IJ1_JOB020_DEL_ALL_INF", selection.iRow_l.size()))
        return;
    CommandSupport::startWorker([this, method = selection.iMethod, jobs = selection.oJob_l] {
        _processRemoveJob(method, jobs);
    });
}

void CmdJobDelAll::_processRemoveJob(int method, const QList<JobInfo> &jobs)
{
    // Two deletions of this command object run one after the other.
    std::scoped_lock lock(i_oLock);
    CommandSupport::removeJobs(method, jobs, [](int kind, const QString &key) {
        // A method without a controller removes nothing.
        if (jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(kind))
            dirs->removeJob(key);
    });
}

} // namespace kelp::shell
