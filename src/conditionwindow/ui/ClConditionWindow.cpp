/*
 * Passes method index 0 to the shared frame, then builds it from the constructor body.
 */
#include "conditionwindow/ui/ClConditionWindow.h"

namespace kelp::conditionwindow {

ClConditionWindow::ClConditionWindow(int printerNo) : AbConditionWindowFrame(printerNo, 0)
{
    _buildFrame();
}

ClConditionWindow::~ClConditionWindow() = default;

} // namespace kelp::conditionwindow
