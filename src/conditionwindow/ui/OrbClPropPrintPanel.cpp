/*
 * Chooses which checks guard the update and the apply, and leaves the work itself to _update and
 * _apply of AbClPropPrintPanel.
 */
#include "conditionwindow/ui/OrbClPropPrintPanel.h"

namespace kelp::conditionwindow {

OrbClPropPrintPanel::OrbClPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbClPropPrintPanel(group, key, tabPane, controler)
{
    _build();
}

OrbClPropPrintPanel::~OrbClPropPrintPanel() = default;

void OrbClPropPrintPanel::_processUpdateActionPerformed()
{
    using Check = ConditionParamTransfer::Check;
    // The editor and its job are the source of an update, so their files are checked, along with
    // the condition's special-colour update.
    _update({Check::EditorProfile, Check::EditorDeviceAdjust, Check::JobRgb, Check::JobCmyk,
             Check::JobColorAdjust, Check::JobReplace, Check::ConditionSpecialUpdate},
            true);
}

void OrbClPropPrintPanel::_processApplyActionPerformed()
{
    using Check = ConditionParamTransfer::Check;
    // The condition is the source of an apply, so the list holds checks of the condition alone.
    _apply({Check::ConditionProfile, Check::ConditionDeviceAdjust, Check::ConditionRgb,
            Check::ConditionCmyk, Check::ConditionColorAdjust, Check::ConditionReplace,
            Check::ConditionSpecial},
           true);
}

} // namespace kelp::conditionwindow
