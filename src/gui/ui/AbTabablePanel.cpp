/*
 * Ties a panel to the tabbed pane that holds it and gives access to its tab's title. The tab is
 * looked up at each call instead of storing an index, so the title stays right when tabs are moved
 * or inserted.
 */
#include "gui/ui/AbTabablePanel.h"

#include <QtWidgets/QTabWidget>

namespace kelp::gui {

AbTabablePanel::AbTabablePanel(const QString &key, QTabWidget *tabPane) : AbMappablePanel(key)
{
    i_tabParent = tabPane;
    if (tabPane)
        tabPane->addTab(this, objectName());
}

AbTabablePanel::AbTabablePanel(const QString &key) : AbMappablePanel(key) {}

AbTabablePanel::~AbTabablePanel() = default;

void AbTabablePanel::setParentTab(QTabWidget *tabPane)
{
    _setParentTab(tabPane);
}

QTabWidget *AbTabablePanel::getParentTab() const
{
    return i_tabParent;
}

QString AbTabablePanel::getTabTitle() const
{
    // -1 covers both no pane and a pane that does not hold this panel.
    const int index = i_tabParent ? i_tabParent->indexOf(this) : -1;
    return index >= 0 ? i_tabParent->tabText(index) : QString();
}

void AbTabablePanel::setTabTitle(const QString &title)
{
    const int index = i_tabParent ? i_tabParent->indexOf(this) : -1;
    if (index >= 0)
        i_tabParent->setTabText(index, title);
}

// Only records the pane; adding the page to it is left to the caller.
void AbTabablePanel::_setParentTab(QTabWidget *tabPane)
{
    i_tabParent = tabPane;
}

} // namespace kelp::gui
