// The tile preview's event adapters: event filters on its viewer and indicator strips that pass
// keys, focus changes, presses, drags and releases on to the observer. Kept together because
// each only forwards one kind of event. Owned by the observer's panel; GUI thread.
#pragma once

#include <QtCore/QObject>

namespace kelp::layout {

class IfTilePreviewObserver;

class AbTilePrevAdapter : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject *watched, QEvent *event) final;
    // An idle adapter stays installed but passes nothing on.
    void setListening(bool listening) { i_bListening = listening; }
    bool isListening() const { return i_bListening; }

protected:
    AbTilePrevAdapter(IfTilePreviewObserver *observer, QObject *parent)
        : QObject(parent), i_obsrvTilePrev(observer)
    {
    }
    virtual void _forward(QObject *watched, QEvent *event) = 0;

    IfTilePreviewObserver *i_obsrvTilePrev;
    bool i_bListening = true;
};

#define KELP_TILE_PREV_ADAPTER(Name)                                                               \
    class Name final : public AbTilePrevAdapter {                                                  \
    public:                                                                                        \
        Name(IfTilePreviewObserver *observer, QObject *parent)                                     \
            : AbTilePrevAdapter(observer, parent)                                                  \
        {                                                                                          \
        }                                                                                          \
                                                                                                   \
    protected:                                                                                     \
        void _forward(QObject *watched, QEvent *event) override;                                   \
    };

// Key pressed.
KELP_TILE_PREV_ADAPTER(TilePrevKeyAdapter)
// Focus gained or lost.
KELP_TILE_PREV_ADAPTER(TilePrevFocusAdapter)
// Any press asks the focus for the viewer.
KELP_TILE_PREV_ADAPTER(TilePrevMouseAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevViewerMouseAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevViewerMouseMotionAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevIndicatorVMouseAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevIndicatorVMouseMotionAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevIndicatorHMouseAdapter)
KELP_TILE_PREV_ADAPTER(TilePrevIndicatorHMouseMotionAdapter)

#undef KELP_TILE_PREV_ADAPTER

} // namespace kelp::layout
