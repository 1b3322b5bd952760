/*
 * Forwards mouse moves made with a button held to the trimming panel as drags, without consuming
 * them.
 */
#include "editor/ui/TrimmingMouseMotionAdapter.h"

#include "editor/ui/ImgTrimmingPanel.h"

#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QMouseEvent>

namespace kelp::editor {

// The panel is also the QObject parent, so it deletes this filter and the plain pointer does not
// outlive it.
TrimmingMouseMotionAdapter::TrimmingMouseMotionAdapter(ImgTrimmingPanel *panel)
    : QObject(panel), i_pnlTrimming(panel)
{
}

bool TrimmingMouseMotionAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A move with no button held is no drag.
    if (mouse->buttons() == Qt::NoButton)
        return false;
    try {
        i_pnlTrimming->processMouseDragged(mouse->position().toPoint(),
                                           qobject_cast<gui::StrategicViewer *>(watched));
    } catch (...) {
        // Caught here because Qt does not support exceptions passing through its event handling.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

} // namespace kelp::editor
