#include "jobstore/ui/ArchiveFileDialog.h"

#include "settings/PropAppValue.h"

#include "gui/ui/WindowSizing.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

#include <algorithm>
#include <functional>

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
    // The dialog keeps room for the places beside a file list that asks for its own room.
    if (places->minimumWidth() < wanted)
        places->setMinimumWidth(wanted);
    const QList<int> sizes = split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) < wanted && total > 2 * wanted)
        split->setSizes({wanted, total - wanted});
}

// Characters a file name has room for in the detail list.
constexpr int FILE_NAME_CHARACTERS = 28;

// Characters a file type has room for in the detail list.
constexpr int FILE_TYPE_CHARACTERS = 24;

// The columns of the file list's detail view.
constexpr int COLUMN_NAME = 0;
constexpr int COLUMN_SIZE = 1;
constexpr int COLUMN_TYPE = 2;
constexpr int COLUMN_DATE = 3;

// The widest texts the size and date columns show, in the formats the file list writes them.
QStringList valueSamples(int column)
{
    const QLocale system = QLocale::system();
    QStringList samples;
    if (column == COLUMN_SIZE) {
        for (const qint64 bytes : {Q_INT64_C(1023), Q_INT64_C(1048565), Q_INT64_C(1073731826),
                                   Q_INT64_C(1099500000000)})
            samples << system.formattedDataSize(bytes);
    } else if (column == COLUMN_DATE) {
        for (const int hour : {8, 20})
            samples << system.toString(QDateTime(QDate(2028, 12, 28), QTime(hour, 58, 58)),
                                       QLocale::ShortFormat);
    }
    return samples;
}

// The width of a cell of the detail list that shows text.
int cellWidth(const QTreeView &details, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(&details);
    option.font = details.font();
    option.fontMetrics = details.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.text = text;
    return details.style()
        ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &details)
        .width();
}

// The width a column of the detail list needs for its title and its values (those listed now
// and the widest a size or a date can be); the name and type columns ask for room for a file
// name and a file type.
int neededWidth(const QTreeView &details, int column)
{
    const QHeaderView *titles = details.header();
    const QAbstractItemView &view = details;
    int needed = std::max(titles->sectionSizeHint(column), view.sizeHintForColumn(column));
    const int character = details.fontMetrics().averageCharWidth();
    if (column == COLUMN_NAME)
        return std::max(needed, character * FILE_NAME_CHARACTERS);
    if (column == COLUMN_TYPE)
        needed = std::max(needed, character * FILE_TYPE_CHARACTERS);
    for (const QString &sample : valueSamples(column))
        needed = std::max(needed, cellWidth(details, sample));
    return needed;
}

// Gives the name column the room the list leaves beside the other columns, and the other
// columns what their titles and values need; an operator's wider column keeps its width.
void fitDetailColumns(QTreeView &details, bool fitOthers)
{
    QHeaderView *titles = details.header();
    int others = 0;
    for (int column = 0; column < titles->count(); ++column) {
        if (column == COLUMN_NAME || titles->isSectionHidden(column))
            continue;
        if (fitOthers && titles->sectionSize(column) < neededWidth(details, column))
            titles->resizeSection(column, neededWidth(details, column));
        others += titles->sectionSize(column);
    }
    // Shown, the name column takes what the list has left (a long name is cut short rather
    // than making the list scroll sideways).
    const int name = details.isVisible()
        ? std::max(titles->sectionSizeHint(COLUMN_NAME), details.viewport()->width() - others)
        : neededWidth(details, COLUMN_NAME);
    if (titles->sectionSize(COLUMN_NAME) != name)
        titles->resizeSection(COLUMN_NAME, name);
}

// Keeps room in the detail list for all its columns: the list at least as wide as they need
// beside the vertical scroll bar, so that the dialog opens wide enough to show every title and
// value whole. Before the dialog is shown: a dialog that grows while the operator looks at it
// would not open where it was left.
void keepDetailRoom(QTreeView &details)
{
    fitDetailColumns(details, true);
    const QHeaderView *titles = details.header();
    int width = 2 * details.frameWidth() + details.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < titles->count(); ++column) {
        if (!titles->isSectionHidden(column))
            width += column == COLUMN_NAME ? neededWidth(details, column)
                                           : titles->sectionSize(column);
    }
    if (details.minimumWidth() < width)
        details.setMinimumWidth(width);
}

// Runs a fit whenever a widget's size changes.
class FitOnResize final : public QObject {
public:
    FitOnResize(QWidget &watched, const QString &name, std::function<void()> fit)
        : QObject(&watched), i_fnFit(std::move(fit))
    {
        setObjectName(name);
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            i_fnFit();
        return false;
    }

private:
    const std::function<void()> i_fnFit;
};

// Sizes the dialog for the detail list's columns, sizes the size, type and date columns to what
// a folder holds once it is read, and gives the name column the room the list has left, so that
// the list shows every size, type and date whole without sideways scrolling.
void fitDetails(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *files = dialog.findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
    if (!details || !files)
        return;
    // The name column takes the room left over, not the last one.
    details->header()->setStretchLastSection(false);
    keepDetailRoom(*details);
    QWidget *viewport = details->viewport();
    if (viewport->findChild<QObject *>(QStringLiteral("detailRoom"), Qt::FindDirectChildrenOnly))
        return;
    // The name column takes the list's room whenever that changes.
    auto *room = new FitOnResize(*viewport, QStringLiteral("detailRoom"),
                                 [details] { fitDetailColumns(*details, false); });
    // The files of a folder come in batches after it is read, and what the list tells of them
    // after their names: the list is fitted once each batch is in.
    auto *pending = new QTimer(room);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, details,
                     [details] { fitDetailColumns(*details, true); });
    const auto refit = [pending] { pending->start(); };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, pending, refit);
    QObject::connect(files, &QAbstractItemModel::rowsInserted, pending, refit);
    // A file's type and date come in after its name.
    QObject::connect(files, &QAbstractItemModel::dataChanged, pending, refit);
    QObject::connect(files, &QAbstractItemModel::layoutChanged, pending, refit);
    QObject::connect(files, &QAbstractItemModel::modelReset, pending, refit);
}

} // namespace

void ArchiveFileDialog::fitContent(QFileDialog &dialog)
{
    fitDetails(dialog);
    gui::WindowSizing::apply(dialog, dialog.geometry(), false);
    fitPlaces(dialog);
    // The places and the file list are filled once the dialog is shown, and then ask for more
    // room than before: the dialog grows to them as soon as it is on screen.
    QTimer::singleShot(0, &dialog, [target = &dialog] {
        fitPlaces(*target);
        gui::WindowSizing::apply(*target, target->geometry(), false);
        fitPlaces(*target);
    });
}

} // namespace kelp::jobstore
