// What the LED-pointer position adjustment sub-panel reports to the flatbed image edit pane,
// which hands the first three to its layout preview. GUI thread.
#pragma once

namespace kelp::editor {

class IfPosAdjLedMediator {
public:
    virtual ~IfPosAdjLedMediator() = default;
    // One of PosAdjLedPanel's LED_STATE_... values.
    virtual void reportLedState(int ledState) = 0;
    // The typed image origin (mm).
    virtual void reportImageOriginPoint(double scan, double feed) = 0;
    // A reading of the LED points finished (PosAdjLedPanel::queryLedPoints).
    virtual void reportGetLed() = 0;
    // The job's position, and after a fit its scale and trims, changed.
    virtual void reportChangePosAdjLed() = 0;
};

} // namespace kelp::editor
