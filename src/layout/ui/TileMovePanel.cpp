/*
 * Shows the scan and feed offsets of one placed tile in two length spinners and writes edits back
 * to that tile. The owner sets the job, tile number and centring flag first and then calls
 * forceDisp, since the setters do not draw. An edit runs through _updateMove, which changes one
 * coordinate of the tile's offset and then tells the mediator.
 */
#include "layout/ui/TileMovePanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"

#include "foundation/values/PtDouble.h"

namespace kelp::layout {

using editor::EditSpinnerUtil;
using foundation::PtDouble;

TileMovePanel::TileMovePanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : editor::AbMovePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    forceDisp();
}

TileMovePanel::~TileMovePanel() = default;

void TileMovePanel::forceSetTarget(const JobPtr &job)
{
    i_strctEditJob = job;
}

void TileMovePanel::forceSetSelectedTile(const std::optional<QPoint> &tileNumber)
{
    i_ptTile = tileNumber;
}

void TileMovePanel::forceSetScanCentering(bool centering)
{
    i_bScanCentering = centering;
}

std::shared_ptr<jobmodel::PositionTile> TileMovePanel::getBoundTile() const
{
    if (!i_strctEditJob || !i_ptTile)
        return nullptr;
    const std::shared_ptr<jobmodel::PositionJob> position = i_strctEditJob->getPositionJob();
    return position ? position->getPosition(*i_ptTile) : nullptr;
}

void TileMovePanel::forceDisp()
{
    // Filling the spinners with their listeners running could be taken for user edits and come
    // back into _updateMove.
    _stopListener();
    const std::shared_ptr<jobmodel::PositionTile> tile = getBoundTile();
    if (tile) {
        const PtDouble offset = tile->getOffset().value_or(PtDouble(0.0, 0.0));
        i_spnScan->setLength(offset.getX());
        i_spnFeed->setLength(offset.getY());
    } else {
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
    }
    _startListener();
    _setEnabled();
}

void TileMovePanel::_setEnabled()
{
    const bool bound = getBoundTile() != nullptr;
    i_spnFeed->setEnabled(bound);
    // Centring locks scan alone; feed stays open whenever a tile is bound.
    i_spnScan->setEnabled(bound && !i_bScanCentering);
}

void TileMovePanel::_updateMoveScan()
{
    _updateMove(true);
}

void TileMovePanel::_updateMoveFeed()
{
    _updateMove(false);
}

void TileMovePanel::_updateMove(bool scan)
{
    const std::shared_ptr<jobmodel::PositionTile> tile = getBoundTile();
    if (!tile)
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    PtDouble offset = tile->getOffset().value_or(PtDouble(0.0, 0.0));
    // A spinner that already shows the stored offset, say 12.5 for 12.5, ends here, so nothing is
    // stored or reported. A tile without an offset compares as 0.
    if (EditSpinnerUtil::showsLength(spinner, scan ? offset.getX() : offset.getY()))
        return;
    const double length = spinner.getLength();
    if (scan)
        offset.setX(length);
    else
        offset.setY(length);
    tile->setOffset(offset);
    i_mdtrTile->reportChangeTileMove();
}

} // namespace kelp::layout
