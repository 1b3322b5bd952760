// The selection frames of every job kind share one drawing; they are defined together.
#include "layout/AbSelectionPainter.h"

#include "layout/AbJobPainter.h"
#include "layout/JobPainter.h"
#include "layout/JobPainterTile.h"
#include "layout/XorPaint.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::layout {

// Paints a selection frame in two steps: paint() asks the subclass's _getFrame() for a rectangle,
// then drawXorFrame() draws it dashed. The rectangle comes from the job painter anew at each paint
// and is not cached, so the frame follows the job. The job painter is held by shared ownership,
// and _getFrame() relies on paint() having ruled out null.
AbSelectionPainter::AbSelectionPainter(std::shared_ptr<AbJobPainter> painter)
    : i_painterJob(std::move(painter))
{
}

void AbSelectionPainter::drawXorFrame(const gui::StrategicCanvas &viewer, QPainter &graphics,
                                      const QRectF &rect, const QColor &color)
{
    // The mode is not restored on return, so a painter that runs later has to set its own.
    XorPaint::setXorMode(graphics);
    // 2 dots wide, 10 dots drawn and 10 left out.
    XorPaint::drawDashedRect(graphics, rect, XorPaint::xorColor(color, viewer.getBackground()), 2,
                             10.0, 0.0);
}

void AbSelectionPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_bEnabled || !i_painterJob)
        return;
    drawXorFrame(viewer, graphics, _getFrame(viewer), drawColorSelection());
}

JobSelectionPainter::JobSelectionPainter(std::shared_ptr<AbJobPainter> painter)
    : AbSelectionPainter(std::move(painter))
{
}

QRectF JobSelectionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    // A painter of another kind falls back to getJobRect() with the whole-selection state off.
    auto *job = dynamic_cast<JobPainter *>(i_painterJob.get());
    return job ? job->_getRect(viewer) : i_painterJob->getJobRect(false, viewer);
}

QRectF AbUnitSelectionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    return i_painterJob->getJobRect(i_bSelectionState, viewer);
}

TileSelectionPainter::TileSelectionPainter(std::shared_ptr<AbJobPainter> painter)
    : AbSelectionPainter(std::move(painter))
{
}

QRectF TileSelectionPainter::_getFrame(const gui::StrategicCanvas &viewer)
{
    auto *tiles = dynamic_cast<JobPainterTile *>(i_painterJob.get());
    return tiles ? tiles->getJobRect(viewer, i_ptTile) : QRectF();
}

} // namespace kelp::layout
