/*
 * Builds menu items from one of three kinds of content and, for an action, keeps the item tied to
 * it. Data runs from action to item through the changed signal, and a click runs back through
 * triggered. The tie is also kept as a property on the item, which getBoundAction reads.
 */
#include "gui/ui/MenuItemFactory.h"

#include "gui/ui/MenuFactory.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QAction>
#include <QtGui/QIcon>

namespace kelp::gui {

std::shared_ptr<MenuItemFactory> MenuItemFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void MenuItemFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

namespace {

constexpr const char *BOUND_ACTION = "kelpBoundAction";

} // namespace

QAction *MenuItemFactory::create(const QString &key, const QVariant &content) const
{
    // The stored type must match exactly: a variant made from a QAction * without conversion to
    // QObject * falls through to nullptr.
    if (content.metaType() == QMetaType::fromType<QObject *>()) {
        auto *action = qobject_cast<QAction *>(content.value<QObject *>());
        if (!action)
            return nullptr;
        auto *item = new QAction();
        _setDesc(item, key);
        auto follow = [item, action] {
            item->setText(action->text());
            item->setIcon(action->icon());
            item->setShortcut(action->shortcut());
            item->setToolTip(action->toolTip());
        };
        // The changed signal reports later changes only, so the first copy is made here. The
        // enabled state is not part of it.
        follow();
        item->setEnabled(MenuFactory::isActionEnabled(action));
        item->setProperty(BOUND_ACTION, QVariant::fromValue<QObject *>(action));
        QObject::connect(action, &QAction::changed, item, follow);
        // The property holds a plain pointer, so it is emptied before getBoundAction could return
        // a dead action.
        QObject::connect(action, &QObject::destroyed, item,
                         [item] { item->setProperty(BOUND_ACTION, QVariant()); });
        QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
        return item;
    }
    if (content.metaType() == QMetaType::fromType<QString>()) {
        auto *item = new QAction();
        _setDesc(item, key);
        item->setText(content.toString());
        return item;
    }
    if (content.metaType() == QMetaType::fromType<QIcon>()) {
        auto *item = new QAction();
        _setDesc(item, key);
        item->setIcon(content.value<QIcon>());
        return item;
    }
    return nullptr;
}

QAction *MenuItemFactory::getBoundAction(const QAction *item)
{
    if (!item)
        return nullptr;
    return qobject_cast<QAction *>(item->property(BOUND_ACTION).value<QObject *>());
}

} // namespace kelp::gui
