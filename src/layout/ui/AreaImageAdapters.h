// The nine event adapters of the print-area picture: each watches one widget (the ruler panel,
// the picture or an indicator strip) as an event filter and forwards one kind of event to the
// picture's observer. They never consume the event. Made once by the picture's delegator;
// GUI thread.
#pragma once

#include <QtCore/QObject>

namespace kelp::layout {

// Splits the picture's input into small event filters that share a base holding the observer and
// the kind of event. Each concrete class fixes its kind in the constructor and overrides
// eventFilter, so how an event is handled depends on which adapter sits on which widget.
// Constructing an adapter does not install it; that takes installEventFilter on the widget to be
// watched. Only the picture's motion listener keeps further state, its drag mode.
class IfAreaImageObserver;

// No parent is passed to QObject, so Qt does not delete an adapter along with a widget; whoever
// creates it has to do so or give it a parent.
class AbAreaImageAdapter : public QObject {
public:
    enum class Kind { Mouse, MouseMotion, Key, Focus };
    // Tells the kind of event but not the widget: four classes share Mouse and three share
    // MouseMotion.
    Kind getKind() const { return i_eKind; }

protected:
    AbAreaImageAdapter(IfAreaImageObserver *observer, Kind kind)
        : i_obsvAreaImage(observer), i_eKind(kind)
    {
    }
    // Borrowed and not deleted here, so the observer must stay alive as long as the adapter is
    // installed.
    IfAreaImageObserver *i_obsvAreaImage;

private:
    Kind i_eKind;
};

class ScaleViewerPanelFocusAdapter final : public AbAreaImageAdapter {
public:
    explicit ScaleViewerPanelFocusAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Focus)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class ScaleViewerPanelKeyAdapter final : public AbAreaImageAdapter {
public:
    explicit ScaleViewerPanelKeyAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Key)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class ScaleViewerPanelMouseAdapter final : public AbAreaImageAdapter {
public:
    explicit ScaleViewerPanelMouseAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Mouse)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class AreaImageMouseAdapter final : public AbAreaImageAdapter {
public:
    explicit AreaImageMouseAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Mouse)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class AreaImageMouseMotionListener final : public AbAreaImageAdapter {
public:
    static constexpr int MODE_MOVE = 0;
    static constexpr int MODE_SCALE = 1;
    explicit AreaImageMouseMotionListener(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::MouseMotion)
    {
    }
    // The mode is stored as given and stays until the next call, so it must be set before the drag
    // it is meant for. Until the first call it is MODE_MOVE.
    void setDragMode(int mode) { i_iDragMode = mode; }
    int getDragMode() const { return i_iDragMode; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int i_iDragMode = MODE_MOVE;
};

class AreaImageIndVMouseAdapter final : public AbAreaImageAdapter {
public:
    explicit AreaImageIndVMouseAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Mouse)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class AreaImageIndVMouseMotionListener final : public AbAreaImageAdapter {
public:
    explicit AreaImageIndVMouseMotionListener(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::MouseMotion)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class AreaImageIndHMouseAdapter final : public AbAreaImageAdapter {
public:
    explicit AreaImageIndHMouseAdapter(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::Mouse)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class AreaImageIndHMouseMotionListener final : public AbAreaImageAdapter {
public:
    explicit AreaImageIndHMouseMotionListener(IfAreaImageObserver *observer)
        : AbAreaImageAdapter(observer, Kind::MouseMotion)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kelp::layout
