/*
 * Makes checkable menu items by letting MenuItemFactory build the item from its key and content
 * and then switching on its checkable state.
 */
#include "gui/ui/CheckBoxMenuItemFactory.h"

#include "gui/ui/MenuItemFactory.h"

#include <QtGui/QAction>

namespace kelp::gui {

std::shared_ptr<CheckBoxMenuItemFactory> CheckBoxMenuItemFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void CheckBoxMenuItemFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QAction *CheckBoxMenuItemFactory::create(const QString &key, const QVariant &content) const
{
    QAction *item = MenuItemFactory::getInstance()->create(key, content);
    // The content may yield no item; the null is passed on to the caller.
    if (item)
        item->setCheckable(true);
    return item;
}

} // namespace kelp::gui
