// What the reverse sub-panel of the separation panes reports to its pane after writing the
// reverse flag. GUI thread.
#pragma once

namespace kelp::editor {

class IfSpBasicMediator {
public:
    virtual ~IfSpBasicMediator() = default;
    virtual void reportChangeReverse() = 0;
};

} // namespace kelp::editor
