// What the event adapters of the print-area picture call: presses, drags and releases on the
// picture and on the two indicator strips, keys and focus of the ruler panel. Points are pixels
// of the canvas that received the event. The picture's delegator implements it. GUI thread.
#pragma once

#include <QtCore/QPoint>

class QKeyEvent;

namespace kelp::layout {

class IfAreaImageObserver {
public:
    virtual ~IfAreaImageObserver() = default;
    virtual void changeScaleViewerPanelSelected(const QPoint &point) = 0;
    virtual void changeKeyReleased(QKeyEvent *event) = 0;
    virtual void changeKeyPressed(QKeyEvent *event) = 0;
    virtual void changeIndVSelected(const QPoint &point) = 0;
    virtual void changeIndVEnd() = 0;
    virtual void changeIndVDragged(const QPoint &point) = 0;
    virtual void changeIndHSelected(const QPoint &point) = 0;
    virtual void changeIndHEnd() = 0;
    virtual void changeIndHDragged(const QPoint &point) = 0;
    virtual void changeFocusLost() = 0;
    virtual void changeFocusGet() = 0;
    virtual void changeClipSelected(const QPoint &point) = 0;
    virtual void changeClipScale(const QPoint &point) = 0;
    virtual void changeClipOffset(const QPoint &point) = 0;
    virtual void changeClipEnd() = 0;
};

} // namespace kelp::layout
