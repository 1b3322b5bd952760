// Makes check-box menu items named by their key from an action, a text or an icon, as
// MenuItemFactory does. Singleton; create on the GUI thread only. The caller (or the menu it
// joins) owns the item.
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

class CheckBoxMenuItemFactory : public AbComponentFactory {
public:
    static std::shared_ptr<CheckBoxMenuItemFactory> getInstance();
    static void disposeInstance();

    // content: a QAction (as QObject *), a text or an icon; anything else gives nullptr.
    QAction *create(const QString &key, const QVariant &content) const;

private:
    friend class AbComponentFactory;
    CheckBoxMenuItemFactory() = default;

    static inline std::shared_ptr<CheckBoxMenuItemFactory> c_snglThis;
};

} // namespace kelp::gui
