#include "jobstore/ui/BackupFileAppointer.h"

#include "jobstore/BackupFileFilter.h"
#include "jobstore/ui/BackupAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "settings/PropAppValue.h"

#include "foundation/LiteralLocalizer.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace kelp::jobstore {

BackupFileAppointer::BackupFileAppointer(QWidget *parent) : i_cmpParent(parent)
{
    // Without a window system there is nothing to show; every show then counts as a cancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString folder =
        settings::PropAppValue::getInstance().getString(QString::fromLatin1(KEY_APP_BACKUP_DIR));
    i_chsFile = std::make_unique<QFileDialog>(
        nullptr, foundation::LiteralLocalizer::getString(QStringLiteral("w006")), folder);
    // The side panel needs the widget dialog; the platform's own cannot carry it.
    i_chsFile->setOption(QFileDialog::DontUseNativeDialog, true);
    i_chsFile->setOption(QFileDialog::HideNameFilterDetails, true);
    // The overwrite question is the backup command's, with its own text.
    i_chsFile->setOption(QFileDialog::DontConfirmOverwrite, true);
    i_chsFile->setAcceptMode(QFileDialog::AcceptSave);
    i_chsFile->setFileMode(QFileDialog::AnyFile);
    i_cmpAcce = new BackupAccessory(i_chsFile.get(), i_chsFile.get());
    SpoolFileSelector::attachAccessory(i_chsFile.get(), i_cmpAcce);
}

BackupFileAppointer::~BackupFileAppointer() = default;

void BackupFileAppointer::show()
{
    i_sFile.reset();
    i_sPath.reset();
    if (!i_chsFile)
        return;
    try {
        i_chsFile->setParent(i_cmpParent, i_chsFile->windowFlags() | Qt::Dialog);
        i_chsFile->setWindowModality(Qt::ApplicationModal);
        const int result = i_chsFile->exec();
        i_chsFile->setParent(nullptr, i_chsFile->windowFlags() | Qt::Dialog);
        const QStringList chosen = i_chsFile->selectedFiles();
        if (result != QDialog::Accepted || chosen.isEmpty())
            return;
        const QFileInfo file(chosen.first());
        if (file.fileName().isEmpty())
            return;
        const QString extension = i_cmpAcce->getExtension();
        i_sFile = BackupFileFilter::withExtension(file.fileName(), extension);
        i_sPath = BackupFileFilter::withExtension(file.filePath(), extension);
        settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_BACKUP_DIR),
                                                  file.path());
    } catch (...) {
        i_sFile.reset();
        i_sPath.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool BackupFileAppointer::isIncludeRipData() const
{
    return i_cmpAcce && i_cmpAcce->isIncludeRipData();
}

bool BackupFileAppointer::isDeleteAfterBackup() const
{
    return i_cmpAcce && i_cmpAcce->isDeleteAfterBackup();
}

} // namespace kelp::jobstore
