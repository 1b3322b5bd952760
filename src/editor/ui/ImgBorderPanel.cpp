/*
 * Shows one check box for the cut line of the selected jobs and writes the user's choice back to
 * them. forceSetTarget() only stores the jobs, so forceDisp() must follow to refresh the box. A
 * user's click arrives through update(), changes the jobs' edit parameters and is then reported to
 * the mediator.
 */
#include "editor/ui/ImgBorderPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfClImgMediator.h"
#include "editor/ImageEditState.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::editor {

ImgBorderPanel::ImgBorderPanel(ImageEditState *state, IfClImgMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrImg(mediator)
{
    // Building comes first because forceDisp() dereferences the check box; with no jobs yet it
    // shows unticked and disabled.
    _buildPanel();
    forceDisp();
}

ImgBorderPanel::~ImgBorderPanel() = default;

void ImgBorderPanel::_createComponents()
{
    i_chkCutline =
        gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_CUTLINE), this);
    i_mprCmp.addComponent(i_chkCutline);
}

void ImgBorderPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_chkCutline, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

void ImgBorderPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr || source->objectName() != QLatin1String(CHK_CUTLINE))
        return;
    try {
        _updateCutline();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void ImgBorderPanel::forceSetTarget(const JobList &jobs)
{
    // Jobs without edit parameters are dropped here, which lets the other methods dereference
    // getEditParam() unchecked.
    i_strctEditJob_l.clear();
    for (const auto &job : jobs) {
        if (job && job->getEditParam())
            i_strctEditJob_l.append(job);
    }
}

void ImgBorderPanel::forceDisp()
{
    // With the listener running, setChecked() could come back as a user edit and copy the first
    // job's value to the whole selection.
    i_chkCutline->stopListener();
    i_chkCutline->setChecked(
        !i_strctEditJob_l.isEmpty() &&
        i_strctEditJob_l.first()->getEditParam()->getPrintCutline().value_or(false));
    i_chkCutline->startListener();
    _setEnabled();
}

void ImgBorderPanel::_setEnabled()
{
    const bool panel = i_staImageEdit && i_staImageEdit->i_iEditMode == ImageEditState::EDIT_PANEL;
    i_chkCutline->setEnabled(!i_strctEditJob_l.isEmpty() && !panel);
}

void ImgBorderPanel::_updateCutline()
{
    const bool flag = i_chkCutline->isChecked();
    bool changed = false;
    for (const auto &job : i_strctEditJob_l) {
        jobmodel::XmlEdit &edit = *job->getEditParam();
        // An unset value counts as off: unticking with jobs on, off and unset writes only the
        // first, and one report follows.
        if (edit.getPrintCutline().value_or(false) == flag)
            continue;
        edit.setPrintCutline(flag);
        changed = true;
    }
    if (changed)
        i_mdtrImg->reportChangeCutLine();
}

} // namespace kelp::editor
