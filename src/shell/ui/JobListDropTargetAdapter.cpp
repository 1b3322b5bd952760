/*
 * Takes file drops on a widget and sorts them by extension into spooling or job restore. The event
 * filter copies the local paths out of the drop and queues drop(), which classifies them and runs
 * one of the two branches. Spooling asks the operator in a dialog on the GUI thread, then hands
 * copies of the answers to a worker. Restoring is passed on to JobRestoreStarter.
 */
#include "shell/ui/JobListDropTargetAdapter.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/ui/AbMainWindow.h"
#include "shell/ui/JobRestoreStarter.h"

#include "engine/JobControler.h"
#include "settings/PropDebug.h"

#include "foundation/AbSpoolFileSelector.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/ArchiveLiteral.h"
#include "foundation/ClassUtil.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QWidget>

namespace kelp::shell {

namespace {

constexpr const char *DROP_SPOOL_ERROR = "EJ1_JOB002_SPL_ERR";

} // namespace

// Being the target's child, the adapter is deleted along with it.
JobListDropTargetAdapter::JobListDropTargetAdapter(AbMainWindow *mainWindow, QWidget *target)
    : QObject(target), i_mdtrRoot(mainWindow)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

// "Job.PDF" gives "pdf" and "a.tar.gz" gives "gz"; "job." and "job" give an empty string.
QString JobListDropTargetAdapter::queryExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == fileName.size() - 1)
        return QString();
    return fileName.mid(dot + 1).toLower();
}

// One folder or missing file makes the whole drop MIX, as does an empty list. A file without an
// extension counts as input.
int JobListDropTargetAdapter::queryDropKind(const QStringList &paths)
{
    const QStringList archives = foundation::ArchiveLiteral::getRestoreJobExtensions();
    bool input = false;
    bool archive = false;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            return MIX;
        const QString extension = queryExtension(info.fileName());
        const bool isArchive =
            !extension.isEmpty() && archives.contains(extension, Qt::CaseInsensitive);
        (isArchive ? archive : input) = true;
    }
    if (input && !archive)
        return SPOOL;
    if (archive && !input)
        return BACKUPJOB;
    return MIX;
}

// Returning true keeps the handled events from the widget's own drag and drop code.
bool JobListDropTargetAdapter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // An action other than move is turned into copy. The content is not looked at while
        // dragging; that is left to the drop.
        drag->setDropAction(drag->proposedAction() == Qt::MoveAction ? Qt::MoveAction
                                                                      : Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *dropped = static_cast<QDropEvent *>(event);
        if (foundation::AppStat::getInstance().isOutOfMemory() ||
            !dropped->mimeData() || !dropped->mimeData()->hasUrls()) {
            dropped->ignore();
            return true;
        }
        QStringList paths;
        // The paths are copied because the mime data belongs to the drag and may be gone when the
        // queued call runs. Remote URLs are left out, so the list can be empty.
        for (const QUrl &url : dropped->mimeData()->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
        dropped->acceptProposedAction();
        // The dialog opens after the drop has completed, so the source is not kept waiting.
        QMetaObject::invokeMethod(this, [this, paths] { drop(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void JobListDropTargetAdapter::drop(const QStringList &paths)
{
    try {
        // Checked again, as memory may have run out since the event was queued, and drop() can
        // also be called directly.
        if (foundation::AppStat::getInstance().isOutOfMemory() || paths.isEmpty())
            return;
        switch (queryDropKind(paths)) {
        case SPOOL:
            _processFileOpen(paths);
            break;
        case BACKUPJOB:
            // Archives are ignored when the settings do not allow job backup.
            if (settings::PropDebug::getInstance().isJobBackuppable())
                _processJobRestore(paths);
            break;
        default:
            break;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void JobListDropTargetAdapter::_processFileOpen(const QStringList &paths)
{
    if (!foundation::DiskStatControler::getInstance().checkWorkSpace())
        return;
    const std::unique_ptr<foundation::AbSpoolFileSelector> selector =
        foundation::ClassUtil::createSpoolFileSelectorInstance();
    if (!selector)
        return;
    selector->setSelectedFiles(paths);
    selector->show();
    // No value means there is nothing to spool; this differs from an empty list, which would pass
    // on to the worker.
    const std::optional<QStringList> chosen = selector->getPaths();
    if (!chosen)
        return;
    // The answers are read into locals because the selector is destroyed when this method returns,
    // while the worker may still be running.
    const int printerNo = selector->getPrinterNo();
    const int method = selector->getMethod();
    const QString condition = selector->getCondition().value_or(QString());
    const bool forceCopy = selector->getForceCopy();
    // The intake runs beside the event loop; a failed file does not stop the others.
    foundation::ThreadOwner::getInstance().start(
        [printerNo, method, condition, forceCopy, files = *chosen](std::stop_token) {
            for (const QString &path : files) {
                // Stays false both when startSpool() refuses the file and when it throws, so both
                // cases lead to the same warning naming the file.
                bool started = false;
                try {
                    started = engine::JobControler::getInstance().startSpool(
                        printerNo, path, method, condition, forceCopy);
                } catch (...) {
                    foundation::SimpleExceptionHandler::handleCurrent();
                }
                // Fetched anew for each file, since the window may be absent by the time a file is
                // handled.
                IfMainWindowMediator *window = IfMainWindowMediator::getInstance();
                if (!started && window) {
                    window->showWarning(foundation::JavaMessageFormat::format(
                        foundation::MsgLocalizer::getString(QString::fromLatin1(DROP_SPOOL_ERROR)),
                        {QFileInfo(path).fileName()}));
                }
            }
        });
}

void JobListDropTargetAdapter::_processJobRestore(const QStringList &paths)
{
    // Restoring needs work space just as spooling does, so the same check comes first.
    if (!foundation::DiskStatControler::getInstance().checkWorkSpace())
        return;
    JobRestoreStarter::start(i_mdtrRoot, paths);
}

} // namespace kelp::shell
