/*
 * Watches one widget through an event filter and reports its Close events to the observer before
 * the widget handles them, so the close may still be refused after the report.
 */
#include "gui/ui/FrameClosingForwarder.h"

#include "gui/ComponentEvent.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace kelp::gui {

FrameClosingForwarder::FrameClosingForwarder(QWidget *frame, IfComponentObserver *observer)
    : QObject(frame), i_oObserver(observer)
{
    frame->installEventFilter(this);
}

bool FrameClosingForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == parent())
        i_oObserver.forward(watched, ComponentEvent::of(ComponentEvent::Type::FrameClosing));
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::gui
