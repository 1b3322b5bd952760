/*
 * Watches a splitter and its handles through one event filter. The constructor adopts the handles
 * already present, and later ones are picked up when the splitter reports a new child. Adoption
 * names and colours a handle and installs the filter on it; from then on its mouse presses and
 * releases are turned into ComponentEvents and forwarded. The splitter needs its object name
 * before construction, since handles copy it when adopted.
 */
#include "gui/ui/DividerForwarder.h"

#include "gui/ComponentEvent.h"

#include "foundation/logging/ColorLiteral.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QSplitter>

namespace kelp::gui {

namespace {

// Dynamic property that marks a handle as taken on. It sits on the handle itself, so repeated
// passes leave its name and palette alone.
constexpr const char *ADOPTED = "kelpDividerAdopted";

} // namespace

DividerForwarder::DividerForwarder(QSplitter *pane, IfComponentObserver *observer)
    : QObject(pane), i_oPane(pane), i_oObserver(observer)
{
    pane->installEventFilter(this);
    adoptDividers();
}

void DividerForwarder::adoptDividers()
{
    // A splitter has one handle per widget, and Qt keeps handle 0 hidden. With two widgets the
    // loop visits handles 0 and 1, and the one the operator can drag is 1.
    for (int i = 0; i < i_oPane->count(); ++i) {
        QSplitterHandle *divider = i_oPane->handle(i);
        if (!divider || divider->property(ADOPTED).toBool())
            continue;
        divider->setProperty(ADOPTED, true);
        divider->setObjectName(i_oPane->objectName());
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, foundation::ColorLiteral::BACK_DVDR);
        divider->setPalette(palette);
        // Without this the widget would not have its background filled from the palette's Window
        // colour set above.
        divider->setAutoFillBackground(true);
        divider->installEventFilter(this);
    }
}

bool DividerForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == i_oPane) {
        // A divider is announced while still being built: take it on once it is whole.
        if (event->type() == QEvent::ChildAdded) {
            // Any new child lands here, not just handles; the queued pass is harmless then,
            // because adopted handles are skipped.
            QMetaObject::invokeMethod(this, &DividerForwarder::adoptDividers, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        ComponentEvent forwarded = ComponentEvent::of(event->type() == QEvent::MouseButtonPress
                                                          ? ComponentEvent::Type::MousePressed
                                                          : ComponentEvent::Type::MouseReleased);
        forwarded.eButton = mouse->button();
        forwarded.eButtons = mouse->buttons();
        // The position is relative to the handle, not the splitter, and is rounded to whole
        // pixels.
        forwarded.oPos = mouse->position().toPoint();
        forwarded.eModifiers = mouse->modifiers();
        i_oObserver.forward(watched, forwarded);
    }
    // The event is passed on after forwarding, not consumed, so the handle still receives it and
    // dragging keeps working.
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::gui
