/*
 * Turns the colour tab's three buttons into calls of the subclass's handlers. An apply press
 * passes on the jobs the editor reports at that moment, so no selection is stored here; an update
 * press passes nothing, and the handler can fetch its job with _getUpdateJob(). The two print
 * helpers do the same copy, from source to target, and differ only in which side the caller passes
 * as the source.
 */
#include "conditionwindow/ui/AbPropColorPanel.h"

#include "conditionwindow/ui/ConditionEditorLink.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include <QtWidgets/QPushButton>

namespace kelp::conditionwindow {

AbPropColorPanel::AbPropColorPanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropAppliablePanel(group, key, tabPane, controler)
{
}

AbPropColorPanel::~AbPropColorPanel() = default;

void AbPropColorPanel::_createComponents()
{
    AbPropAppliablePanel::_createComponents();
    _createButton(BTN_APPLY_SELECTED);
    _createButton(BTN_APPLY_ALL);
    _createButton(BTN_UPDATE);
}

void AbPropColorPanel::_layoutComponents()
{
    _layoutButtons({getButton(BTN_APPLY_SELECTED), getButton(BTN_APPLY_ALL)},
                   getButton(BTN_UPDATE));
}

void AbPropColorPanel::_setApplyEnabled(bool appliable)
{
    getButton(BTN_APPLY_SELECTED)->setEnabled(appliable);
    getButton(BTN_APPLY_ALL)->setEnabled(appliable);
}

void AbPropColorPanel::_actionPerformed(const QString &key)
{
    if (key == BTN_APPLY_SELECTED)
        _processApplyActionPerformed(_editor().getEditingColorSelectedEditParams());
    else if (key == BTN_APPLY_ALL)
        _processApplyActionPerformed(_editor().getEditingAllEditParams());
    else if (key == BTN_UPDATE)
        _processUpdateActionPerformed();
}

void AbPropColorPanel::_updatePrintParam(const jobmodel::XmlPrint &source,
                                         jobmodel::XmlPrint &target)
{
    source.applyPrintParam(&target);
}

void AbPropColorPanel::_applyPrintParam(const jobmodel::XmlPrint &source,
                                        jobmodel::XmlPrint &target)
{
    source.applyPrintParam(&target);
}

// Null means that the advice has already been shown, so a caller only has to stop. It is also
// returned when the editor has no print document, even with jobs selected; after a non-null result
// that document exists as well.
jobmodel::XmlEdit *AbPropColorPanel::_getUpdateJob()
{
    const QList<jobmodel::XmlEdit *> jobs = _editor().getEditingColorSelectedEditParams();
    if (jobs.isEmpty() || !jobs.first() || !_editor().getEditingPrintParam()) {
        _advice("AJ0_CND032_NO_JOB_AT_COLOR");
        return nullptr;
    }
    return jobs.first();
}

} // namespace kelp::conditionwindow
