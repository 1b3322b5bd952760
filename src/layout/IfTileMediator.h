// The mediator interfaces of the tile edit pane. Every sub-panel and preview of the pane writes
// its change into the job's tile settings first and then sends one report; the pane corrects
// the dependent values through the tile delegator and redraws the affected views. Implemented by
// the tile edit pane; called on the GUI thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <optional>

namespace kelp::layout {

// Reports of the setup tab's panels and the tile preview, in the pane's table order.
class IfTileMediator {
public:
    virtual ~IfTileMediator() = default;

    virtual void reportPressPrintOrderClear() = 0;
    virtual void reportPressInit() = 0;
    // (The name keeps its historical spelling: callers and recorded traces use it.)
    virtual void reportPressDivideAppllied() = 0;
    // The printed tiles are corrected to the changed grid.
    virtual void reportCrctSelection() = 0;
    // The column (row) widths are corrected to the changed work area or division.
    virtual void reportCrctScanPosition() = 0;
    virtual void reportCrctFeedPosition() = 0;
    virtual void reportChangeWorkSize() = 0;
    virtual void reportChangeWorkOffset() = 0;
    virtual void reportChangeTileRotate() = 0;
    virtual void reportChangeTilePrevWorkSize() = 0;
    virtual void reportChangeTilePrevWorkOffset() = 0;
    virtual void reportChangeTilePrevScanDivIndex(int column) = 0;
    virtual void reportChangeTilePrevPrintTileNo() = 0;
    virtual void reportChangeTilePrevFeedDivIndex(int row) = 0;
    virtual void reportChangeTilePrevDivInterval() = 0;
    virtual void reportChangeTileMove() = 0;
    virtual void reportChangeScanDivInterval() = 0;
    virtual void reportChangeScanDivIndex(int column) = 0;
    virtual void reportChangePrintParting() = 0;
    virtual void reportChangePrintOrder() = 0;
    virtual void reportChangePrintNumber() = 0;
    virtual void reportChangePrintCutline() = 0;
    virtual void reportChangeOverlapLength() = 0;
    virtual void reportChangeOverlap() = 0;
    virtual void reportChangeFeedDivInterval() = 0;
    virtual void reportChangeFeedDivIndex(int row) = 0;
    virtual void reportChangeEdge() = 0;
    virtual void reportChangeCorner() = 0;
    virtual void reportCancelTile() = 0;

protected:
    IfTileMediator() = default;
};

// Reports of the tile layout preview. Tile numbers are 1-based (column, row); no value means
// no tile is selected.
class IfTileLayoutMediator {
public:
    virtual ~IfTileLayoutMediator() = default;

    virtual void reportShowAdvice(const QString &text) = 0;
    virtual void reportEndPrevMotion() = 0;
    virtual void reportChangePrevSelected(const std::optional<QPoint> &tile) = 0;
    virtual void reportChangePrevMove() = 0;

protected:
    IfTileLayoutMediator() = default;
};

// Report of the tile rotation command.
class IfTileEditActionsMediator {
public:
    virtual ~IfTileEditActionsMediator() = default;

    virtual void reportChangeActionRotate(int degrees) = 0;

protected:
    IfTileEditActionsMediator() = default;
};

// Reports of the flatbed placement panel; the roll panel adds centring. The tile edit pane
// answers the three common reports for both variants, so the roll interface shares this base.
class IfFlTilePlaceMediator {
public:
    virtual ~IfFlTilePlaceMediator() = default;

    virtual void reportPressRearrange() = 0;
    virtual void reportChangeFreeLocation() = 0;
    virtual void reportChangeEvenReverse() = 0;

protected:
    IfFlTilePlaceMediator() = default;
};

class IfVrTilePlaceMediator : public virtual IfFlTilePlaceMediator {
public:
    virtual void reportChangeCenter() = 0;

protected:
    IfVrTilePlaceMediator() = default;
};

} // namespace kelp::layout
