// What the tile edit pane hears from its tile previews: each report follows one change the
// operator made on a preview, which has already written it into the job's tile settings. The
// pane corrects the dependent values and redraws its panels. Implemented by the tile edit pane;
// called on the GUI thread.
#pragma once

namespace kelp::layout {

class IfTileMediator {
public:
    virtual ~IfTileMediator() = default;

    // The column (row) widths are corrected to the changed work area or division.
    virtual void reportCrctScanPosition() = 0;
    virtual void reportCrctFeedPosition() = 0;
    // The printed tiles are corrected to the changed grid.
    virtual void reportCrctSelection() = 0;
    virtual void reportChangeTilePrevWorkSize() = 0;
    virtual void reportChangeTilePrevWorkOffset() = 0;
    virtual void reportChangeTilePrevScanDivIndex(int index) = 0;
    virtual void reportChangeTilePrevPrintTileNo() = 0;
    virtual void reportChangeTilePrevFeedDivIndex(int index) = 0;
    virtual void reportChangeTilePrevDivInterval() = 0;

protected:
    IfTileMediator() = default;
};

} // namespace kelp::layout
