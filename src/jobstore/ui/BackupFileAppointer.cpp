/*
 * Asks for the archive's name and keeps the answer for the caller. The constructor prepares the
 * dialog and its panel, show runs it and fills i_sFile and i_sPath together or leaves both empty,
 * and the getters are read afterwards.
 */
#include "jobstore/ui/BackupFileAppointer.h"

#include "jobstore/BackupFileFilter.h"
#include "jobstore/ui/ArchiveFileDialog.h"
#include "jobstore/ui/BackupAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "settings/PropAppValue.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace kelp::jobstore {

BackupFileAppointer::BackupFileAppointer(QWidget *parent)
    : i_cmpParent(parent),
      i_chsFile(ArchiveFileDialog::create("w012", KEY_APP_BACKUP_DIR, QFileDialog::AcceptSave,
                                          QFileDialog::AnyFile))
{
    // i_cmpAcce stays null as well, so both option getters answer false.
    if (!i_chsFile)
        return;
    // The overwrite question is the backup command's, with its own text.
    i_chsFile->setOption(QFileDialog::DontConfirmOverwrite, true);
    // The dialog is both the chooser and the Qt parent, so it deletes the panel; i_cmpAcce only
    // refers to it.
    i_cmpAcce = new BackupAccessory(i_chsFile.get(), i_chsFile.get());
    SpoolFileSelector::attachAccessory(i_chsFile.get(), i_cmpAcce);
}

BackupFileAppointer::~BackupFileAppointer() = default;

void BackupFileAppointer::show()
{
    // Cleared first, so a cancel cannot return the choice of an earlier run.
    i_sFile.reset();
    i_sPath.reset();
    if (!i_chsFile)
        return;
    try {
        const int result = ArchiveFileDialog::exec(*i_chsFile, i_cmpParent);
        const QStringList chosen = i_chsFile->selectedFiles();
        if (result != QDialog::Accepted || chosen.isEmpty())
            return;
        const QFileInfo file(chosen.first());
        // A path that ends in a slash, such as "/jobs/", has no file name.
        if (file.fileName().isEmpty())
            return;
        const QString extension = i_cmpAcce->getExtension();
        // Choosing "/jobs/night" gives "night.luaj2" and "/jobs/night.luaj2", and "/jobs" is
        // remembered as the folder.
        i_sFile = BackupFileFilter::withExtension(file.fileName(), extension);
        i_sPath = BackupFileFilter::withExtension(file.filePath(), extension);
        settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_BACKUP_DIR),
                                                  file.path());
    } catch (...) {
        // The failure may come after i_sFile was set; name and path are only valid as a pair.
        i_sFile.reset();
        i_sPath.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool BackupFileAppointer::isIncludeRipData() const
{
    // Follows the box and not the dialog's result, so it can be true after a cancel.
    return i_cmpAcce && i_cmpAcce->isIncludeRipData();
}

bool BackupFileAppointer::isDeleteAfterBackup() const
{
    return i_cmpAcce && i_cmpAcce->isDeleteAfterBackup();
}

} // namespace kelp::jobstore
