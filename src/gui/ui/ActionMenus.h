// Submenus and popup menus built from the actions of one registry, each entry the action filed
// under its key. Static; GUI thread only. A popup belongs to the parent given, a submenu to the
// menu it is added to.
#pragma once

#include <initializer_list>

class QMenu;
class QVariant;
class QWidget;
template <typename T> class QList;
using QVariantList = QList<QVariant>;

namespace kelp::gui {

class ActionMapper;
class ComponentMapper;

class ActionMenus {
public:
    // The actions filed under keys, in order, as menu entries; a key without an action is skipped.
    static QVariantList entries(const ActionMapper *actions,
                                std::initializer_list<const char *> keys);
    // A submenu named and titled by the action under titleKey, holding the actions under keys.
    static QMenu *submenu(const ActionMapper *actions, const char *titleKey,
                          std::initializer_list<const char *> keys);
    // A popup menu named key holding entries, a child of parent, filed in registry.
    static QMenu *popup(const char *key, const QVariantList &entries, QWidget *parent,
                        ComponentMapper &registry);
};

} // namespace kelp::gui
