// What the popup menu commands of the image edit pane report to it. GUI thread.
#pragma once

namespace kelp::editor {

class IfImageEditActionsMediator {
public:
    virtual ~IfImageEditActionsMediator() = default;
    // rotation: the rotation in degrees, 0, 90, 180 or 270.
    virtual void reportChangeActionRotate(int rotation) = 0;
    virtual void reportChangeActionMirror(bool flag) = 0;
    virtual void reportActionClearGroup() = 0;
};

} // namespace kelp::editor
