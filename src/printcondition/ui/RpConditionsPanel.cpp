/*
 * Builds the conditions tabs of RIP-separated jobs, with the AM screen tab created between the
 * shared tabs and device adjustment.
 */
#include "printcondition/ui/RpConditionsPanel.h"

#include "printcondition/ui/RpAmScreenPanel.h"

namespace kelp::printcondition {

RpConditionsPanel::RpConditionsPanel(editor::AbJobEditor *editor, const QString &key)
    : AbSpConditionsPanel(editor, key)
{
    _init();
}

void RpConditionsPanel::_createComponents()
{
    // Names AbConditionsPanel directly, passing over AbSpConditionsPanel, so the AM screen tab can
    // go between the two steps below.
    AbConditionsPanel::_createComponents();
    _createSpTabs();
    i_pnlAmScreen = new RpAmScreenPanel(this, QLatin1String(PNL_AM_SCREEN), i_tpBottom);
    _registerTab(i_pnlAmScreen, false);
    _createDeviceAdjustTab();
}

} // namespace kelp::printcondition
