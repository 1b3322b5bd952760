// A sub-panel, list or information panel that the image edit pane redisplays. GUI thread.
#pragma once

namespace kelp::editor {

class IfImageEditColleague {
public:
    virtual ~IfImageEditColleague() = default;
    // Redisplays from the current documents and state.
    virtual void forceDisp() = 0;
};

} // namespace kelp::editor
