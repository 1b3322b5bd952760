/*
 * Adds up the job's tile widths or heights from the work area's origin, converts each inner
 * boundary to a dot and draws the collected lines in one exclusive-or pass. Without a job or a
 * readable grid nothing is drawn.
 */
#include "layout/AbPainterTileDivision.h"

#include "layout/TileGridValues.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::layout {

void PainterTileDivisionScan::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob)
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    QList<QLine> lines;
    double x = grid->oWork.getX();
    for (int i = 0; i < grid->columns() - 1; ++i) {
        // Added before the skip, since a boundary depends on every width before it: origin 10 and
        // widths 100, 50, 70 put the lines at 110 and 160 mm.
        x += grid->oScan_l[i];
        if (i < i_iDrawStart)
            continue;
        const int dot = static_cast<int>(viewer.convDoubleXToDot(x)) - 1;
        lines.append(QLine(dot, 0, dot, viewer.getHeight() - 1));
    }
    XorPaint::drawXorLines(graphics, lines,
                           XorPaint::xorColor(COLOR_DIVISION(), viewer.getBackground()));
}

void PainterTileDivisionFeed::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob)
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid)
        return;
    QList<QLine> lines;
    double y = grid->oWork.getY();
    for (int i = 0; i < grid->rows() - 1; ++i) {
        y += grid->oFeed_l[i];
        if (i < i_iDrawStart)
            continue;
        // The indicator strips round their marks the same way; change both together or lines and
        // marks drift apart.
        const int dot = static_cast<int>(viewer.convDoubleYToDot(y)) - 1;
        lines.append(QLine(0, dot, viewer.getWidth() - 1, dot));
    }
    XorPaint::drawXorLines(graphics, lines,
                           XorPaint::xorColor(COLOR_DIVISION(), viewer.getBackground()));
}

} // namespace kelp::layout
