/*
 * Connects a radio button's toggled signal to its item listeners, through a connection that
 * startListener makes and hands to the listener list.
 */
#include "gui/ui/StoppableRadioButton.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

StoppableRadioButton::StoppableRadioButton(QWidget *parent) : QRadioButton(parent) {}

StoppableRadioButton::StoppableRadioButton(const QIcon &icon, QWidget *parent)
    : QRadioButton(parent)
{
    setIcon(icon);
}

void StoppableRadioButton::addItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrItem_l.add(listener);
}

void StoppableRadioButton::removeItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrItem_l.remove(listener);
}

void StoppableRadioButton::stopListener()
{
    i_lstnrItem_l.stop();
}

void StoppableRadioButton::startListener()
{
    i_lstnrItem_l.start([this] {
        // Each button reports for itself: choosing another one in the group gives a select event
        // from that button and a deselect event from this one, if both are started. Clicking the
        // button already chosen changes nothing and sends nothing.
        return QList<QMetaObject::Connection>{
            connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
                i_lstnrItem_l.fire(
                    this, ComponentEvent::of(checked ? ComponentEvent::Type::ItemSelected
                                                     : ComponentEvent::Type::ItemDeselected,
                                             -1, text()));
            })};
    });
}

} // namespace kelp::gui
