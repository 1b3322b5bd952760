/*
 * Assembles the colour job tab: base components first, then print mode, profile information and,
 * if the model allows it, device adjustment, all placed in i_tpBottom. The profile table gets a
 * colour tabler through _buildTable.
 */
#include "printcondition/ui/ClConditionsPanel.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/ClPrintModePanel.h"
#include "printcondition/ui/ClProfileInfoPanel.h"
#include "printcondition/ui/ClProfileTabler.h"
#include "printcondition/ui/DeviceAdjustPanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "settings/AbPropModel.h"

namespace kelp::printcondition {

ClConditionsPanel::ClConditionsPanel(editor::AbJobEditor *editor, const QString &key)
    : AbConditionsPanel(editor, key)
{
    // Called here because virtual calls made during a base constructor would not reach the
    // overrides below.
    _init();
}

void ClConditionsPanel::_createComponents()
{
    AbConditionsPanel::_createComponents();
    auto *mode = new ClPrintModePanel(this, QLatin1String(PNL_PRINT_MODE), i_tpBottom);
    i_pnlMode = mode;
    _registerTab(mode, true);
    auto *info = new ClProfileInfoPanel(this, QLatin1String(PNL_PROFILE_INFO), i_tpBottom);
    i_pnlInfo = info;
    _registerTab(info, true);
    const auto model = PrintConditionContext::model();
    if (model && model->isDeviceAdjustable()) {
        i_pnlDevice = new DeviceAdjustPanel(this, QLatin1String(PNL_DEVICE_ADJUST), i_tpBottom);
        _registerTab(i_pnlDevice, true);
    }
}

// Relies on i_pnlProf, whose table the tabler drives and which in turn keeps the tabler.
void ClConditionsPanel::_buildTable()
{
    i_tblrProf = new ClProfileTabler(this, i_pnlProf->getTable());
    i_pnlProf->setTabler(i_tblrProf);
}

} // namespace kelp::printcondition
