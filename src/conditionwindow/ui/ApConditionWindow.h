// The condition window of the application-separated print method (method index 1), made by class name
// "rip.condition.ApConditionWindow" with the printer number. GUI thread only; owned by the
// method's condition controller.
#pragma once

#include "conditionwindow/ui/AbConditionWindowFrame.h"

namespace kelp::conditionwindow {

class ApConditionWindow : public AbConditionWindowFrame {
    Q_OBJECT

public:
    explicit ApConditionWindow(int printerNo);
    ~ApConditionWindow() override;
};

} // namespace kelp::conditionwindow
