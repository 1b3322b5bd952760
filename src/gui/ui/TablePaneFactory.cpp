/*
 * Assembles a table pane, its names, its popup menu and its event forwarding; the shorter create
 * overloads pass null for what they lack.
 */
#include "gui/ui/TablePaneFactory.h"

#include "gui/ui/TableForwarder.h"
#include "gui/ui/TablePane.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

namespace kelp::gui {

std::shared_ptr<TablePaneFactory> TablePaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void TablePaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

TablePane *TablePaneFactory::create(const QString &key) const
{
    return create(key, nullptr, nullptr);
}

TablePane *TablePaneFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, nullptr);
}

TablePane *TablePaneFactory::create(const QString &key, IfComponentObserver *observer,
                                    QMenu *popup) const
{
    auto *pane = new TablePane();
    _setDesc(pane, key);
    QTableView *table = pane->getTable();
    table->setObjectName(key);
    // The header is itself the source of forwarded header presses, so it carries the key too.
    table->horizontalHeader()->setObjectName(key);
    // A menu without a parent is adopted and dies with the pane. The window flags are passed along
    // because setParent would otherwise reset them and the menu would no longer be a popup window.
    if (popup && !popup->parent())
        popup->setParent(pane, popup->windowFlags());
    if (observer)
        new TableForwarder(table, observer, popup);
    return pane;
}

} // namespace kelp::gui
