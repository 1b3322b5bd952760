// What the superpose sub-panel reports to the colour image edit panes after moving jobs onto
// the first selected one. GUI thread.
#pragma once

namespace kelp::editor {

class IfPosAdjSuperposeMediator {
public:
    virtual ~IfPosAdjSuperposeMediator() = default;
    virtual void reportChangeSuperpose() = 0;
};

} // namespace kelp::editor
