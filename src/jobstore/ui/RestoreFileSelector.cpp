#include "jobstore/ui/RestoreFileSelector.h"

#include "jobstore/ui/RestoreAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "settings/PropAppValue.h"

#include "foundation/LiteralLocalizer.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace kelp::jobstore {

RestoreFileSelector::RestoreFileSelector(QWidget *parent) : i_cmpParent(parent)
{
    // Without a window system there is nothing to show; every show then counts as a cancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString folder =
        settings::PropAppValue::getInstance().getString(QString::fromLatin1(KEY_APP_RESTORE_DIR));
    i_chsFile = std::make_unique<QFileDialog>(
        nullptr, foundation::LiteralLocalizer::getString(QStringLiteral("w007")), folder);
    i_chsFile->setOption(QFileDialog::DontUseNativeDialog, true);
    i_chsFile->setOption(QFileDialog::HideNameFilterDetails, true);
    i_chsFile->setAcceptMode(QFileDialog::AcceptOpen);
    i_chsFile->setFileMode(QFileDialog::ExistingFiles);
    i_cmpAcce = new RestoreAccessory(i_chsFile.get(), i_chsFile.get());
    SpoolFileSelector::attachAccessory(i_chsFile.get(), i_cmpAcce);
}

RestoreFileSelector::~RestoreFileSelector() = default;

void RestoreFileSelector::setSelectedFiles(const QStringList &files)
{
    SpoolFileSelector::selectFiles(i_chsFile.get(), files);
}

void RestoreFileSelector::show()
{
    i_sPath_a.clear();
    if (!i_chsFile)
        return;
    try {
        i_chsFile->setParent(i_cmpParent, i_chsFile->windowFlags() | Qt::Dialog);
        i_chsFile->setWindowModality(Qt::ApplicationModal);
        const int result = i_chsFile->exec();
        i_chsFile->setParent(nullptr, i_chsFile->windowFlags() | Qt::Dialog);
        if (result != QDialog::Accepted)
            return;
        i_sPath_a = i_chsFile->selectedFiles();
        if (!i_sPath_a.isEmpty())
            settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_RESTORE_DIR),
                                                      QFileInfo(i_sPath_a.first()).path());
    } catch (...) {
        i_sPath_a.clear();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool RestoreFileSelector::isRestoreRipData() const
{
    return i_cmpAcce && i_cmpAcce->isRestoreRipData();
}

} // namespace kelp::jobstore
