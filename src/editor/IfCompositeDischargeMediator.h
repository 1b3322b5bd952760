// What the automatic discharge sub-panel reports to the colour panes after writing a job's
// discharge choice. GUI thread.
#pragma once

namespace kelp::editor {

class IfCompositeDischargeMediator {
public:
    virtual ~IfCompositeDischargeMediator() = default;
    virtual void reportChangeAutoDischarge() = 0;
};

} // namespace kelp::editor
