// The move frames of every job kind share one overlay figure; they are defined together.
#include "layout/ui/AbMotionPainter.h"

#include "layout/AbJobPainter.h"
#include "layout/AbSelectionPainter.h"
#include "layout/JobPainter.h"
#include "layout/JobPainterTile.h"

#include "gui/ui/StrategicViewer.h"

#include <QtGui/QPainter>

namespace kelp::layout {

AbMotionPainter::AbMotionPainter(std::shared_ptr<AbJobPainter> painter)
    : i_painterJob(std::move(painter))
{
}

AbMotionPainter::~AbMotionPainter() = default;

// Until a viewer is set, and again once the viewer is destroyed (the QPointer then reads null),
// the frame flags still change but nothing is shown.
void AbMotionPainter::setViewer(gui::StrategicViewer *viewer)
{
    i_oViewer = viewer;
}

void AbMotionPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_painterJob)
        return;
    // The figure follows the job's current place, taken in the conversions of this pass.
    if (i_bMoving) {
        i_rctMoveFrame = _getFrame(viewer);
        AbSelectionPainter::drawXorFrame(viewer, graphics, *i_rctMoveFrame, drawColorMove());
    }
    if (i_bScaling) {
        i_rctScaleFrame = _getFrame(viewer);
        AbSelectionPainter::drawXorFrame(viewer, graphics, *i_rctScaleFrame, drawColorSize());
    }
}

// Adds this painter at most once: a second entry would draw the same exclusive-or frame twice and
// the two would cancel out. shared_from_this needs a shared_ptr that already holds the object, so
// this must not run from a constructor.
void AbMotionPainter::_addToOverlay()
{
    if (!i_oViewer)
        return;
    const gui::StrategicCanvas::PainterPtr self = shared_from_this();
    if (!i_oViewer->getCanvas().getOverlayPainters().contains(self))
        i_oViewer->addOverlayPainter(self);
}

void AbMotionPainter::_show()
{
    _addToOverlay();
    if (i_oViewer)
        i_oViewer->repaintOverlay();
}

void AbMotionPainter::markMoveFrame()
{
    i_bMoving = true;
    _addToOverlay();
}

void AbMotionPainter::drawMoveFrame()
{
    i_bMoving = true;
    _show();
}

void AbMotionPainter::drawScaleFrame()
{
    i_bScaling = true;
    _show();
}

// Ends the move and the scale frame together. Without a viewer only the flags and rectangles are
// cleared.
void AbMotionPainter::clearDrawRect()
{
    i_bMoving = false;
    i_bScaling = false;
    i_rctMoveFrame.reset();
    i_rctScaleFrame.reset();
    if (i_oViewer)
        i_oViewer->removeOverlayPainter(shared_from_this());
}

// A painter of another class than JobPainter falls back to the rectangle the unit painters use.
QRectF JobMotionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    auto *job = dynamic_cast<JobPainter *>(i_painterJob.get());
    return job ? job->_getRect(viewer) : i_painterJob->getJobRect(true, viewer);
}

QRectF AbUnitMotionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    return i_painterJob->getJobRect(true, viewer);
}

// i_bMoving is left as it is, so during a drag the next paint frames the new tile. Until then
// getMoveFrame returns none instead of the previous tile's rectangle.
void TileMotionPainter::setSelectionTileNumber(const std::optional<QPoint> &tile)
{
    i_ptTile = tile;
    i_rctMoveFrame.reset();
}

QRectF TileMotionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    auto *tiles = dynamic_cast<JobPainterTile *>(i_painterJob.get());
    return tiles ? tiles->getJobRect(viewer, i_ptTile) : QRectF();
}

} // namespace kelp::layout
