// The condition window of the colour print method (method index 0), made by class name
// "rip.condition.ClConditionWindow" with the printer number. GUI thread only; owned by the
// method's condition controller.
#pragma once

#include "conditionwindow/ui/AbConditionWindowFrame.h"

namespace kelp::conditionwindow {

class ClConditionWindow : public AbConditionWindowFrame {
    Q_OBJECT

public:
    explicit ClConditionWindow(int printerNo);
    ~ClConditionWindow() override;
};

} // namespace kelp::conditionwindow
