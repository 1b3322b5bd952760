// What the roll panes' whole-layout placement sub-panel reports after writing the scan
// centring of the area document. GUI thread.
#pragma once

namespace kelp::editor {

class IfVrPlaceMediator {
public:
    virtual ~IfVrPlaceMediator() = default;
    virtual void reportChangeCenter() = 0;
};

} // namespace kelp::editor
