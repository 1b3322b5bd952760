/*
 * Takes the archive paths and the rip-data choice from the selector on the calling thread, then
 * hands both to a worker that calls the restore processor.
 */
#include "shell/ui/JobRestoreStarter.h"

#include "shell/ui/ArchiveWorker.h"

#include "jobstore/RestoreProcessor.h"
#include "jobstore/ui/RestoreFileSelector.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QWidget>

namespace kelp::shell {

void JobRestoreStarter::start(QWidget *parent, const QStringList &preselected)
{
    try {
        jobstore::RestoreFileSelector selector(parent);
        selector.setSelectedFiles(preselected);
        selector.show();
        const QStringList archives = selector.getPaths();
        // No path chosen means there is nothing to restore, so no worker starts.
        if (archives.isEmpty())
            return;
        const bool restoreRipData = selector.isRestoreRipData();
        // Every job goes to a printer of its own model, so no printer number is handed over.
        QWidget *window = parent ? parent->window() : nullptr;
        // The lambda holds copies, since the selector and the locals here end with start while the
        // restore may still be running.
        ArchiveWorker::start(window, [archives, restoreRipData] {
            jobstore::RestoreProcessor::getInstance().restoreJob(archives, restoreRipData);
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
