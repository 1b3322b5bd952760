/*
 * Passes method index 1 to the shared frame, then builds it from the constructor body.
 */
#include "conditionwindow/ui/ApConditionWindow.h"

namespace kelp::conditionwindow {

ApConditionWindow::ApConditionWindow(int printerNo) : AbConditionWindowFrame(printerNo, 1)
{
    _buildFrame();
}

ApConditionWindow::~ApConditionWindow() = default;

} // namespace kelp::conditionwindow
