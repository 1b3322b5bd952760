/*
 * Turns each resize of one widget into a StateChanged notification carrying CMD_RESIZED, by an
 * event filter that lives as the widget's child.
 */
#include "gui/ui/ResizeForwarder.h"

#include "gui/ComponentEvent.h"
#include "gui/IfComponentListener.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace kelp::gui {

ResizeForwarder::ResizeForwarder(QWidget *watched, std::shared_ptr<IfComponentListener> listener)
    : QObject(watched), i_lsnr(std::move(listener))
{
    watched->installEventFilter(this);
}

bool ResizeForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && i_lsnr && watched == parent())
        i_lsnr->notify(watched, ComponentEvent::of(ComponentEvent::Type::StateChanged, -1,
                                                   QString::fromLatin1(CMD_RESIZED)));
    // The base filter returns false, so the widget still handles the resize after the listener was
    // told.
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::gui
