/*
 * Builds check boxes that report through an item listener and can show a second icon while
 * checked. The three create methods stack: the one with two icons calls the one with a single
 * icon, which calls the plain one. The icon swap is a free function taking any QAbstractButton, so
 * it does not depend on the factory.
 */
#include "gui/ui/CheckBoxFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/StoppableCheckBox.h"

#include <QtGui/QIcon>

namespace kelp::gui {

std::shared_ptr<CheckBoxFactory> CheckBoxFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void CheckBoxFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

StoppableCheckBox *CheckBoxFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *box = new StoppableCheckBox();
    _setDesc(box, key);
    if (observer)
        box->addItemListener(std::make_shared<ForwardingListener>(observer));
    // Started after the listener is added, and also when there is no observer, so the box is
    // handed over in the started state either way.
    box->startListener();
    return box;
}

StoppableCheckBox *CheckBoxFactory::create(const QString &key, IfComponentObserver *observer,
                                           const QIcon &icon) const
{
    StoppableCheckBox *box = create(key, observer);
    box->setIcon(icon);
    return box;
}

StoppableCheckBox *CheckBoxFactory::create(const QString &key, IfComponentObserver *observer,
                                           const QIcon &icon, const QIcon &selectedIcon) const
{
    StoppableCheckBox *box = create(key, observer, icon);
    showSelectedIcon(box, icon, selectedIcon);
    return box;
}

// The icons are captured by value and live as long as the connection. An icon set on the button by
// other code lasts until the next toggle, which puts one of these two back.
void showSelectedIcon(QAbstractButton *button, const QIcon &icon, const QIcon &selectedIcon)
{
    // The style paints a check box's or radio button's icon in its "off" state only, so the
    // button's icon is swapped as it is checked and cleared.
    const auto follow = [button, icon, selectedIcon](bool checked) {
        button->setIcon(checked ? selectedIcon : icon);
    };
    QObject::connect(button, &QAbstractButton::toggled, button, follow);
    // toggled fires only on a change, so a button that is already checked needs this first call to
    // show the selected icon.
    follow(button->isChecked());
}

} // namespace kelp::gui
