// A panel of the job editor that offers special-colour choices of the print parameters'
// special colour set. GUI thread.
#pragma once

namespace kelp::editor {

class IfSpecialColorsetRelatedColleague {
public:
    virtual ~IfSpecialColorsetRelatedColleague() = default;
    // The special colour set changed: rebuild the special-colour choices.
    virtual void forceSpecialColorsetChanged() = 0;
};

} // namespace kelp::editor
