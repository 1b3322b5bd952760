/*
 * Turns lists of action keys into menus. The keys are looked up in an ActionMapper, the actions
 * found are wrapped as QVariants, and a menu factory builds the menu from that list. submenu
 * gathers its entries through entries(), while popup takes a list that is already made and also
 * files the menu in a registry.
 */
#include "gui/ui/ActionMenus.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentMapper.h"
#include "gui/ObservableAction.h"
#include "gui/ui/MenuFactory.h"
#include "gui/ui/PopupMenuFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::gui {

// The result can be shorter than keys, even empty, so a position in it need not match the position
// in keys.
QVariantList ActionMenus::entries(const ActionMapper *actions,
                                  std::initializer_list<const char *> keys)
{
    QVariantList list;
    for (const char *key : keys)
        if (QObject *action = actions->getAction(QString::fromLatin1(key)))
            list << QVariant::fromValue(action);
    return list;
}

QMenu *ActionMenus::submenu(const ActionMapper *actions, const char *titleKey,
                            std::initializer_list<const char *> keys)
{
    // titleKey serves twice: as the menu's own key and as the lookup key of the action passed for
    // its title.
    return MenuFactory::getInstance()->create(QString::fromLatin1(titleKey),
                                              actions->getAction(QString::fromLatin1(titleKey)),
                                              entries(actions, keys));
}

QMenu *ActionMenus::popup(const char *key, const QVariantList &entries, QWidget *parent,
                          ComponentMapper &registry)
{
    QMenu *menu = PopupMenuFactory::getInstance()->create(QString::fromLatin1(key), nullptr, entries);
    // The flags are handed back in because the one-argument setParent resets a widget's window
    // flags, and the menu would lose its popup window type.
    menu->setParent(parent, menu->windowFlags());
    registry.addComponent(menu);
    return menu;
}

} // namespace kelp::gui
