/*
 * Watches one widget through an event filter and reports its FocusOut events to the observer; the
 * event is then passed on, so the widget and its other filters still handle it.
 */
#include "gui/ui/FocusLossForwarder.h"

#include "gui/ComponentEvent.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace kelp::gui {

FocusLossForwarder::FocusLossForwarder(QWidget *watched, IfComponentObserver *observer)
    : QObject(watched), i_oObserver(observer)
{
    watched->installEventFilter(this);
}

bool FocusLossForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == parent())
        i_oObserver.forward(watched, ComponentEvent::of(ComponentEvent::Type::FocusLost));
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::gui
