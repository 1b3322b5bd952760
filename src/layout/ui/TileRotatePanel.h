// The tile rotation sub-panel of the tile edit pane: the extra rotation (0, 90, 180 or 270
// degrees) of the selected tile, from the combo box or the pane's rotation command. Nothing is
// stored for a tile the job's rotation table does not cover. GUI thread; owned by the tile edit
// pane (which does not show it).
#pragma once

#include "editor/IfImageEditColleague.h"
#include "editor/ui/AbRotatePanel.h"

#include <QtCore/QPoint>

#include <memory>
#include <optional>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class IfTileMediator;

class TileRotatePanel : public editor::AbRotatePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    TileRotatePanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileRotatePanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    // The tile number (column, row from 1) of the selected tile; none for no selection.
    virtual void forceSetSelectedTile(const std::optional<QPoint> &tileNumber);
    void forceDisp() override;

protected:
    void _updateRotate(int degrees) override;

private:
    // The stored rotation of the selected tile; none without a job, a selection or an entry.
    std::optional<int> _storedRotate() const;
    void _setEnabled();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    std::optional<QPoint> i_ptSelectedTile;
    int i_idxScan = 0;
    int i_idxFeed = 0;
};

} // namespace kelp::layout
