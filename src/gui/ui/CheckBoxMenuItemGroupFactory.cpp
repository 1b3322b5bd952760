/*
 * Builds exclusive groups of checkable actions from keys, texts or icons. The public create
 * overloads differ in which lists they supply and which one sets the item count; all end in
 * _create, which makes the items and connects them to the observer. Lists that an overload does
 * not supply are passed empty.
 */
#include "gui/ui/CheckBoxMenuItemGroupFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QIcon>

namespace kelp::gui {

std::shared_ptr<CheckBoxMenuItemGroupFactory> CheckBoxMenuItemGroupFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void CheckBoxMenuItemGroupFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QActionGroup *CheckBoxMenuItemGroupFactory::create(const QStringList &keys,
                                                   IfComponentObserver *observer) const
{
    return _create(keys.size(), keys, {}, {}, observer);
}

QActionGroup *CheckBoxMenuItemGroupFactory::create(const QStringList &keys,
                                                   IfComponentObserver *observer,
                                                   const QList<QIcon> &icons) const
{
    return _create(keys.size(), keys, {}, icons, observer);
}

QActionGroup *CheckBoxMenuItemGroupFactory::create(IfComponentObserver *observer,
                                                   const QStringList &texts,
                                                   const QList<QIcon> &icons) const
{
    return _create(texts.size(), {}, texts, icons, observer);
}

QActionGroup *CheckBoxMenuItemGroupFactory::create(IfComponentObserver *observer,
                                                   const QList<QIcon> &icons) const
{
    return _create(icons.size(), {}, {}, icons, observer);
}

// count decides how many items are made, and a shorter list simply runs out. With three texts and
// one icon, item 0 gets text and icon, items 1 and 2 text only. Icons beyond count are ignored.
QActionGroup *CheckBoxMenuItemGroupFactory::_create(qsizetype count, const QStringList &keys,
                                                    const QStringList &texts,
                                                    const QList<QIcon> &icons,
                                                    IfComponentObserver *observer) const
{
    auto *group = new QActionGroup(nullptr);
    group->setExclusive(true);
    for (qsizetype i = 0; i < count; ++i) {
        // An action constructed with a group as its parent joins that group by itself, so no
        // addAction call is needed.
        auto *item = new QAction(group);
        item->setCheckable(true);
        if (i < keys.size())
            _setDesc(item, keys[i]);
        if (i < texts.size())
            item->setText(texts[i]);
        if (i < icons.size())
            item->setIcon(icons[i]);
        if (observer) {
            QObject::connect(
                item, &QAction::toggled, item, [item, ref = ObserverRef(observer)](bool selected) {
                    // Moving the selection from item A to item B toggles both, A to false and B to
                    // true; this test lets only B through. toggled also fires when code checks an
                    // item, so such changes reach the observer too.
                    if (selected) {
                        // The command sent is the item's text at that moment, not its key. An item
                        // made from an icon alone has no text at creation and sends an empty
                        // command unless it is given one.
                        ref.forward(item, ComponentEvent::of(ComponentEvent::Type::ItemSelected, -1,
                                                             item->text()));
                    }
                });
        }
    }
    return group;
}

} // namespace kelp::gui
