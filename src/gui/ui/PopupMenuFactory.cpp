/*
 * Builds popup menus whose entries are refreshed at every opening. The short create overloads pass
 * a null observer or an empty entry list to the longest one.
 */
#include "gui/ui/PopupMenuFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"
#include "gui/ui/MenuFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::gui {

std::shared_ptr<PopupMenuFactory> PopupMenuFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void PopupMenuFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QMenu *PopupMenuFactory::create(const QString &key) const
{
    return create(key, nullptr, {});
}

QMenu *PopupMenuFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, {});
}

QMenu *PopupMenuFactory::create(const QString &key, IfComponentObserver *observer,
                                const QVariantList &entries) const
{
    auto *menu = new QMenu();
    _setDesc(menu, key);
    MenuFactory::addEntries(menu, entries);
    // Connected before the observer's handler because Qt runs handlers in the order they were
    // connected: the observer is told only after the entries are up to date. The menu is also the
    // context object, so both connections end with it.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu] { MenuFactory::refreshEntries(menu); });
    if (observer) {
        // Only the notice of becoming visible; hiding and cancelling are not forwarded.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, ref = ObserverRef(observer)] {
            ref.forward(menu, ComponentEvent::of(ComponentEvent::Type::PopupWillShow));
        });
    }
    return menu;
}

} // namespace kelp::gui
