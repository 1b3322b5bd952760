/*
 * Carries colour settings between the editor's jobs and the selected condition, and shows or hides
 * the special-colour panel to match. An update copies from the job into the condition and saves
 * it; an apply copies from the condition into the given jobs and the editor's print parameter.
 * Both run their checks first and change nothing if these fail. The panel's visibility is settled
 * again after the build, a new target, a redisplay and an update.
 */
#include "conditionwindow/ui/OrbClPropColorPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ui/ColorReplaceInfoPanel.h"
#include "conditions/ui/SpecialColorAdjustInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

namespace kelp::conditionwindow {

using Check = ConditionParamTransfer::Check;

OrbClPropColorPanel::OrbClPropColorPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbClPropColorPanel(group, key, tabPane, controler)
{
    // Must come before the check, which looks through the panels that the build creates.
    _build();
    _checkSpecialColorset();
}

OrbClPropColorPanel::~OrbClPropColorPanel() = default;

void OrbClPropColorPanel::_createComponents()
{
    AbClPropColorPanel::_createComponents();
    _addInfoPanel(std::make_unique<conditions::ColorReplaceInfoPanel>(QStringLiteral("pl___r000"),
                                                                      i_propModel));
    // PNL_SPECIAL is also the name by which _checkSpecialColorset finds this panel again.
    _addInfoPanel(std::make_unique<conditions::SpecialColorAdjustInfoPanel>(
        PNL_SPECIAL, i_ctlrCnd->getPrinterNo(), i_propModel));
}

void OrbClPropColorPanel::forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition)
{
    AbClPropColorPanel::forceSetTarget(condition);
    // Follows the base call because i_prmPrint belongs to the base class and may have changed with
    // the condition.
    _checkSpecialColorset();
}

void OrbClPropColorPanel::forceDisp()
{
    AbClPropColorPanel::forceDisp();
    _checkSpecialColorset();
}

void OrbClPropColorPanel::_checkSpecialColorset()
{
    // A missing print parameter, an unset colour set and set 0 all hide the panel; a set of 2, for
    // example, shows it.
    const bool special = i_prmPrint && i_prmPrint->getSpecialColorset().value_or(0) != 0;
    for (conditions::AbPropertyInfoPanel *panel : getInfoPanels())
        if (panel->objectName() == PNL_SPECIAL)
            panel->setVisible(special);
}

void OrbClPropColorPanel::_processUpdateActionPerformed()
{
    jobmodel::XmlEdit *job = _getUpdateJob();
    if (!job)
        return;
    if (!_checks({Check::JobRgb, Check::JobCmyk, Check::JobColorAdjust, Check::JobReplace,
                  Check::ConditionSpecialUpdate, Check::ConditionProfile,
                  Check::ConditionDeviceAdjust},
                 job))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    // All three parameters must be present before anything is copied, so the condition is not left
    // half updated for want of one.
    if (!edit || !print || !editorPrint)
        return;
    _window()->showReverseForwardAnimation();
    // The colour settings are copied and saved before the print parameter is touched, so if this
    // save fails the print parameter stays as it was.
    ConditionParamTransfer::copyColorSettings(*job, *edit, true);
    if (!i_propCnd->saveEditParam())
        return;
    _quietInfo("IJ1_CND045_UPDATE_COLOR");
    _updatePrintParam(*editorPrint, *print);
    if (!i_propCnd->savePrintParam())
        return;
    _quietInfo("IJ1_CND046_UPDATE_PRINT");
    _checkSpecialColorset();
    // The group answers by calling forceSetTarget and forceDisp on its settings tabs, this one
    // included.
    i_mdtrGrp->reportParamChanged();
}

void OrbClPropColorPanel::_processApplyActionPerformed(const QList<jobmodel::XmlEdit *> &jobs)
{
    // No job is passed, as these checks all concern the condition, which is the source here.
    if (!_checks({Check::ConditionRgb, Check::ConditionCmyk, Check::ConditionColorAdjust,
                  Check::ConditionReplace, Check::ConditionSpecial, Check::ConditionProfile,
                  Check::ConditionDeviceAdjust},
                 nullptr))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    if (!edit || !print || !editorPrint)
        return;
    // Both values must be read before _applyPrintParam overwrites the editor's print parameter;
    // otherwise the comparisons below would find no change.
    const QString profile = editorPrint->getDeviceProfileName();
    const int colorset = editorPrint->getSpecialColorset().value_or(0);
    _applyPrintParam(*print, *editorPrint);
    _quietInfo("IJ1_CND042_APPLY_PRINT");
    const bool profileChanged = profile != editorPrint->getDeviceProfileName();
    if (profileChanged)
        _editor().reportProfileChanged();
    _window()->showForwardReverseAnimation();
    for (jobmodel::XmlEdit *job : jobs)
        if (job)
            ConditionParamTransfer::copyColorSettings(*edit, *job, true);
    // The other jobs' adjustment names must fit the new profile or ink set too.
    const QList<jobmodel::XmlEdit *> all = _editor().getEditingAllEditParams();
    // When the given jobs are as many as all jobs, the loop above has already covered them. With 2
    // of 5 jobs given and the colour set going from 0 to 2, the names are replaced; with 5 of 5,
    // or with nothing changed, they are not.
    if ((profileChanged || colorset != editorPrint->getSpecialColorset().value_or(0)) &&
        jobs.size() != all.size())
        ConditionParamTransfer::replaceAdjustNames(all, *edit);
    _quietInfo("IJ1_CND041_APPLY_COLOR");
    _editor().refreshParamRelatedColleague(edit.get());
}

} // namespace kelp::conditionwindow
