/*
 * Copies the name of a print-area preset between the area document open in the editor and the one
 * kept by the condition. Apply goes from condition to editor and leaves the condition alone;
 * Update goes from editor to condition and then saves it. Both fetch the two documents afresh at
 * the button press and check the preset on the source side before writing to the other.
 */
#include "conditionwindow/ui/PropAreaPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/ui/PrintAreaInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"

#include <QtWidgets/QPushButton>

namespace kelp::conditionwindow {

PropAreaPanel::PropAreaPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                             conditions::AbEditableConditionControler *controler)
    : AbPropAppliablePanel(group, key, tabPane, controler)
{
    // During the base constructor virtual calls would not reach this class's overrides, so the
    // build starts here.
    _build();
}

PropAreaPanel::~PropAreaPanel() = default;

void PropAreaPanel::_createComponents()
{
    AbPropAppliablePanel::_createComponents();
    _createButton(BTN_APPLY);
    _createButton(BTN_UPDATE);
    _addInfoPanel(
        std::make_unique<conditions::PrintAreaInfoPanel>(QStringLiteral("pl___p500"), i_propModel));
}

void PropAreaPanel::_layoutComponents()
{
    _layoutButtons({getButton(BTN_APPLY)}, getButton(BTN_UPDATE));
}

void PropAreaPanel::_setApplyEnabled(bool appliable)
{
    getButton(BTN_APPLY)->setEnabled(appliable);
}

void PropAreaPanel::_actionPerformed(const QString &key)
{
    if (key == BTN_APPLY)
        _processApplyActionPerformed();
    else if (key == BTN_UPDATE)
        _processUpdateActionPerformed();
}

void PropAreaPanel::_updateParam(const jobmodel::XmlAreaF &editorArea,
                                 jobmodel::XmlAreaF &conditionArea)
{
    conditionArea.setPrintAreaName(editorArea.getPrintAreaName());
}

void PropAreaPanel::_applyParam(jobmodel::XmlAreaF &editorArea,
                                const jobmodel::XmlAreaF &conditionArea)
{
    editorArea.setPrintAreaName(conditionArea.getPrintAreaName());
}

void PropAreaPanel::_processUpdateActionPerformed()
{
    auto *editorArea = dynamic_cast<jobmodel::XmlAreaF *>(_editor().getEditingAreaParam());
    auto conditionArea = std::dynamic_pointer_cast<jobmodel::XmlAreaF>(i_propCnd->getAreaParam());
    // The casts give null for a missing document and for one of another area type; both cases end
    // here without a message.
    if (!editorArea || !conditionArea)
        return;
    if (!editorArea->isExistPrintAreaFile()) {
        _warning("EJ1_EDT017_NO_ADJ_AREA", {editorArea->getPrintAreaName()});
        return;
    }
    _window()->showReverseForwardAnimation();
    _updateParam(*editorArea, *conditionArea);
    // The group is told of the change, and success is reported, only after the save has succeeded.
    if (!i_propCnd->saveAreaParam())
        return;
    i_mdtrGrp->reportParamChanged();
    _quietInfo("IJ1_CND047_UPDATE_AREA");
}

void PropAreaPanel::_processApplyActionPerformed()
{
    auto *editorArea = dynamic_cast<jobmodel::XmlAreaF *>(_editor().getEditingAreaParam());
    auto conditionArea = std::dynamic_pointer_cast<jobmodel::XmlAreaF>(i_propCnd->getAreaParam());
    if (!editorArea || !conditionArea)
        return;
    // Here the condition is the source, so it is its preset that must exist; the editor's present
    // name does not matter because it is about to be replaced.
    if (!conditionArea->isExistPrintAreaFile()) {
        _warning("EJ2_JOB412_NO_ADJ_AREA", {conditionArea->getPrintAreaName(), _getName()});
        return;
    }
    _window()->showForwardReverseAnimation();
    _applyParam(*editorArea, *conditionArea);
    // The name was set directly in the editor's document, so the colleagues that depend on that
    // document are refreshed afterwards.
    _editor().refreshParamRelatedColleague(editorArea);
    _quietInfo("IJ1_CND043_APPLY_AREA");
}

} // namespace kelp::conditionwindow
