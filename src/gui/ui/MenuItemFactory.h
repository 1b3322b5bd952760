// Makes menu items (entries) named by their key from an action, a text or an icon. An item made
// from an action performs it and is greyed by the action's checkers whenever its menu opens.
// Singleton; create on the GUI thread only. The caller (or the menu it joins) owns the item.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QAction;
class QVariant;

namespace kelp::gui {

class IfComponentObserver;

class MenuItemFactory : public AbComponentFactory {
public:
    static std::shared_ptr<MenuItemFactory> getInstance();
    static void disposeInstance();

    // content: a QAction (as QObject *), a text or an icon; anything else gives nullptr.
    QAction *create(const QString &key, const QVariant &content) const;

    // The action an item made from an action performs; nullptr for other items or once that
    // action is gone.
    static QAction *getBoundAction(const QAction *item);

private:
    friend class AbComponentFactory;
    MenuItemFactory() = default;

    static inline std::shared_ptr<MenuItemFactory> c_snglThis;
};

} // namespace kelp::gui
