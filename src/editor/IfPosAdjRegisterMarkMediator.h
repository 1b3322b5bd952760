// What the register-mark position adjustment sub-panel reports to the flatbed image edit pane,
// which hands the first two to its layout preview. GUI thread.
#pragma once

namespace kelp::editor {

class IfPosAdjRegisterMarkMediator {
public:
    virtual ~IfPosAdjRegisterMarkMediator() = default;
    // One of PosAdjRegisterMarkPanel's REG_MARK_STATE_... values.
    virtual void reportRegisterMarkState(int state) = 0;
    // A reading of the mark finished (PosAdjRegisterMarkPanel::queryRegisterMark).
    virtual void reportGetRegisterMark() = 0;
    // The job's position changed.
    virtual void reportChangePosAdjRegisterMark() = 0;
};

} // namespace kelp::editor
