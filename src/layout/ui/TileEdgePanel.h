// The tile edge sub-panel of the tile edit pane: the edge extension of tiles per side (top,
// bottom, left, right, mm). GUI thread; owned by the tile edit pane (which does not show it).
#pragma once

#include "editor/IfImageEditColleague.h"
#include "editor/ui/AbEdgePanel.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class IfTileMediator;

class TileEdgePanel : public editor::AbEdgePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    TileEdgePanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileEdgePanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    void forceDisp() override;

protected:
    void _updateEdgeTop() override;
    void _updateEdgeLeft() override;
    void _updateEdgeRight() override;
    void _updateEdgeBottom() override;

private:
    enum class Side { Top, Left, Right, Bottom };
    void _updateEdge(Side side);

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
};

} // namespace kelp::layout
