/*
 * Passes the base window a fixed 2 and then builds the frame.
 */
#include "conditionwindow/ui/RpConditionWindow.h"

namespace kelp::conditionwindow {

RpConditionWindow::RpConditionWindow(int printerNo) : AbConditionWindowFrame(printerNo, 2)
{
    _buildFrame();
}

RpConditionWindow::~RpConditionWindow() = default;

} // namespace kelp::conditionwindow
