/*
 * Asks the operator for the file to save a printer's command data in and remembers the folder in
 * that printer's file-port settings. show may be called from any thread and passes the work to
 * _show on the GUI thread. _show finds the settings, runs the dialog and calls rememberFolder
 * before it returns the path. Each way out without a choice gives nullopt and leaves i_sFile
 * empty.
 */
#include "jobstore/ui/VqxFileAppointer.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/IfVqxHotFolder.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPortFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace kelp::jobstore {

VqxFileAppointer::VqxFileAppointer() = default;

VqxFileAppointer::~VqxFileAppointer() = default;

std::optional<QString> VqxFileAppointer::show(int printerNo)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return std::nullopt; // no window system: counts as a cancel
    // A blocking queued call to the caller's own thread would deadlock, so the GUI thread calls
    // _show directly.
    if (QThread::currentThread() == app->thread())
        return _show(printerNo);
    std::optional<QString> chosen;
    // The caller sleeps until the lambda has run, which keeps the reference to the local chosen
    // valid. The GUI thread must be processing events and must not itself be waiting for the
    // calling thread.
    QMetaObject::invokeMethod(
        app, [this, printerNo, &chosen] { chosen = _show(printerNo); },
        Qt::BlockingQueuedConnection);
    return chosen;
}

std::optional<QString> VqxFileAppointer::_show(int printerNo)
{
    i_sFile.reset();
    try {
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        const std::shared_ptr<const settings::PrinterEnv> printer =
            models ? models->getPrinterEnv(printerNo) : nullptr;
        // The cast gives null when the printer's settings are of another kind, and the method then
        // ends without a dialog.
        const std::shared_ptr<settings::PropPortFile> portFile =
            printer ? std::dynamic_pointer_cast<settings::PropPortFile>(printer->getPropFile())
                    : nullptr;
        if (!portFile)
            return std::nullopt;

        QFileDialog dialog(QApplication::activeWindow(),
                           foundation::LiteralLocalizer::getString(QStringLiteral("w006")),
                           portFile->queryVqxFileDir());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the operator type the name of a file that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QFileInfo chosen(dialog.selectedFiles().first());
        if (chosen.fileName().isEmpty())
            return std::nullopt;
        i_sFile = chosen.fileName();
        rememberFolder(*portFile, chosen.path());
        return chosen.filePath();
    } catch (...) {
        // i_sFile is already set when rememberFolder runs; if that throws, the name must go too,
        // to agree with the nullopt returned.
        i_sFile.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
        return std::nullopt;
    }
}

void VqxFileAppointer::rememberFolder(settings::PropPortFile &portFile, const QString &folder)
{
    if (folder.isEmpty())
        return;
    // With no printer-command hot folder there is nothing to compare with: the folder counts
    // as an ordinary one.
    const std::optional<QString> hotDir = settings::IfVqxHotFolder::getInstance().queryHotDir(
        settings::IfVqxHotFolder::VQX_HOT_FOLDER_NO);
    // The texts are compared as they are, so /hot and /hot/ count as different folders. In the hot
    // case "Directory" is left alone and keeps the last ordinary folder.
    if (hotDir && *hotDir == folder) {
        portFile.set(QString::fromLatin1(settings::PropPortFile::KEY_HOT_OUT), true);
    } else {
        portFile.set(QString::fromLatin1(settings::PropPortFile::KEY_HOT_OUT), false);
        portFile.set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), folder);
    }
    // Only the folder offered next time: a failed write has told the operator.
    (void)portFile.saveProperty();
}

} // namespace kelp::jobstore
