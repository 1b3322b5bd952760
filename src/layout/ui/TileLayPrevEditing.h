// The operator's work on a tile layout preview, shared by the roll and flatbed variants: while
// tiles are placed freely, a left click selects one print tile, a drag moves it, the arrow keys
// move it by the chosen step and the right button opens the context menu over it. A move
// changes that tile's layout offset in place, within the preview's move limits; a roll area
// centred in scan keeps the scan offset. The tile edit pane hears every change through its
// tile layout mediator. Owned by its preview; GUI thread.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "foundation/values/PtDouble.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/Qt>

#include <memory>
#include <optional>

class QWidget;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::layout {

class AbLayoutPreviewPanel;
class IfLayoutPreviewObserver;
class IfTileLayoutMediator;
class LayPrevFocusAdapter;
class LayPrevKeyAdapter;
class LayPrevMouseAdapter;
class LayPrevMouseMotionListener;
class LayPrevMouseWheelListener;
class TileMotionPainter;
class TileSelectionPainter;

class TileLayPrevEditing {
public:
    TileLayPrevEditing(AbLayoutPreviewPanel &preview, IfLayoutPreviewObserver &observer,
                       IfTileLayoutMediator *mediator, bool roll);
    ~TileLayPrevEditing();
    TileLayPrevEditing(const TileLayPrevEditing &) = delete;
    TileLayPrevEditing &operator=(const TileLayPrevEditing &) = delete;

    // No tile selected; in the working mode the adapters, with the focus adapter on the
    // scroll panel. Mouse and keys act only once free placement is switched on.
    void initialize();
    // The painters of the first job under edit: its tiles, the selected tile's frame and the
    // move frame; the selected tile keeps its frame.
    void createJobPainter();

    // None also clears every selection frame.
    void forceSetSelectedTile(const std::optional<QPoint> &tile);
    // On: the key adapter on the scroll panel and the mouse adapter alone on the viewer; off:
    // neither, so the preview only shows.
    void forceSetFreeLocation(bool free);

    void showPopup(QWidget *component, int x, int y);
    void reportKeyPressed(int key);
    void changeSelected(const QPoint &point, Qt::MouseButton button, gui::StrategicViewer *viewer);
    void changeOffset(const QPoint &point, gui::StrategicViewer *viewer);
    void changeEnd();
    // The offset (mm) brought within the move limits.
    void _checkMoveLimit(foundation::PtDouble &offset) const;
    // The printer lost its media: no tile selected, and the pane is told.
    void clearSelectionForNoMedia();

    std::optional<QPoint> getSelectedTile() const { return i_ptTileNm; }
    bool isDragged() const { return i_bDrag; }
    bool isFreeLocation() const { return i_bFreeLocation; }
    IfTileLayoutMediator *getMediator() const { return i_mdtrTile; }

private:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    // The one job under edit; null with none or several.
    JobPtr _getSingleJob() const;
    std::shared_ptr<TileSelectionPainter> _getSelectionPainter(const QString &key) const;
    std::shared_ptr<TileMotionPainter> _getMotionPainter(const QString &key) const;
    // The selected tile's frame on (selection painter and motion painter follow the tile).
    void _showSelection(const QString &key, const QPoint &tile);
    // A roll area centred in scan keeps the tiles' scan offsets.
    bool _isScanMovable() const;
    // Moves the selected tile of the one job by (scan, feed) mm within the limits; false
    // without such a tile.
    bool _move(double scan, double feed);
    void _attachDragAdapters(bool attach);
    void _repaintViewer();

    AbLayoutPreviewPanel &i_pnlPreview;
    IfLayoutPreviewObserver &i_obsrvr;
    IfTileLayoutMediator *i_mdtrTile;
    bool i_bRoll;
    std::optional<QPoint> i_ptTileNm;
    bool i_bDrag = false;
    bool i_bFreeLocation = false;
    QPointer<LayPrevFocusAdapter> i_lsnrFocus;
    QPointer<LayPrevKeyAdapter> i_lsnrKey;
    QPointer<LayPrevMouseAdapter> i_lsnrMouse;
    QPointer<LayPrevMouseMotionListener> i_lsnrMouseMotion;
    QPointer<LayPrevMouseWheelListener> i_lsnrMouseWheel;
    std::optional<QPoint> i_ptMouse;
};

} // namespace kelp::layout
