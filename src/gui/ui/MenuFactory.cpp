/*
 * Builds menus whose title, icon and enabled state follow an action, and fills them from a list of
 * variants. Entry states are recomputed on each aboutToShow, so the checks run just before the
 * user sees the menu.
 */
#include "gui/ui/MenuFactory.h"

#include "gui/ObservableAction.h"
#include "gui/ui/MenuItemFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace kelp::gui {

std::shared_ptr<MenuFactory> MenuFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void MenuFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QMenu *MenuFactory::create(const QString &key, QAction *action, const QVariantList &entries) const
{
    auto *menu = new QMenu();
    _setDesc(menu, key);
    if (action) {
        auto follow = [menu, action] {
            menu->setTitle(action->text());
            menu->setIcon(action->icon());
            menu->setEnabled(isActionEnabled(action));
        };
        // The changed signal reports later changes only, so the initial state is copied by hand.
        // With the menu as context object, the connection ends when the menu is destroyed.
        follow();
        QObject::connect(action, &QAction::changed, menu, follow);
    }
    addEntries(menu, entries);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { refreshEntries(menu); });
    return menu;
}

void MenuFactory::addEntries(QMenu *menu, const QVariantList &entries)
{
    for (const QVariant &entry : entries) {
        if (!entry.isValid()) {
            menu->addSeparator();
            continue;
        }
        if (entry.metaType() == QMetaType::fromType<QString>()) {
            menu->addAction(entry.toString());
            continue;
        }
        // The type must match exactly: a variant holding a QMenu * rather than a QObject * is
        // skipped, so callers convert the pointer first.
        if (entry.metaType() != QMetaType::fromType<QObject *>())
            continue;
        QObject *object = entry.value<QObject *>();
        // QMenu is itself a QWidget, so it must be tested before the widget branch, or a submenu
        // would be embedded as a plain widget.
        if (auto *submenu = qobject_cast<QMenu *>(object)) {
            if (!submenu->parent())
                submenu->setParent(menu, submenu->windowFlags());
            menu->addMenu(submenu);
        } else if (auto *item = qobject_cast<QAction *>(object)) {
            if (!item->parent())
                item->setParent(menu);
            menu->addAction(item);
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            auto *holder = new QWidgetAction(menu);
            // The holder takes ownership of the widget and is itself owned by the menu.
            holder->setDefaultWidget(widget);
            menu->addAction(holder);
        }
    }
}

void MenuFactory::refreshEntries(QMenu *menu)
{
    for (QAction *entry : menu->actions()) {
        if (auto *observable = qobject_cast<ObservableAction *>(entry)) {
            // An ObservableAction refreshes itself; another entry copies the state of its bound
            // action, and one with no bound action keeps its state.
            observable->refreshEnabled();
        } else if (QAction *bound = MenuItemFactory::getBoundAction(entry)) {
            entry->setEnabled(isActionEnabled(bound));
        }
    }
}

bool MenuFactory::isActionEnabled(const QAction *action)
{
    // QAction::isEnabled() is not virtual, so the cast is needed to reach the answer of the
    // derived class.
    if (const auto *observable = qobject_cast<const ObservableAction *>(action))
        return observable->isEnabled();
    return action->isEnabled();
}

} // namespace kelp::gui
