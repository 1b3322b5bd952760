#include "gui/ui/WindowSizing.h"

#include <QtCore/QEvent>
#include <QtCore/QRect>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kelp::gui {

namespace {

// A line edit keeps this many pixels either side of its text.
constexpr int LINE_EDIT_TEXT_MARGIN = 2;

// Room beside the last tab title (the pane's frame and the style's tab overlap).
constexpr int TAB_TITLES_SLACK = 8;

QSize screenSize(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize minimumOf(const QWidget &window)
{
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

// The width a tab pane that scrolls its titles lacks to show them all: such a pane asks for
// little room, yet its content is every title.
int tabTitlesLack(const QWidget &window)
{
    int lack = 0;
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->usesScrollButtons() || tabs->isHidden() ||
            WindowSizing::isNestedTabPane(*tabs, window))
            continue;
        lack = std::max(lack, tabs->tabBar()->sizeHint().width() + TAB_TITLES_SLACK -
                                  tabs->sizeHint().width());
    }
    return lack;
}

// Divides total (the split's length without its divider) so that pane gets the room its
// content asks for, as far as the other pane keeps its room.
void divideForContent(QSplitter &split, int pane, bool otherAtMinimum, int total)
{
    const bool vertical = split.orientation() == Qt::Vertical;
    const auto along = [vertical](const QSize &size) {
        return vertical ? size.height() : size.width();
    };
    const QWidget *other = split.widget(1 - pane);
    const int keep = along(otherAtMinimum
                               ? other->minimumSizeHint().expandedTo(other->minimumSize())
                               : other->sizeHint().expandedTo(other->minimumSizeHint()));
    const int wanted = std::max(std::min(along(split.widget(pane)->sizeHint()), total - keep), 1);
    QList<int> divided{std::max(total - wanted, 1), std::max(total - wanted, 1)};
    divided[pane] = wanted;
    split.setSizes(divided);
}

// Gives a split's content pane its room when the split first gets its length (as its window is
// shown, before the panes are laid out in it, so nothing inside moves afterwards); then goes.
class ContentRoomOnLayout final : public QObject {
public:
    ContentRoomOnLayout(QSplitter &split, int pane, bool otherAtMinimum)
        : QObject(&split), i_iPane(pane), i_bOtherAtMinimum(otherAtMinimum)
    {
        setObjectName(QStringLiteral("contentRoomOnLayout"));
        split.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize || i_bDone)
            return false;
        auto &split = *static_cast<QSplitter *>(watched);
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        const int divider = split.widget(0)->isHidden() || split.widget(1)->isHidden()
            ? 0
            : split.handleWidth();
        const int total =
            (split.orientation() == Qt::Vertical ? size.height() : size.width()) - divider;
        if (total <= 0)
            return false;
        divideForContent(split, i_iPane, i_bOtherAtMinimum, total);
        i_bDone = true;
        deleteLater();
        return false;
    }

private:
    const int i_iPane;
    const bool i_bOtherAtMinimum;
    bool i_bDone = false;
};

} // namespace

QSize WindowSizing::contentSize(const QWidget &window)
{
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize minimum = minimumOf(window);
    const QSize hint = window.sizeHint() + QSize(tabTitlesLack(window), 0);
    return hint.expandedTo(minimum).boundedTo(screenSize(window).expandedTo(minimum));
}

QRect WindowSizing::fit(const QWidget &window, const QRect &bounds, bool stored)
{
    const QSize wanted = stored ? minimumOf(window) : contentSize(window);
    return QRect(bounds.topLeft(), bounds.size().expandedTo(wanted));
}

bool WindowSizing::isNestedTabPane(const QTabWidget &tabs, const QWidget &window)
{
    for (const QWidget *above = tabs.parentWidget(); above && above != &window;
         above = above->parentWidget())
        if (qobject_cast<const QTabWidget *>(above))
            return true;
    return false;
}

bool WindowSizing::giveContentRoom(QSplitter &split, int pane, bool otherAtMinimum)
{
    const QList<int> sizes = split.sizes();
    if (sizes.size() != 2 || pane < 0 || pane > 1 || sizes.at(0) + sizes.at(1) <= 0)
        return false;
    divideForContent(split, pane, otherAtMinimum, sizes.at(0) + sizes.at(1));
    return true;
}

