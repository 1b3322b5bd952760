#include "layout/PainterTileWork.h"

#include "layout/TileGridValues.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include "foundation/values/RectDouble.h"

#include <QtGui/QPainter>

namespace kelp::layout {

PainterTileWork::PainterTileWork(JobPtr job) : i_strctEditJob(std::move(job)) {}

void PainterTileWork::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob)
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    const foundation::RectDouble dot = viewer.convRectToDot(grid->oWork);
    // Moved one dot left and up, so the frame falls on the last dot inside the area. Its four
    // sides meet without covering a corner twice, which exclusive-or would take away again.
    const int x = static_cast<int>(dot.getX()) - 1;
    const int y = static_cast<int>(dot.getY()) - 1;
    const int w = static_cast<int>(dot.getWidth());
    const int h = static_cast<int>(dot.getHeight());
    QList<QLine> sides{QLine(x, y, x + w, y)};
    if (h > 0)
        sides.append(QLine(x, y + h, x + w, y + h));
    if (h > 1) {
        sides.append(QLine(x, y + 1, x, y + h - 1));
        if (w > 0)
            sides.append(QLine(x + w, y + 1, x + w, y + h - 1));
    }
    XorPaint::drawXorLines(graphics, sides,
                           XorPaint::xorColor(QColor(Qt::red), viewer.getBackground()));
}

} // namespace kelp::layout
