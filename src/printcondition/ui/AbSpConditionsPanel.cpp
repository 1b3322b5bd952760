/*
 * Supplies the parts that separated-job tabs share: the profile table's tabler and helpers that
 * add the bottom tabs. The helpers are not called here; a subclass calls them from its
 * _createComponents, after the base has built the tab pane they use.
 */
#include "printcondition/ui/AbSpConditionsPanel.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/DeviceAdjustPanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"
#include "printcondition/ui/SpPrintModePanel.h"
#include "printcondition/ui/SpProfileInfoPanel.h"
#include "printcondition/ui/SpProfileTabler.h"

#include "settings/AbPropModel.h"

namespace kelp::printcondition {

AbSpConditionsPanel::AbSpConditionsPanel(editor::AbJobEditor *editor, const QString &key)
    : AbConditionsPanel(editor, key)
{
}

void AbSpConditionsPanel::_buildTable()
{
    // Needs i_pnlProf to exist already, as its table becomes the tabler's parent.
    i_tblrProf = new SpProfileTabler(this, i_pnlProf->getTable());
    i_pnlProf->setTabler(i_tblrProf);
}

void AbSpConditionsPanel::_createSpTabs()
{
    auto *mode = new SpPrintModePanel(this, QLatin1String(PNL_PRINT_MODE), i_tpBottom);
    i_pnlMode = mode;
    _registerTab(mode, true);
    auto *info = new SpProfileInfoPanel(this, QLatin1String(PNL_PROFILE_INFO), i_tpBottom);
    i_pnlInfo = info;
    _registerTab(info, true);
}

void AbSpConditionsPanel::_createDeviceAdjustTab()
{
    // Without a model, or with one that is not adjustable, no tab is added and i_pnlDevice is not
    // assigned here.
    const auto model = PrintConditionContext::model();
    if (model && model->isDeviceAdjustable()) {
        i_pnlDevice = new DeviceAdjustPanel(this, QLatin1String(PNL_DEVICE_ADJUST), i_tpBottom);
        _registerTab(i_pnlDevice, true);
    }
}

} // namespace kelp::printcondition
