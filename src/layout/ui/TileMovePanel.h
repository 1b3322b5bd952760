// The tile move sub-panel of the tile edit pane's layout tab: the scan and feed offset (mm) of
// the selected placed tile. The tile is held by its number and looked up in the job's layout
// position whenever it is shown or moved, so a move never lands on a tile the pane has placed
// anew. On a roll layout centred across the media the scan offset is locked. GUI thread; owned
// by the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "editor/ui/AbMovePanel.h"

#include <QtCore/QPoint>

#include <memory>
#include <optional>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::jobmodel {
class PositionTile;
}

namespace kelp::layout {

class IfTileMediator;

class TileMovePanel : public editor::AbMovePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    TileMovePanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileMovePanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    // The tile number (column, row from 1) of the selected tile; none for no selection.
    virtual void forceSetSelectedTile(const std::optional<QPoint> &tileNumber);
    virtual void forceSetScanCentering(bool centering);
    void forceDisp() override;

    // The placed tile the panel edits now; null when there is none.
    std::shared_ptr<jobmodel::PositionTile> getBoundTile() const;

protected:
    void _updateMoveScan() override;
    void _updateMoveFeed() override;

private:
    void _updateMove(bool scan);
    void _setEnabled();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    std::optional<QPoint> i_ptTile;
    bool i_bScanCentering = false;
};

} // namespace kelp::layout
