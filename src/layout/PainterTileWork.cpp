#include "layout/PainterTileWork.h"

#include "layout/TileGridValues.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include "foundation/RectDouble.h"

#include <QtGui/QPainter>

namespace kelp::layout {

PainterTileWork::PainterTileWork(JobPtr job) : i_strctEditJob(std::move(job)) {}

void PainterTileWork::paint(const gui::StrategicCanvas &viewer, QPainter &g)
{
    if (!i_strctEditJob)
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    const foundation::RectDouble dot = viewer.convRectToDot(grid->oWork);
    g.save();
    XorPaint::setXorMode(g);
    g.setPen(XorPaint::xorColor(QColor(Qt::red), viewer.getBackground()));
    g.setBrush(Qt::NoBrush);
    // Moved one dot left and up, so the frame falls on the last dot inside the area.
    g.drawRect(QRect(static_cast<int>(dot.getX()) - 1, static_cast<int>(dot.getY()) - 1,
                     static_cast<int>(dot.getWidth()), static_cast<int>(dot.getHeight())));
    g.restore();
}

} // namespace kelp::layout
