// What the placement sub-panels report to the image edit pane: the rearrange button, and page
// nesting and page margins after they were written. GUI thread.
#pragma once

namespace kelp::editor {

class IfPlaceMediator {
public:
    virtual ~IfPlaceMediator() = default;
    virtual void reportPressRearrange() = 0;
    virtual void reportChangeNest() = 0;
    virtual void reportChangeAlignMargin() = 0;
};

} // namespace kelp::editor
