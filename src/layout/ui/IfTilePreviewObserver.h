// What the tile preview's event adapters pass on: keys and focus of its viewer, mouse presses,
// drags and releases on the viewer and on both indicator strips (points in the source canvas's
// dots). Implemented by TilePreviewPanel; GUI thread.
#pragma once

#include <QtCore/QPoint>

class QKeyEvent;
class QMouseEvent;

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::layout {

class IfTilePreviewObserver {
public:
    virtual ~IfTilePreviewObserver() = default;

    virtual void reportKeyPressed(QKeyEvent *event) = 0;
    virtual void reportFocusLost() = 0;
    virtual void reportFocusGet() = 0;
    virtual void processViewerMouseReleased(QMouseEvent *event) = 0;
    virtual void processViewerMousePressed(gui::StrategicViewer *viewer, const QPoint &point) = 0;
    virtual void processViewerMouseDragged(gui::StrategicViewer *viewer, const QPoint &point) = 0;
    virtual void processRequestFocus() = 0;
    virtual void processIndicatorVMouseReleased(QMouseEvent *event) = 0;
    virtual void processIndicatorVMousePressed(gui::StrategicViewer *viewer,
                                               const QPoint &point) = 0;
    virtual void processIndicatorVMouseDragged(gui::StrategicViewer *viewer,
                                               const QPoint &point) = 0;
    virtual void processIndicatorHMouseReleased(QMouseEvent *event) = 0;
    virtual void processIndicatorHMousePressed(gui::StrategicViewer *viewer,
                                               const QPoint &point) = 0;
    virtual void processIndicatorHMouseDragged(gui::StrategicViewer *viewer,
                                               const QPoint &point) = 0;

protected:
    IfTilePreviewObserver() = default;
};

} // namespace kelp::layout
