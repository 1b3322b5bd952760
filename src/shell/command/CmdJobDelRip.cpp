/*
 * Asks once, then has a worker remove the RIP data of the jobs captured at that moment; the jobs
 * themselves are not removed here.
 */
#include "shell/command/CmdJobDelRip.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbEditableDirControler.h"

namespace kelp::shell {

void CmdJobDelRip::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    // An empty selection ends here, before the question is asked.
    if (selection.oJob_l.isEmpty() ||
        !CommandSupport::askForSelection("IJ1_JOB010_DEL_RIP_INF", selection.iRow_l.size()))
        return;
    CommandSupport::startWorker([this, method = selection.iMethod, jobs = selection.oJob_l] {
        _processRemoveRipData(method, jobs);
    });
}

void CmdJobDelRip::_processRemoveRipData(int method, const QList<JobInfo> &jobs)
{
    std::scoped_lock lock(i_oLock);
    CommandSupport::removeJobs(method, jobs, [](int kind, const QString &key) {
        // removeRipData is called on an editable controller only; for a method with another
        // controller, or none, the job is passed over.
        if (auto *dirs = dynamic_cast<jobstore::AbEditableDirControler *>(
                jobstore::AbDirControler::forMethod(kind)))
            dirs->removeRipData(key);
    });
}

} // namespace kelp::shell
