/*
 * Edits the four edge lengths of one job through spinners inherited from the base panel. Setting a
 * target and showing it are separate steps: forceDisp() fills the spinners from the job's edit
 * parameters and enables them. In the other direction, the four side hooks lead to _updateEdge(),
 * which writes a changed length into those same parameters and then tells the mediator.
 */
#include "editor/ui/ImgEdgePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfClImgMediator.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::editor {

using jobmodel::XmlEdit;

ImgEdgePanel::ImgEdgePanel(ImageEditState *state, IfClImgMediator *mediator, QWidget *parent)
    : AbEdgePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state), i_mdtrImg(mediator)
{
    // The spinners must exist before forceDisp() uses them; with no job set yet, they start
    // without a value and disabled.
    _buildPanel();
    forceDisp();
}

ImgEdgePanel::~ImgEdgePanel() = default;

// A job without edit parameters is treated as no job, so a non-null i_strctEditJob is all the
// other methods check before dereferencing them. The display stays as it was until forceDisp().
void ImgEdgePanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void ImgEdgePanel::forceDisp()
{
    _disp();
    _setEnabled();
}

void ImgEdgePanel::_disp()
{
    // The listeners are stopped so that filling the spinners is not taken for user input. An unset
    // edge shows as 0, whereas no job passes no value at all.
    _stopListener();
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    EditSpinnerUtil::setLength(*i_spnTop, edit ? std::optional(edit->getEdgeTop().value_or(0.0)) : std::nullopt);
    EditSpinnerUtil::setLength(*i_spnBottom, edit ? std::optional(edit->getEdgeBottom().value_or(0.0)) : std::nullopt);
    EditSpinnerUtil::setLength(*i_spnLeft, edit ? std::optional(edit->getEdgeLeft().value_or(0.0)) : std::nullopt);
    EditSpinnerUtil::setLength(*i_spnRight, edit ? std::optional(edit->getEdgeRight().value_or(0.0)) : std::nullopt);
    _startListener();
}

void ImgEdgePanel::_setEnabled()
{
    const bool any = i_strctEditJob != nullptr;
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight})
        spinner->setEnabled(any);
}

void ImgEdgePanel::_updateEdgeTop()
{
    _updateEdge(Side::Top);
}

void ImgEdgePanel::_updateEdgeLeft()
{
    _updateEdge(Side::Left);
}

void ImgEdgePanel::_updateEdgeRight()
{
    _updateEdge(Side::Right);
}

void ImgEdgePanel::_updateEdgeBottom()
{
    _updateEdge(Side::Bottom);
}

void ImgEdgePanel::_updateEdge(Side side)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = side == Side::Top    ? *i_spnTop
                                           : side == Side::Left ? *i_spnLeft
                                           : side == Side::Right
                                               ? *i_spnRight
                                               : *i_spnBottom;
    const double stored = (side == Side::Top    ? edit.getEdgeTop()
                           : side == Side::Left ? edit.getEdgeLeft()
                           : side == Side::Right ? edit.getEdgeRight()
                                                 : edit.getEdgeBottom())
                              .value_or(0.0);
    // An unset edge counts as 0 here as it does in _disp(), so a spinner left at 0 neither writes
    // the edge nor reports a change.
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const double mm = spinner.getLength();
    switch (side) {
    case Side::Top:
        edit.setEdgeTop(mm);
        break;
    case Side::Left:
        edit.setEdgeLeft(mm);
        break;
    case Side::Right:
        edit.setEdgeRight(mm);
        break;
    case Side::Bottom:
        edit.setEdgeBottom(mm);
        break;
    }
    i_mdtrImg->reportChangeEdge();
}

} // namespace kelp::editor
