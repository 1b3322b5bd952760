#include "gui/ui/WindowSizing.h"

#include <QtCore/QRect>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kelp::gui {

namespace {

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

bool WindowSizing::giveContentRoom(QSplitter &split, int pane)
{
    const QList<int> sizes = split.sizes();
    if (sizes.size() != 2 || pane < 0 || pane > 1 || sizes.at(0) + sizes.at(1) <= 0)
        return false;
    const int total = sizes.at(0) + sizes.at(1);
    const bool vertical = split.orientation() == Qt::Vertical;
    const auto along = [vertical](const QSize &size) {
        return vertical ? size.height() : size.width();
    };
    const QWidget *other = split.widget(1 - pane);
    const int keep = along(other->sizeHint().expandedTo(other->minimumSizeHint()));
    const int wanted = std::max(std::min(along(split.widget(pane)->sizeHint()), total - keep), 1);
    QList<int> divided{std::max(total - wanted, 1), std::max(total - wanted, 1)};
    divided[pane] = wanted;
    split.setSizes(divided);
    return true;
}

void WindowSizing::apply(QWidget &window, const QRect &bounds, bool stored)
{
    window.setGeometry(fit(window, bounds, stored));
}

} // namespace kelp::gui
