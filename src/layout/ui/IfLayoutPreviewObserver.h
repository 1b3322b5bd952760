// What the input adapters of an editing layout preview call on it: the context menu, the keys,
// the focus, and a press, drag and release of the mouse on the viewer. GUI thread.
#pragma once

#include <QtCore/Qt>

class QPoint;
class QWidget;

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::layout {

class IfLayoutPreviewObserver {
public:
    virtual ~IfLayoutPreviewObserver() = default;
    virtual void showPopup(QWidget *component, int x, int y) = 0;
    // key: a Qt::Key.
    virtual void reportKeyPressed(int key) = 0;
    virtual void reportFocusLost() = 0;
    virtual void reportFocusGet() = 0;
    // point: component pixels of the viewer.
    virtual void changeSelected(const QPoint &point, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer) = 0;
    // No input of the layout previews resizes a job.
    virtual void changeScale(const QPoint &point, gui::StrategicViewer *viewer) = 0;
    virtual void changeOffset(const QPoint &point, gui::StrategicViewer *viewer) = 0;
    virtual void changeEnd() = 0;
};

} // namespace kelp::layout
