// What the scale, copies, move, rotate and mirror sub-panels report to the image edit pane after
// writing their change into the edit documents. GUI thread.
#pragma once

namespace kelp::editor {

class IfBasicMediator {
public:
    virtual ~IfBasicMediator() = default;
    // Scaling switched off and a ratio reset to 100 %.
    virtual void reportChangeScaleValid() = 0;
    virtual void reportChangeScale() = 0;
    virtual void reportChangeRotate() = 0;
    virtual void reportChangeMove() = 0;
    virtual void reportChangeMirror() = 0;
    virtual void reportChangeFixedRatio() = 0;
    virtual void reportChangeCopyPitch() = 0;
    virtual void reportChangeCopyMargin() = 0;
    virtual void reportChangeCopyIntervalWay() = 0;
    virtual void reportChangeCopyCount() = 0;
};

} // namespace kelp::editor
