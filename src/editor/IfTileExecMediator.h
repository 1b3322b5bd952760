// What the tile start button reports to the image edit pane. GUI thread.
#pragma once

namespace kelp::editor {

class IfTileExecMediator {
public:
    virtual ~IfTileExecMediator() = default;
    virtual void reportPressExecTile() = 0;
};

} // namespace kelp::editor
