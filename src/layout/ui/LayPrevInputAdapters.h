// The input adapters of an editing layout preview: event filters that turn the viewer's mouse,
// motion and wheel events and the scroll panel's key and focus events into the preview's
// observer calls. Each holds the preview as its observer; the preview owns them. GUI thread.
#pragma once

#include <QtCore/QObject>

namespace kelp::layout {

class IfLayoutPreviewObserver;

class AbLayPrevAdapter : public QObject {
    Q_OBJECT
public:
    explicit AbLayPrevAdapter(IfLayoutPreviewObserver &observer, QObject *parent = nullptr)
        : QObject(parent), i_obsrvr(observer)
    {
    }

protected:
    IfLayoutPreviewObserver &i_obsrvr;
};

// Press: the selection; release: the context menu (right button) or the end of a drag.
class LayPrevMouseAdapter final : public AbLayPrevAdapter {
    Q_OBJECT
public:
    using AbLayPrevAdapter::AbLayPrevAdapter;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A drag moves the selected jobs while the drag mode is move (0), which every press sets.
class LayPrevMouseMotionListener final : public AbLayPrevAdapter {
    Q_OBJECT
public:
    static constexpr int DRAG_MODE_MOVE = 0;
    static constexpr int DRAG_MODE_SCALE = 1;

    using AbLayPrevAdapter::AbLayPrevAdapter;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setDragMode(int mode) { i_iDragMode = mode; }
    int getDragMode() const { return i_iDragMode; }

private:
    int i_iDragMode = DRAG_MODE_MOVE;
};

class LayPrevKeyAdapter final : public AbLayPrevAdapter {
    Q_OBJECT
public:
    using AbLayPrevAdapter::AbLayPrevAdapter;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class LayPrevFocusAdapter final : public AbLayPrevAdapter {
    Q_OBJECT
public:
    using AbLayPrevAdapter::AbLayPrevAdapter;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A wheel turn during a drag ends it.
class LayPrevMouseWheelListener final : public AbLayPrevAdapter {
    Q_OBJECT
public:
    using AbLayPrevAdapter::AbLayPrevAdapter;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kelp::layout
