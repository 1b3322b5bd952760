/*
 * Supplies the separation methods' choices to the shared print tab: which print-mode panel to show
 * and which checks guard each direction. The copying itself is left to the base class's _update
 * and _apply, so a new precondition belongs in the lists here.
 */
#include "conditionwindow/ui/AbSpPropPrintPanel.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ui/SpPrintModeInfoPanel.h"

namespace kelp::conditionwindow {

AbSpPropPrintPanel::AbSpPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                       QTabWidget *tabPane,
                                       conditions::AbEditableConditionControler *controler)
    : AbPropPrintPanel(group, key, tabPane, controler)
{
}

AbSpPropPrintPanel::~AbSpPropPrintPanel() = default;

std::unique_ptr<conditions::AbPropertyInfoPanel> AbSpPropPrintPanel::_createPrintModePanel()
{
    return std::make_unique<conditions::SpPrintModeInfoPanel>(
        QStringLiteral("pl___p000"), i_ctlrCnd->getPrinterNo(), i_propModel);
}

void AbSpPropPrintPanel::_processUpdateActionPerformed()
{
    using Check = ConditionParamTransfer::Check;
    // Editor checks and job checks stand together because an update reads both the print document
    // and a job's colour settings; apply mirrors the list with the condition's counterparts.
    _update({Check::EditorProfile, Check::EditorDeviceAdjust, Check::JobRgb, Check::JobCmyk,
             Check::JobSeparationAdjust},
            false);
}

void AbSpPropPrintPanel::_processApplyActionPerformed()
{
    using Check = ConditionParamTransfer::Check;
    _apply({Check::ConditionProfile, Check::ConditionDeviceAdjust, Check::ConditionRgb,
            Check::ConditionCmyk, Check::ConditionSeparationAdjust},
           false);
}

} // namespace kelp::conditionwindow
