// Makes menu bars named by their key from their menus. Singleton; create on the GUI thread
// only. The caller owns what it gets; the bar takes over menus that have no owner yet.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QMenu;
class QMenuBar;

namespace kelp::gui {

class IfComponentObserver;

class MenuBarFactory : public AbComponentFactory {
public:
    static std::shared_ptr<MenuBarFactory> getInstance();
    static void disposeInstance();

    QMenuBar *create(const QString &key, const QList<QMenu *> &menus) const;

private:
    friend class AbComponentFactory;
    MenuBarFactory() = default;

    static inline std::shared_ptr<MenuBarFactory> c_snglThis;
};

} // namespace kelp::gui
