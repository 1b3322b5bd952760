/*
 * Builds a set of radio buttons of which one at most is selected. The short create overloads pass
 * empty icon lists to the longest one, which sets up each button fully before it joins the group.
 */
#include "gui/ui/RadioButtonGroupFactory.h"

#include "gui/ui/CheckBoxFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/StoppableRadioButton.h"

#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>

namespace kelp::gui {

std::shared_ptr<RadioButtonGroupFactory> RadioButtonGroupFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void RadioButtonGroupFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QButtonGroup *RadioButtonGroupFactory::create(const QStringList &keys,
                                              IfComponentObserver *observer) const
{
    return create(keys, observer, {}, {});
}

QButtonGroup *RadioButtonGroupFactory::create(const QStringList &keys,
                                              IfComponentObserver *observer,
                                              const QList<QIcon> &icons) const
{
    return create(keys, observer, icons, {});
}

QButtonGroup *RadioButtonGroupFactory::create(const QStringList &keys,
                                              IfComponentObserver *observer,
                                              const QList<QIcon> &icons,
                                              const QList<QIcon> &selectedIcons) const
{
    auto *group = new QButtonGroup();
    group->setExclusive(true);
    // The radio button's item listener: only a button becoming selected.
    std::shared_ptr<ForwardingListener> listener;
    // Choosing another button changes two of them, one off and one on; the filter lets the
    // observer hear of the second alone.
    if (observer)
        listener =
            std::make_shared<ForwardingListener>(observer, &ForwardingListener::onlySelected);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto *button = new StoppableRadioButton();
        _setDesc(button, keys[i]);
        // Lists may be shorter than the keys. With three keys, two icons and one selected icon,
        // button 0 gets both, button 1 its plain icon and button 2 none. A selected icon is used
        // only beside a plain one.
        if (i < icons.size()) {
            button->setIcon(icons[i]);
            if (i < selectedIcons.size())
                showSelectedIcon(button, icons[i], selectedIcons[i]);
        }
        if (listener)
            button->addItemListener(listener);
        button->startListener();
        // The group does not own its buttons, so deleting it leaves them alive. Without an
        // explicit id Qt gives negative ones, so an id is not the key's index.
        group->addButton(button);
    }
    return group;
}

} // namespace kelp::gui
