// A tab of the job editor window: the window redisplays it when it becomes the selected tab or
// its documents changed. GUI thread.
#pragma once

namespace kelp::editor {

class IfJobEditorColleague {
public:
    virtual ~IfJobEditorColleague() = default;
    // Redisplays everything from the working documents the tab was targeted at.
    virtual void forceDisp() = 0;
};

} // namespace kelp::editor
