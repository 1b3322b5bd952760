/*
 * Moves print and colour settings together between the editor and the selected condition. Both
 * directions run the caller's checks first and change nothing if one fails. _update() reads one
 * job and the editor's print document and saves the condition's two documents; _apply() writes to
 * the editor's print document and to all its jobs, and saves nothing itself. The subclass chooses
 * the checks and the colorMethod flag, which goes unchanged to copyColorSettings().
 */
#include "conditionwindow/ui/AbPropPrintPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ui/DeviceAdjustInfoPanel.h"
#include "conditions/ui/DeviceProfileInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include <QtWidgets/QPushButton>

namespace kelp::conditionwindow {

AbPropPrintPanel::AbPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropAppliablePanel(group, key, tabPane, controler)
{
}

AbPropPrintPanel::~AbPropPrintPanel() = default;

// The order of the _addInfoPanel() calls is the order of the rows: device profile, print mode,
// device adjustment where the model has it, then whatever the method adds. _createPrintModePanel()
// must not return null.
void AbPropPrintPanel::_createComponents()
{
    AbPropAppliablePanel::_createComponents();
    _createButton(BTN_APPLY);
    _createButton(BTN_UPDATE);
    _addInfoPanel(std::make_unique<conditions::DeviceProfileInfoPanel>(
        QStringLiteral("pl___c201"), i_ctlrCnd->getPrinterNo(), i_propModel,
        i_mdtrGrp->getMethod()));
    _addInfoPanel(_createPrintModePanel());
    if (i_propModel && i_propModel->isDeviceAdjustable())
        _addInfoPanel(std::make_unique<conditions::DeviceAdjustInfoPanel>(
            QStringLiteral("pl___p400"), i_propModel));
    _createMethodPanels();
}

void AbPropPrintPanel::_layoutComponents()
{
    _layoutButtons({getButton(BTN_APPLY)}, getButton(BTN_UPDATE));
}

void AbPropPrintPanel::_setApplyEnabled(bool appliable)
{
    getButton(BTN_APPLY)->setEnabled(appliable);
}

void AbPropPrintPanel::_actionPerformed(const QString &key)
{
    if (key == BTN_APPLY)
        _processApplyActionPerformed();
    else if (key == BTN_UPDATE)
        _processUpdateActionPerformed();
}

void AbPropPrintPanel::_update(std::initializer_list<ConditionParamTransfer::Check> checks,
                               bool colorMethod)
{
    const QList<jobmodel::XmlEdit *> selected = _editor().getEditingColorSelectedEditParams();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    // The job is the first selected in the editor's colour tab; none: nothing changes.
    if (selected.isEmpty() || !selected.first() || !editorPrint) {
        _advice("AJ0_CND032_NO_JOB_AT_COLOR");
        return;
    }
    jobmodel::XmlEdit *job = selected.first();
    if (!_checks(checks, job))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    if (!edit || !print)
        return;
    _window()->showReverseForwardAnimation();
    editorPrint->applyPrintParam(print.get());
    if (!i_propCnd->savePrintParam())
        return;
    // Each message follows its own save, so the guidance pane tells which of the two documents was
    // stored. A failed save ends the update before the later steps.
    _quietInfo("IJ1_CND046_UPDATE_PRINT");
    ConditionParamTransfer::copyColorSettings(*job, *edit, colorMethod);
    if (!i_propCnd->saveEditParam())
        return;
    _quietInfo("IJ1_CND045_UPDATE_COLOR");
    // Reported once, after both documents are saved, so that the group does not react to a
    // condition with new print settings and old colour settings.
    i_mdtrGrp->reportParamChanged();
}

void AbPropPrintPanel::_apply(std::initializer_list<ConditionParamTransfer::Check> checks,
                              bool colorMethod)
{
    // No job is passed, as the values come from the condition; the checks see the editor's print
    // document and the condition's own.
    if (!_checks(checks, nullptr))
        return;
    std::shared_ptr<jobmodel::XmlEdit> edit = i_propCnd->getEditParam();
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    jobmodel::XmlPrint *editorPrint = _editor().getEditingPrintParam();
    if (!edit || !print || !editorPrint)
        return;
    _window()->showForwardReverseAnimation();
    // Copied before applyPrintParam() overwrites the editor's document, as the old name could not
    // be read afterwards. If it was "A" and the condition brings "B", the editor is told of the
    // change; if both are "A", it is not.
    const QString profile = editorPrint->getDeviceProfileName();
    print->applyPrintParam(editorPrint);
    _quietInfo("IJ1_CND042_APPLY_PRINT");
    if (profile != editorPrint->getDeviceProfileName())
        _editor().reportProfileChanged();
    // Always every job of the editor, whichever are selected.
    for (jobmodel::XmlEdit *job : _editor().getEditingAllEditParams())
        if (job)
            ConditionParamTransfer::copyColorSettings(*edit, *job, colorMethod);
    _quietInfo("IJ1_CND041_APPLY_COLOR");
    // Comes last, so that the refresh finds both the print document and the jobs with their new
    // values.
    _editor().refreshParamRelatedColleague(editorPrint);
}

} // namespace kelp::conditionwindow
