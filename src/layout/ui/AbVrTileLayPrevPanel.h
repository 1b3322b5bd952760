// The tile layout preview of a roll printer: the roll preview with the tiled job under edit
// drawn tile by tile as its print tiles will be printed, on which the operator selects one
// tile and moves it while tiles are placed freely (TileLayPrevEditing). Without media it
// advises once per loss of media, shows nothing and drops the selection. The per-model classes
// TileLayPrev<code> add nothing to it. GUI thread; owned by the pane that shows it.
#pragma once

#include "layout/ui/AbVrLayoutPreviewPanel.h"
#include "layout/ui/IfLayoutPreviewObserver.h"

#include <memory>
#include <optional>

namespace kelp::layout {

class IfTileLayoutMediator;
class TileLayPrevEditing;

class AbVrTileLayPrevPanel : public AbVrLayoutPreviewPanel, public IfLayoutPreviewObserver {
    Q_OBJECT
public:
    // The working form, reporting to the tile edit pane.
    AbVrTileLayPrevPanel(IfTileLayoutMediator *mediator, const QString &key);
    // The display-only form: no mediator, no input.
    explicit AbVrTileLayPrevPanel(const QString &key);
    ~AbVrTileLayPrevPanel() override;

    // Tile number (1-based column, row); none clears every selection frame.
    void forceSetSelectedTile(const std::optional<QPoint> &tile);
    // Whether the operator may select and move tiles.
    void forceSetFreeLocation(bool free);

    void showPopup(QWidget *component, int x, int y) override;
    void reportKeyPressed(int key) override;
    void reportFocusLost() override;
    void reportFocusGet() override;
    void changeSelected(const QPoint &point, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers, gui::StrategicViewer *viewer) override;
    void changeScale(const QPoint &, gui::StrategicViewer *) override {}
    void changeOffset(const QPoint &point, gui::StrategicViewer *viewer) override;
    void changeEnd() override;

    void _checkMoveLimit(foundation::PtDouble &offset) const;
    TileLayPrevEditing &getEditing() const { return *i_oEditing; }

protected:
    void _createJobPainter() override;
    void _disp() override;

    std::unique_ptr<TileLayPrevEditing> i_oEditing;
};

} // namespace kelp::layout
