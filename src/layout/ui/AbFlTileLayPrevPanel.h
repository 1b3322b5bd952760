// The tile layout preview of a flatbed printer: the flatbed preview with the tiled job under
// edit drawn tile by tile as its print tiles will be printed, on which the operator selects one
// tile and moves it in both directions while tiles are placed freely (TileLayPrevEditing).
// Every flatbed model uses this class itself. GUI thread; owned by the pane that shows it.
#pragma once

#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/IfLayoutPreviewObserver.h"

#include <memory>
#include <optional>

namespace kelp::layout {

class IfTileLayoutMediator;
class TileLayPrevEditing;

class AbFlTileLayPrevPanel : public AbFlLayoutPreviewPanel, public IfLayoutPreviewObserver {
    Q_OBJECT
public:
    // The working form, reporting to the tile edit pane.
    AbFlTileLayPrevPanel(IfTileLayoutMediator *mediator, const QString &key);
    // The display-only form: no mediator, no input.
    explicit AbFlTileLayPrevPanel(const QString &key);
    ~AbFlTileLayPrevPanel() override;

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

    std::unique_ptr<TileLayPrevEditing> i_oEditing;
};

} // namespace kelp::layout
