#include "jobstore/ui/ArchiveFileDialog.h"

#include "settings/PropAppValue.h"

#include "gui/ui/WindowSizing.h"

#include "foundation/LiteralLocalizer.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>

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
    fitContent(dialog);
    const int result = dialog.exec();
    // The dialog stays its owner's, whatever window it was shown over.
    dialog.setParent(nullptr, dialog.windowFlags() | Qt::Dialog);
    return result;
}

void ArchiveFileDialog::fitContent(QFileDialog &dialog)
{
    gui::WindowSizing::apply(dialog, dialog.geometry(), false);
    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    auto *split = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!places || !split || split->count() != 2)
        return;
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth()
        + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QList<int> sizes = split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) < wanted && total > 2 * wanted)
        split->setSizes({wanted, total - wanted});
}

} // namespace kelp::jobstore
