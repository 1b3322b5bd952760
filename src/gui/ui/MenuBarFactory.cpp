/*
 * Assembles a menu bar from the given menus in list order, skipping null entries.
 */
#include "gui/ui/MenuBarFactory.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace kelp::gui {

std::shared_ptr<MenuBarFactory> MenuBarFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void MenuBarFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QMenuBar *MenuBarFactory::create(const QString &key, const QList<QMenu *> &menus) const
{
    auto *bar = new QMenuBar();
    _setDesc(bar, key);
    for (QMenu *menu : menus) {
        if (!menu)
            continue;
        // addMenu() does not take ownership, so a parentless menu is adopted here. Passing its
        // window flags keeps it a popup, since the plain setParent() would reset them.
        if (!menu->parent())
            menu->setParent(bar, menu->windowFlags());
        bar->addMenu(menu);
    }
    return bar;
}

} // namespace kelp::gui
