/*
 * Moves the selected jobs together by the distance typed for the first of them. A typed value
 * reaches _updateMove() through the scan or feed handler, is turned into a shift against the first
 * job's stored offset, is narrowed until it suits the whole selection and is then added to each
 * job. forceDisp() loads the spinners in the other direction, with the listeners stopped. The
 * offset limits are kept in this class as well as in the base class, because _updateMove() tests
 * jobs that no spinner shows.
 */
#include "editor/ui/BasicMovePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfBasicMediator.h"
#include "editor/ImageEditState.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/values/PtDouble.h"

namespace kelp::editor {

using foundation::PtDouble;

namespace {

// A job without a position, or a position without an offset, counts as lying at 0, 0.
PtDouble moveOffsetOf(const EditJobStructure &job)
{
    const auto position = job.getPositionJob();
    return position ? position->getOffset().value_or(PtDouble(0.0, 0.0)) : PtDouble(0.0, 0.0);
}

} // namespace

BasicMovePanel::BasicMovePanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent)
    : AbMovePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state), i_mdtrBasic(mediator)
{
    _buildPanel();
    // The limits start as the spinners' own ranges, so they can be read only after _buildPanel().
    // They hold until a forceSet call replaces them.
    i_dMoveScanMin = i_spnScan->getMinimum();
    i_dMoveScanMax = i_spnScan->getMaximum();
    i_dMoveFeedMin = i_spnFeed->getMinimum();
    i_dMoveFeedMax = i_spnFeed->getMaximum();
    forceDisp();
}

BasicMovePanel::~BasicMovePanel() = default;

void BasicMovePanel::forceSetTarget(const JobList &jobs)
{
    i_strctEditJob_l.clear();
    for (const auto &job : jobs) {
        // _updateMove() writes through getPositionJob() unchecked, so a job without a position
        // must not enter the list.
        if (job && job->getPositionJob())
            i_strctEditJob_l.append(job);
    }
}

void BasicMovePanel::forceSetMoveScanLimit(double min, double max)
{
    AbMovePanel::forceSetMoveScanLimit(min, max);
    i_dMoveScanMin = min;
    i_dMoveScanMax = max;
}

void BasicMovePanel::forceSetMoveFeedLimit(double min, double max)
{
    AbMovePanel::forceSetMoveFeedLimit(min, max);
    i_dMoveFeedMin = min;
    i_dMoveFeedMax = max;
}

void BasicMovePanel::forceDisp()
{
    _stopListener();
    if (!i_strctEditJob_l.isEmpty()) {
        const PtDouble offset = moveOffsetOf(*i_strctEditJob_l.first());
        i_spnScan->setLength(offset.getX());
        i_spnFeed->setLength(offset.getY());
    } else {
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
    }
    _startListener();
    _setEnabled();
}

void BasicMovePanel::_setEnabled()
{
    const bool any = !i_strctEditJob_l.isEmpty();
    const jobmodel::XmlEdit *edit = any ? i_strctEditJob_l.first()->getEditParam() : nullptr;
    // Scan centring and the seal panel type lock only the scan offset; the feed offset stays open
    // whenever a job is selected.
    const bool centred = i_staImageEdit && i_staImageEdit->i_bScanCentering;
    const bool seal = edit && edit->getPanelType().value_or(0) == jobmodel::XmlEdit::IDX_PANEL_SEAL;
    i_spnFeed->setEnabled(any);
    i_spnScan->setEnabled(any && !centred && !seal);
}

void BasicMovePanel::_updateMoveScan()
{
    _updateMove(true);
}

void BasicMovePanel::_updateMoveFeed()
{
    _updateMove(false);
}

void BasicMovePanel::_updateMove(bool scan)
{
    if (i_strctEditJob_l.isEmpty())
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const PtDouble first = moveOffsetOf(*i_strctEditJob_l.first());
    const double o0 = scan ? first.getX() : first.getY();
    if (EditSpinnerUtil::showsLength(spinner, o0))
        return;
    const double typed = spinner.getLength();
    const double min = scan ? i_dMoveScanMin : i_dMoveFeedMin;
    const double max = scan ? i_dMoveScanMax : i_dMoveFeedMax;
    double shift = typed - o0;
    // With offsets 10 and 50, a maximum of 60 and 30 typed, the shift starts at 20; the second job
    // would reach 70, so it shrinks to 10 and the jobs end at 20 and 60.
    for (const auto &job : i_strctEditJob_l) {
        const PtDouble offset = moveOffsetOf(*job);
        const double at = scan ? offset.getX() : offset.getY();
        if (at + shift < min)
            shift = min - at;
        if (at + shift > max)
            shift = max - at;
    }
    // A narrowed shift is put back into the field, 20 in place of 30 in that case, with the
    // listener stopped so that the correction does not start another edit.
    if (typed - o0 != shift) {
        spinner.stopListener();
        spinner.setLength(o0 + shift);
        spinner.startListener();
    }
    if (shift == 0.0)
        return;
    for (const auto &job : i_strctEditJob_l) {
        PtDouble offset = moveOffsetOf(*job);
        if (scan)
            offset.setX(offset.getX() + shift);
        else
            offset.setY(offset.getY() + shift);
        job->getPositionJob()->setOffset(offset);
    }
    i_mdtrBasic->reportChangeMove();
}

} // namespace kelp::editor
