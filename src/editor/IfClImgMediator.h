// What the edge extension and border sub-panels of the colour panes report to the image edit pane
// after writing their change into the edit documents. GUI thread.
#pragma once

namespace kelp::editor {

class IfClImgMediator {
public:
    virtual ~IfClImgMediator() = default;
    virtual void reportChangeEdge() = 0;
    virtual void reportChangeCutLine() = 0;
};

} // namespace kelp::editor