void WindowSizing::placeDivider(QSplitter &split, std::optional<int> stored, int contentPane,
                                bool otherAtMinimum)
{
    if (split.count() != 2)
        return;
    for (QObject *pending : split.findChildren<QObject *>(QStringLiteral("contentRoomOnLayout"),
                                                         Qt::FindDirectChildrenOnly))
        delete pending;
    const int kept = stored ? 0 : std::clamp(contentPane, 0, 1);
    split.setStretchFactor(kept, 0);
    split.setStretchFactor(1 - kept, 1);
    if (stored) {
        const QList<int> sizes = split.sizes();
        const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : 0;
        const int at = std::max(*stored, 0);
        split.setSizes({at, std::max(total - at, 1)});
        return;
    }
    if (!split.isVisible() || !giveContentRoom(split, kept, otherAtMinimum))
        new ContentRoomOnLayout(split, kept, otherAtMinimum);
}

std::optional<int> WindowSizing::queryDivider(const QSplitter &split)
{
    const QList<int> sizes = split.sizes();
    if (sizes.size() != 2 || sizes.at(0) + sizes.at(1) <= 0)
        return std::nullopt;
    return sizes.at(0);
}

void WindowSizing::giveTextRoom(QWidget &window)
{
    for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
        const QWidget *owner = field->parentWidget();
        if (field->text().isEmpty() || qobject_cast<const QAbstractSpinBox *>(owner) ||
            qobject_cast<const QComboBox *>(owner))
            continue;
        giveTextRoom(*field, field->text());
    }
}

void WindowSizing::giveTextRoom(QLineEdit &field, const QString &text)
{
    const QMargins margins = field.textMargins();
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field)
                         : 0;
    const int needed = field.fontMetrics().horizontalAdvance(text) + margins.left() +
                       margins.right() + 2 * frame + 2 * LINE_EDIT_TEXT_MARGIN;
    if (field.minimumWidth() < needed)
        field.setMinimumWidth(needed);
}

void WindowSizing::showRows(QTableView &table, int rows)
{
    const QHeaderView *titles = table.horizontalHeader();
    const int height = (titles->isHidden() ? 0 : titles->sizeHint().height()) +
                       rows * table.verticalHeader()->defaultSectionSize() +
                       table.horizontalScrollBar()->sizeHint().height() + 2 * table.frameWidth();
    if (table.minimumHeight() < height)
        table.setMinimumHeight(height);
}

void WindowSizing::fitColumns(QTableView &table, bool keepRoom)
{
    QHeaderView *titles = table.horizontalHeader();
    if (!table.model())
        return;
    const QAbstractItemView &view = table;
    const int columns = table.model()->columnCount();
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        if (titles->isSectionHidden(column))
            continue;
        const int needed = std::max(titles->isHidden() ? 0 : titles->sectionSizeHint(column),
                                    view.sizeHintForColumn(column));
        // A last column that stretches over the rest asks only for what it shows; it fills
        // whatever room the table has beyond that.
        const bool stretched = titles->stretchLastSection() &&
                               titles->logicalIndex(titles->count() - 1) == column;
        if (stretched || titles->sectionSize(column) < needed)
            titles->resizeSection(column, needed);
        total += stretched ? needed : titles->sectionSize(column);
    }
    if (!keepRoom)
        return;
    // Room for every column beside the row numbers and a vertical scroll bar.
    const QHeaderView *rows = table.verticalHeader();
    const int width = total + (rows->isHidden() ? 0 : rows->sizeHint().width()) +
                      table.verticalScrollBar()->sizeHint().width() + 2 * table.frameWidth();
    if (table.minimumWidth() < width)
        table.setMinimumWidth(width);
}

void WindowSizing::fitViewWidth(QScrollArea &pane)
{
    const int width = viewWidth(pane);
    if (pane.minimumWidth() < width)
        pane.setMinimumWidth(width);
}

int WindowSizing::viewWidth(QScrollArea &pane)
{
    QWidget *view = pane.widget();
    if (!view)
        return 0;
    // Before its window is first shown, a view keeps the hints its layouts computed before its
    // fields were given room for their texts: redone from the innermost out, they count them.
    const QList<QWidget *> inside = view->findChildren<QWidget *>();
    for (QLayout *layout : view->findChildren<QLayout *>())
        layout->invalidate();
    for (auto it = inside.crbegin(); it != inside.crend(); ++it) {
        if (QLayout *layout = (*it)->layout())
            layout->activate();
    }
    if (QLayout *layout = view->layout())
        layout->activate();
    return view->minimumSizeHint().expandedTo(view->minimumSize()).width() +
           pane.verticalScrollBar()->sizeHint().width() + 2 * pane.frameWidth();
}

void WindowSizing::apply(QWidget &window, const QRect &bounds, bool stored)
{
    giveTextRoom(window);
    window.setGeometry(fit(window, bounds, stored));
}

} // namespace kelp::gui
