// Makes menus named by their key from an action (text, icon, enabled state) and a list of
// entries; entries bound to actions are greyed by the actions' checkers each time the menu
// opens. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QAction;
class QMenu;
class QVariant;
template <typename T> class QList;
using QVariantList = QList<QVariant>;

namespace kelp::gui {

class IfComponentObserver;

class MenuFactory : public AbComponentFactory {
public:
    static std::shared_ptr<MenuFactory> getInstance();
    static void disposeInstance();

    // Entries in order: an invalid QVariant gives a separator; a QAction or a menu (as
    // QObject *) is added; another widget is added as a widget entry; a text gives a plain
    // entry with that text; anything else is skipped.
    QMenu *create(const QString &key, QAction *action, const QVariantList &entries) const;

    // The entry rules above, for popup menus too. The menu takes over entries without owner.
    static void addEntries(QMenu *menu, const QVariantList &entries);
    // Greys or ungreys each entry bound to an action by what the action allows now.
    static void refreshEntries(QMenu *menu);
    // An action's answer for greying: an ObservableAction asks its checkers quietly.
    static bool isActionEnabled(const QAction *action);

private:
    friend class AbComponentFactory;
    MenuFactory() = default;

    static inline std::shared_ptr<MenuFactory> c_snglThis;
};

} // namespace kelp::gui
