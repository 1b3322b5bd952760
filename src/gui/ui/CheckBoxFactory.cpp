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
    // One icon whose "on" state is the selected icon: the button paints it while checked.
    QIcon both = icon;
    for (const QSize &size : selectedIcon.availableSizes())
        both.addPixmap(selectedIcon.pixmap(size), QIcon::Normal, QIcon::On);
    return create(key, observer, both);
}

} // namespace kelp::gui
