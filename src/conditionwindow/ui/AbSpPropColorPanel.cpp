/*
 * Carries colour settings between the condition and the editor's jobs for methods that match
 * colours with a separation-adjustment file. Update goes from one editor job into the condition's
 * edit and print documents and saves each in turn; apply goes from those two documents into the
 * editor's print document and then into the given jobs. Both run their checks and fetch all their
 * documents before changing anything, so a refused check or a missing document leaves both sides
 * as they were.
 */
#include "conditionwindow/ui/AbSpPropColorPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/ui/SpColorAdjustInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

namespace kelp::conditionwindow {

AbSpPropColorPanel::AbSpPropColorPanel(ConditionPropGroup *group, const QString &key,
                                       QTabWidget *tabPane,
                                       conditions::AbEditableConditionControler *controler)
    : AbPropColorPanel(group, key, tabPane, controler)
{
}

AbSpPropColorPanel::~AbSpPropColorPanel() = default;

void AbSpPropColorPanel::_createComponents()
{
    AbPropColorPanel::_createComponents();
    // Added after the base class has made its own panels, so the call order here decides the order
    // of addition.
    _addInfoPanel(std::make_unique<conditions::SpColorAdjustInfoPanel>(QStringLiteral("pl___p400"),
                                                                       i_propModel));
}

void AbSpPropColorPanel::_processUpdateActionPerformed()
{
    using Check = ConditionParamTransfer::Check;
    jobmodel::XmlEdit *job = _getUpdateJob();
    if (!job)
        return;
    // The job goes along for the job checks; apply lists condition checks alone and passes nullptr
    // instead.
    if (!_checks({Check::JobRgb, Check::JobCmyk, Check::JobSeparationAdjust, Check::EditorProfile,
                  Check::EditorDeviceAdjust},
                 job))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    if (!edit || !print || !editorPrint)
        return;
    _window()->showReverseForwardAnimation();
    ConditionParamTransfer::copyColorSettings(*job, *edit, false);
    // A failed save ends the update before the print document is touched, and the group hears of a
    // change only when both saves succeed.
    if (!i_propCnd->saveEditParam())
        return;
    _quietInfo("IJ1_CND045_UPDATE_COLOR");
    _updatePrintParam(*editorPrint, *print);
    if (!i_propCnd->savePrintParam())
        return;
    _quietInfo("IJ1_CND046_UPDATE_PRINT");
    i_mdtrGrp->reportParamChanged();
}

void AbSpPropColorPanel::_processApplyActionPerformed(const QList<jobmodel::XmlEdit *> &jobs)
{
    using Check = ConditionParamTransfer::Check;
    if (!_checks({Check::ConditionRgb, Check::ConditionCmyk, Check::ConditionSeparationAdjust,
                  Check::ConditionProfile, Check::ConditionDeviceAdjust},
                 nullptr))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    if (!edit || !print || !editorPrint)
        return;
    // Copied before the print document is overwritten, since the old name cannot be read
    // afterwards. Going from profile A to B reports a change; A to A reports none.
    const QString profile = editorPrint->getDeviceProfileName();
    _applyPrintParam(*print, *editorPrint);
    _quietInfo("IJ1_CND042_APPLY_PRINT");
    if (profile != editorPrint->getDeviceProfileName())
        _editor().reportProfileChanged();
    _window()->showForwardReverseAnimation();
    // Null entries are skipped; with an empty list the print settings are still applied.
    for (jobmodel::XmlEdit *job : jobs)
        if (job)
            ConditionParamTransfer::copyColorSettings(*edit, *job, false);
    _quietInfo("IJ1_CND041_APPLY_COLOR");
    _editor().refreshParamRelatedColleague(edit.get());
}

} // namespace kelp::conditionwindow
