#include "jobstore/ui/ArchiveFileDialog.h"

#include "settings/PropAppValue.h"

#include "gui/ui/WindowSizing.h"

#include "foundation/LiteralLocalizer.h"

#include <QtCore/QTimer>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>

#include <algorithm>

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

namespace {

// Widens the places list beside the file list to its longest entry, where there is room.
void fitPlaces(QFileDialog &dialog)
{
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

// Characters a file name has room for in the detail list.
constexpr int FILE_NAME_CHARACTERS = 28;

// Keeps room in the detail list for all its columns: each at least as wide as its title, and
// the list at least as wide as their titles and a file name beside the vertical scroll bar,
// so that the dialog opens wide enough to show every title whole.
void keepDetailRoom(QTreeView &details)
{
    QHeaderView *titles = details.header();
    int width = 2 * details.frameWidth() + details.verticalScrollBar()->sizeHint().width() +
                details.fontMetrics().averageCharWidth() * FILE_NAME_CHARACTERS;
    for (int column = 0; column < titles->count(); ++column) {
        if (titles->isSectionHidden(column))
            continue;
        if (titles->sectionSize(column) < titles->sectionSizeHint(column))
            titles->resizeSection(column, titles->sectionSizeHint(column));
        width += titles->sectionSizeHint(column);
    }
    if (details.minimumWidth() < width)
        details.setMinimumWidth(width);
}

// Sizes the size, type and date columns to what a folder holds once it is read, and gives the
// name column the room the list has left, so that the list shows every column.
void fitDetailColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *files = dialog.findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
    if (!details || !files)
        return;
    keepDetailRoom(*details);
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
        QHeaderView *titles = details->header();
        int others = 0;
        for (int column = 1; column < titles->count(); ++column) {
            details->resizeColumnToContents(column);
            if (!titles->isSectionHidden(column))
                others += titles->sectionSize(column);
        }
        if (details->isVisible())
            titles->resizeSection(0, std::max(titles->sectionSizeHint(0),
                                              details->viewport()->width() - others));
    });
}

} // namespace

void ArchiveFileDialog::fitContent(QFileDialog &dialog)
{
    fitDetailColumns(dialog);
    gui::WindowSizing::apply(dialog, dialog.geometry(), false);
    fitPlaces(dialog);
    // The places and the file list are filled once the dialog is shown, and then ask for more
    // room than before: the dialog grows to them as soon as it is on screen.
    QTimer::singleShot(0, &dialog, [target = &dialog] {
        gui::WindowSizing::apply(*target, target->geometry(), false);
        fitPlaces(*target);
    });
}

} // namespace kelp::jobstore
