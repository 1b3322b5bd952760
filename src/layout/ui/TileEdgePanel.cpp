/*
 * Shows the four tile edge lengths of a job's edit parameters in spinners and writes a changed one
 * back. forceSetTarget only keeps the job, so forceDisp has to follow before the spinners show it.
 * The four per-side hooks all lead to _updateEdge, which compares the spinner with the stored
 * edge, stores a new length and then reports to the mediator.
 */
#include "layout/ui/TileEdgePanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::layout {

using editor::EditSpinnerUtil;
using jobmodel::XmlEdit;

TileEdgePanel::TileEdgePanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : editor::AbEdgePanel(key, parent), i_mdtrTile(mediator)
{
    // forceDisp dereferences the four spinners, so it comes after the build; with no job set yet
    // it leaves them disabled.
    _buildPanel();
    forceDisp();
}

TileEdgePanel::~TileEdgePanel() = default;

void TileEdgePanel::forceSetTarget(const JobPtr &job)
{
    // A job without edit parameters is kept as null, because _updateEdge checks only the job
    // pointer before it dereferences getEditParam().
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TileEdgePanel::forceDisp()
{
    // Listening is suspended while the spinners are filled, so that showing stored values is not
    // taken for an edit.
    _stopListener();
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    const auto show = [](gui::AbLengthSpinnerExPanel &spinner, const XmlEdit *e, auto getter) {
        // An edge missing from the parameters is shown as 0, while a missing job passes no length
        // at all.
        EditSpinnerUtil::setLength(spinner, e ? std::optional((e->*getter)().value_or(0.0)) : std::nullopt);
    };
    show(*i_spnTop, edit, &XmlEdit::getTileEdgeTop);
    show(*i_spnBottom, edit, &XmlEdit::getTileEdgeBottom);
    show(*i_spnLeft, edit, &XmlEdit::getTileEdgeLeft);
    show(*i_spnRight, edit, &XmlEdit::getTileEdgeRight);
    _startListener();
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight})
        spinner->setEnabled(edit != nullptr);
}

void TileEdgePanel::_updateEdgeTop()
{
    _updateEdge(Side::Top);
}

void TileEdgePanel::_updateEdgeLeft()
{
    _updateEdge(Side::Left);
}

void TileEdgePanel::_updateEdgeRight()
{
    _updateEdge(Side::Right);
}

void TileEdgePanel::_updateEdgeBottom()
{
    _updateEdge(Side::Bottom);
}

void TileEdgePanel::_updateEdge(Side side)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel *spinner = nullptr;
    double stored = 0.0;
    switch (side) {
    case Side::Top: spinner = i_spnTop; stored = edit.getTileEdgeTop().value_or(0.0); break;
    case Side::Left: spinner = i_spnLeft; stored = edit.getTileEdgeLeft().value_or(0.0); break;
    case Side::Right: spinner = i_spnRight; stored = edit.getTileEdgeRight().value_or(0.0); break;
    case Side::Bottom: spinner = i_spnBottom; stored = edit.getTileEdgeBottom().value_or(0.0); break;
    }
    // Nothing is written or reported when the spinner already shows the stored length. An unset
    // edge counts as 0.0, so a spinner at 0 leaves it unset.
    if (EditSpinnerUtil::showsLength(*spinner, stored))
        return;
    const double length = spinner->getLength();
    switch (side) {
    case Side::Top: edit.setTileEdgeTop(length); break;
    case Side::Left: edit.setTileEdgeLeft(length); break;
    case Side::Right: edit.setTileEdgeRight(length); break;
    case Side::Bottom: edit.setTileEdgeBottom(length); break;
    }
    // Reported after the setter has run, so the mediator finds the new edge in the job.
    i_mdtrTile->reportChangeEdge();
}

} // namespace kelp::layout
