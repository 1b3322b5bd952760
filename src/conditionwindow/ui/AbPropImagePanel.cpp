/*
 * Copies basic image settings between the editor's jobs and the selected condition, in the
 * direction the pressed button gives. Update changes the condition's documents, saves them and
 * reports the change to the group; apply changes the editor's documents, leaves the condition as
 * it is, and has the editor rearrange and refresh. On vertical models scan centering is kept in
 * the area document and not in the job, so both directions handle it in a separate step.
 */
#include "conditionwindow/ui/AbPropImagePanel.h"

#include "conditionwindow/ConditionParamTransfer.h"
#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/ui/AbPropertyInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"

#include "settings/AbPropModel.h"

#include <QtWidgets/QPushButton>

namespace kelp::conditionwindow {

AbPropImagePanel::AbPropImagePanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropAppliablePanel(group, key, tabPane, controler)
{
}

AbPropImagePanel::~AbPropImagePanel() = default;

// The base call comes first because _addInfoPanel() needs the pane it makes. _createInfoPanel()
// must not return null, as the panel is used at once.
void AbPropImagePanel::_createComponents()
{
    AbPropAppliablePanel::_createComponents();
    _createButton(BTN_APPLY_SELECTED);
    _createButton(BTN_APPLY_ALL);
    _createButton(BTN_UPDATE);
    _addInfoPanel(_createInfoPanel());
}

void AbPropImagePanel::_layoutComponents()
{
    _layoutButtons({getButton(BTN_APPLY_SELECTED), getButton(BTN_APPLY_ALL)},
                   getButton(BTN_UPDATE));
}

void AbPropImagePanel::_setApplyEnabled(bool appliable)
{
    getButton(BTN_APPLY_SELECTED)->setEnabled(appliable);
    getButton(BTN_APPLY_ALL)->setEnabled(appliable);
}

void AbPropImagePanel::_actionPerformed(const QString &key)
{
    if (key == BTN_APPLY_SELECTED)
        _processApply(_editor().getEditingImageSelectedEditParams());
    else if (key == BTN_APPLY_ALL)
        _processApply(_editor().getEditingAllEditParams());
    else if (key == BTN_UPDATE)
        _processUpdate();
}

void AbPropImagePanel::_updateParam(const jobmodel::XmlEdit &job, jobmodel::XmlEdit &condition,
                                    const jobmodel::AbXmlArea *editorArea,
                                    jobmodel::AbXmlArea *conditionArea)
{
    job.applyBasics(condition);
    // The casts give null for a missing area document or one of another type; scan centering is
    // then left as it was and the basic settings are still copied.
    if (i_propModel && i_propModel->isVertical()) {
        auto *from = dynamic_cast<const jobmodel::XmlAreaV *>(editorArea);
        auto *to = dynamic_cast<jobmodel::XmlAreaV *>(conditionArea);
        if (from && to)
            to->setScanCentering(from->isScanCentering());
    }
}

bool AbPropImagePanel::_isAppliable(const QList<jobmodel::XmlEdit *> &)
{
    return true;
}

// Null entries in the list are skipped. The editor has one area document for all jobs, so each
// pass writes the same scan centering to it, and an empty list leaves it untouched.
void AbPropImagePanel::_applyParam(const QList<jobmodel::XmlEdit *> &jobs,
                                   const jobmodel::XmlEdit &condition,
                                   jobmodel::AbXmlArea *editorArea,
                                   const jobmodel::AbXmlArea *conditionArea)
{
    for (jobmodel::XmlEdit *job : jobs) {
        if (!job)
            continue;
        ConditionParamTransfer::applyImage(condition, *job);
        if (i_propModel && i_propModel->isVertical()) {
            auto *from = dynamic_cast<const jobmodel::XmlAreaV *>(conditionArea);
            auto *to = dynamic_cast<jobmodel::XmlAreaV *>(editorArea);
            if (from && to)
                to->setScanCentering(from->isScanCentering());
        }
    }
}

void AbPropImagePanel::_processUpdate()
{
    const QList<jobmodel::XmlEdit *> jobs = _editor().getEditingImageSelectedEditParams();
    // The condition can take its values from one job only, so no selection and a selection of two
    // are both refused with advice, before anything changes.
    if (jobs.size() != 1 || !jobs.first()) {
        _advice("AJ0_CND030_1JOB_AT_IMAGE");
        return;
    }
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::AbXmlArea> area = i_propCnd->getAreaParam();
    if (!edit)
        return;
    _window()->showReverseForwardAnimation();
    _updateParam(*jobs.first(), *edit, _editor().getEditingAreaParam(), area.get());
    // A failed save ends the update; the document saved first stays saved.
    if (!i_propCnd->saveEditParam())
        return;
    // A condition without an area document counts as fully saved after the edit document. The
    // report and the message below are reached only when each save that was needed has succeeded.
    if (area && !i_propCnd->saveAreaParam())
        return;
    i_mdtrGrp->reportParamChanged();
    _quietInfo("IJ1_CND044_UPDATE_IMAGE");
}

void AbPropImagePanel::_processApply(const QList<jobmodel::XmlEdit *> &jobs)
{
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::AbXmlArea> area = i_propCnd->getAreaParam();
    // _isAppliable() is asked before the first job is changed, so a refusal leaves all of them as
    // they were.
    if (!edit || !_isAppliable(jobs))
        return;
    _window()->showForwardReverseAnimation();
    _applyParam(jobs, *edit, _editor().getEditingAreaParam(), area.get());
    // The settings just applied can change the room a job takes, such as its rotation or scaling,
    // so the jobs are rearranged before the refresh.
    _editor().rearrangeJobs();
    _editor().refreshParamRelatedColleague(edit.get());
    _quietInfo("IJ1_CND040_APPLY_IMAGE");
}

} // namespace kelp::conditionwindow
