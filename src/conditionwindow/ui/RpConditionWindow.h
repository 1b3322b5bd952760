// The condition window of the RIP-separated print method (method index 2), made by class name
// "rip.condition.RpConditionWindow" with the printer number. GUI thread only; owned by the
// method's condition controller.
#pragma once

#include "conditionwindow/ui/AbConditionWindowFrame.h"

namespace kelp::conditionwindow {

class RpConditionWindow : public AbConditionWindowFrame {
    Q_OBJECT

public:
    explicit RpConditionWindow(int printerNo);
    ~RpConditionWindow() override;
};

} // namespace kelp::conditionwindow
