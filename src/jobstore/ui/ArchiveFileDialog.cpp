#include "jobstore/ui/ArchiveFileDialog.h"

#include "settings/PropAppValue.h"

#include "foundation/LiteralLocalizer.h"

#include <QtWidgets/QApplication>

namespace kelp::jobstore {

std::unique_ptr<QFileDialog> ArchiveFileDialog::create(const char *titleKey, const char *folderKey,
                                                       QFileDialog::AcceptMode mode,
                                                       QFileDialog::FileMode fileMode)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    const QString folder =
        settings::PropAppValue::getInstance().getString(QString::fromLatin1(folderKey));
    auto dialog = std::make_unique<QFileDialog>(
        nullptr, foundation::LiteralLocalizer::getString(QString::fromLatin1(titleKey)), folder);
    // The side panel needs the widget dialog; the platform's own cannot carry it.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    return dialog;
}

int ArchiveFileDialog::exec(QFileDialog &dialog, QWidget *parent)
{
    dialog.setParent(parent, dialog.windowFlags() | Qt::Dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    const int result = dialog.exec();
    // The dialog stays its owner's, whatever window it was shown over.
    dialog.setParent(nullptr, dialog.windowFlags() | Qt::Dialog);
    return result;
}

} // namespace kelp::jobstore
