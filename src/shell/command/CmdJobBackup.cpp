/*
 * Writes the selected jobs into one archive. exec gathers everything on the GUI thread: the target
 * file, the answer about overwriting, the dialog's options and the job keys. Only then does a
 * worker run the backup, on copies of these values, so it needs neither the dialog nor the table.
 * Failures in exec end in its handler.
 */
#include "shell/command/CmdJobBackup.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/enabler/EnblrNoOutOfMemory.h"
#include "shell/ui/ArchiveWorker.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/ui/BackupFileAppointer.h"

#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QWidget>

namespace kelp::shell {

// Returns an empty list when there is no tabler or no active table; a selected row without a job
// is passed over, so the list can be shorter than the selection.
QStringList CmdJobBackup::selectedJobKeys(IfMainWindowMediator &mediator)
{
    QStringList keys;
    AbJobTabler *tabler = mediator.getTabler();
    const AbJobTableModel *model = tabler ? tabler->getActiveTableModel() : nullptr;
    if (!model)
        return keys;
    for (const int row : tabler->getSelectedRows())
        if (const std::optional<JobInfo> job = model->getJob(row))
            keys.append(job->getSubDir());
    return keys;
}

void CmdJobBackup::exec(const std::optional<gui::ComponentEvent> &)
{
    try {
        if (!EnblrNoOutOfMemory::getInstance().isEnabled(true))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("out of memory"));
        IfMainWindowMediator *mediator = IfMainWindowMediator::getInstance();
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        // abnormalReturn does not come back, so both pointers are set below this check.
        if (!mediator || !env)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no main window"));
        QWidget *window = mediator->getWindowWidget();

        jobstore::BackupFileAppointer appointer(window);
        appointer.show();
        const std::optional<QString> path = appointer.getPath();
        const std::optional<QString> file = appointer.getFile();
        // A missing path or file name ends the command without a message.
        if (!path || !file)
            return;
        if (QFileInfo::exists(*path)) {
            const QString question = foundation::MsgIssue::concat(
                foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"),
                                                          {*file}),
                foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ0_FLE005_OVERWRITE"),
                                                          {}));
            // Any answer but yes keeps the existing archive and ends the command.
            if (foundation::MsgIssue::infoYesNo(window, question) !=
                foundation::MsgIssue::YES_OPTION)
                return;
        }
        const bool includeRipData = appointer.isIncludeRipData();
        const bool deleteJobs = appointer.isDeleteAfterBackup();
        // The two parts are joined without a separator, so the temp directory must bring its own:
        // "/tmp/" and "a.zip" give "/tmp/a.zip".
        const QString tempPath = foundation::JavaMessageFormat::format(
            QStringLiteral("{0}{1}"), QVariantList{env->queryTmpDir_(), *file});
        // The selection as it is now: the window stays disabled while the backup runs.
        const int method = mediator->getMethod();
        const QStringList keys = selectedJobKeys(*mediator);
        // All captures are copies, since appointer and the local strings are gone when exec
        // returns.
        ArchiveWorker::start(window, [method, keys, backPath = *path, tempPath, includeRipData,
                                      deleteJobs] {
            jobstore::BackupProcessor::getInstance().backupJob(method, keys, backPath, tempPath,
                                                               includeRipData, deleteJobs);
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
