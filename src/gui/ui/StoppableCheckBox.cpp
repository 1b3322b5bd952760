/*
 * Connects a check box's toggled signal to its item listeners. The connection is made in
 * startListener and handed to the listener list, whose start and stop decide whether a change is
 * reported.
 */
#include "gui/ui/StoppableCheckBox.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

StoppableCheckBox::StoppableCheckBox(QWidget *parent) : QCheckBox(parent) {}

StoppableCheckBox::StoppableCheckBox(const QIcon &icon, QWidget *parent) : QCheckBox(parent)
{
    setIcon(icon);
}

void StoppableCheckBox::addItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrSel_l.add(listener);
}

void StoppableCheckBox::removeItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrSel_l.remove(listener);
}

void StoppableCheckBox::stopListener()
{
    i_lstnrSel_l.stop();
}

void StoppableCheckBox::startListener()
{
    i_lstnrSel_l.start([this] {
        return QList<QMetaObject::Connection>{
            connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
                // Runs only when the state really changes, also for setChecked from code while
                // started. A check box has no item index, hence -1; the text is read at the moment
                // of firing.
                i_lstnrSel_l.fire(this,
                                  ComponentEvent::of(checked ? ComponentEvent::Type::ItemSelected
                                                             : ComponentEvent::Type::ItemDeselected,
                                                     -1, text()));
            })};
    });
}

} // namespace kelp::gui
