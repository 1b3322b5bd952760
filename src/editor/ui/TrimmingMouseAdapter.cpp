/*
 * Forwards presses and releases on the watched view to the trimming panel, while the view still
 * receives the events itself.
 */
#include "editor/ui/TrimmingMouseAdapter.h"

#include "editor/ui/ImgTrimmingPanel.h"

#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QMouseEvent>

namespace kelp::editor {

TrimmingMouseAdapter::TrimmingMouseAdapter(ImgTrimmingPanel *panel)
    : QObject(panel), i_pnlTrimming(panel)
{
}

bool TrimmingMouseAdapter::eventFilter(QObject *watched, QEvent *event)
{
    try {
        if (event->type() == QEvent::MouseButtonPress) {
            // The position is relative to the watched widget; the cast gives null if that widget
            // is not a StrategicViewer.
            i_pnlTrimming->processMousePressed(static_cast<QMouseEvent *>(event)->position().toPoint(),
                                               qobject_cast<gui::StrategicViewer *>(watched));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            i_pnlTrimming->processMouseReleased();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // False lets the event go on to its normal handling.
    return false;
}

} // namespace kelp::editor
