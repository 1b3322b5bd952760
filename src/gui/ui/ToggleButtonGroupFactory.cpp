/*
 * Builds one checkable button per key and joins them in an exclusive QButtonGroup, with an
 * optional icon for each position. A selection travels from the button's toggled signal through an
 * ObserverRef to the observer.
 */
#include "gui/ui/ToggleButtonGroupFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"

#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QToolButton>

namespace kelp::gui {

std::shared_ptr<ToggleButtonGroupFactory> ToggleButtonGroupFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ToggleButtonGroupFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QButtonGroup *ToggleButtonGroupFactory::create(const QStringList &keys,
                                               IfComponentObserver *observer) const
{
    return create(keys, observer, {});
}

QButtonGroup *ToggleButtonGroupFactory::create(const QStringList &keys,
                                               IfComponentObserver *observer,
                                               const QList<QIcon> &icons) const
{
    // QButtonGroup does not own its buttons and they get no parent here, so deleting the group
    // leaves them alive.
    auto *group = new QButtonGroup();
    group->setExclusive(true);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto *button = new QToolButton();
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        _setDesc(button, keys[i]);
        // Icons pair with keys by position: with three keys and two icons the third button has
        // none, and surplus icons are ignored.
        if (i < icons.size())
            button->setIcon(icons[i]);
        if (observer) {
            // Attached directly: these buttons are not stoppable.
            QObject::connect(
                button, &QAbstractButton::toggled, button,
                [button, ref = ObserverRef(observer)](bool selected) {
                    // Switching from one button to another toggles both; dropping the deselected
                    // one leaves a single event per switch. Unlike clicked, toggled also fires
                    // when code checks a button.
                    if (selected) {
                        ref.forward(button, ComponentEvent::of(ComponentEvent::Type::ItemSelected,
                                                               -1, button->text()));
                    }
                });
        }
        group->addButton(button);
    }
    return group;
}

} // namespace kelp::gui
