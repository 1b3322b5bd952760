/*
 * Turns raw Qt events on the preview's viewer and indicator strips into calls on the observer. An
 * event passes through AbTilePrevAdapter::eventFilter, which hands it to the subclass's _forward
 * while the adapter is listening. Each subclass picks out its event types and ignores the rest,
 * with presses and releases kept apart from drags so that the drag adapters can be switched alone.
 * Viewer and point go along with presses and drags, the bare mouse event with releases.
 */
#include "layout/ui/TilePrevAdapters.h"

#include "layout/ui/IfTilePreviewObserver.h"

#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace kelp::layout {

namespace {

// Null when the watched object is not a StrategicViewer, so the observer may be handed null.
gui::StrategicViewer *tilePrevViewerOf(QObject *watched)
{
    return qobject_cast<gui::StrategicViewer *>(watched);
}

// The cast is unchecked: callers must have tested for a mouse event type first. The position is
// relative to the watched widget and rounded to whole pixels.
QPoint tilePrevPointOf(QEvent *event)
{
    return static_cast<QMouseEvent *>(event)->position().toPoint();
}

bool tilePrevIsDrag(QEvent *event)
{
    // A move has to be judged by buttons(), the buttons held down, since button() is Qt::NoButton
    // for moves. Plain hovering, which arrives with mouse tracking on, is no drag.
    return event->type() == QEvent::MouseMove &&
           static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
}

} // namespace

bool AbTilePrevAdapter::eventFilter(QObject *watched, QEvent *event)
{
    try {
        if (i_bListening)
            _forward(watched, event);
    } catch (...) {
        // No exception may travel through Qt's event delivery, so it ends here.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // False lets the event go on to the other filters and the widget itself, so several adapters
    // can share one widget.
    return false;
}

void TilePrevKeyAdapter::_forward(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        i_obsrvTilePrev->reportKeyPressed(static_cast<QKeyEvent *>(event));
}

void TilePrevFocusAdapter::_forward(QObject *, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        i_obsrvTilePrev->reportFocusGet();
    else if (event->type() == QEvent::FocusOut)
        i_obsrvTilePrev->reportFocusLost();
}

void TilePrevMouseAdapter::_forward(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsrvTilePrev->processRequestFocus();
}

void TilePrevViewerMouseAdapter::_forward(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsrvTilePrev->processViewerMousePressed(tilePrevViewerOf(watched),
                                                   tilePrevPointOf(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsrvTilePrev->processViewerMouseReleased(static_cast<QMouseEvent *>(event));
}

void TilePrevViewerMouseMotionAdapter::_forward(QObject *watched, QEvent *event)
{
    if (tilePrevIsDrag(event))
        i_obsrvTilePrev->processViewerMouseDragged(tilePrevViewerOf(watched),
                                                   tilePrevPointOf(event));
}

void TilePrevIndicatorVMouseAdapter::_forward(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsrvTilePrev->processIndicatorVMousePressed(tilePrevViewerOf(watched),
                                                       tilePrevPointOf(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsrvTilePrev->processIndicatorVMouseReleased(static_cast<QMouseEvent *>(event));
}

void TilePrevIndicatorVMouseMotionAdapter::_forward(QObject *watched, QEvent *event)
{
    if (tilePrevIsDrag(event))
        i_obsrvTilePrev->processIndicatorVMouseDragged(tilePrevViewerOf(watched),
                                                       tilePrevPointOf(event));
}

void TilePrevIndicatorHMouseAdapter::_forward(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        i_obsrvTilePrev->processIndicatorHMousePressed(tilePrevViewerOf(watched),
                                                       tilePrevPointOf(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        i_obsrvTilePrev->processIndicatorHMouseReleased(static_cast<QMouseEvent *>(event));
}

void TilePrevIndicatorHMouseMotionAdapter::_forward(QObject *watched, QEvent *event)
{
    if (tilePrevIsDrag(event))
        i_obsrvTilePrev->processIndicatorHMouseDragged(tilePrevViewerOf(watched),
                                                       tilePrevPointOf(event));
}

} // namespace kelp::layout
