/*
 * Runs an open dialog for existing archive files and keeps the chosen paths for the caller. The
 * constructor makes the dialog, picks its start folder and attaches the panel; setSelectedFiles
 * may follow, then show, and only after that are the paths meaningful. Without a dialog the calls
 * do nothing and the getters give empty, false or null results.
 */
#include "jobstore/ui/RestoreFileSelector.h"

#include "jobstore/ui/ArchiveFileDialog.h"
#include "jobstore/ui/BackupFileAppointer.h"
#include "jobstore/ui/RestoreAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "settings/PropAppValue.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

namespace kelp::jobstore {

RestoreFileSelector::RestoreFileSelector(QWidget *parent)
    : i_cmpParent(parent),
      i_chsFile(ArchiveFileDialog::create("w007", KEY_APP_RESTORE_DIR, QFileDialog::AcceptOpen,
                                          QFileDialog::ExistingFiles))
{
    if (!i_chsFile)
        return;
    // Before the first restore the dialog starts where the backups were saved.
    const settings::PropAppValue &values = settings::PropAppValue::getInstance();
    const QString backups = values.getString(QString::fromLatin1(BackupFileAppointer::KEY_APP_BACKUP_DIR));
    if (values.getString(QString::fromLatin1(KEY_APP_RESTORE_DIR)).isEmpty() && !backups.isEmpty())
        i_chsFile->setDirectory(backups);
    // The dialog is the panel's Qt parent and deletes it, so i_cmpAcce is a plain pointer that
    // must not be deleted here.
    i_cmpAcce = new RestoreAccessory(i_chsFile.get(), i_chsFile.get());
    SpoolFileSelector::attachAccessory(i_chsFile.get(), i_cmpAcce);
}

// Defined here because the header only forward-declares QFileDialog, and unique_ptr needs the
// complete type to delete it.
RestoreFileSelector::~RestoreFileSelector() = default;

void RestoreFileSelector::setSelectedFiles(const QStringList &files)
{
    SpoolFileSelector::selectFiles(i_chsFile.get(), files);
}

void RestoreFileSelector::show()
{
    // Cleared first, so a cancelled second run does not return the paths of the first.
    i_sPath_a.clear();
    if (!i_chsFile)
        return;
    try {
        const int result = ArchiveFileDialog::exec(*i_chsFile, i_cmpParent);
        if (result != QDialog::Accepted)
            return;
        i_sPath_a = i_chsFile->selectedFiles();
        if (!i_sPath_a.isEmpty())
            settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_RESTORE_DIR),
                                                      QFileInfo(i_sPath_a.first()).path());
    } catch (...) {
        // The paths may already be set when storing the folder throws; clearing them makes a
        // failure look like a cancel.
        i_sPath_a.clear();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool RestoreFileSelector::isRestoreRipData() const
{
    return i_cmpAcce && i_cmpAcce->isRestoreRipData();
}

} // namespace kelp::jobstore
