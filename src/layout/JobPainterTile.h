// The painter of a tiled job in a tile layout preview: each print tile with its part of the
// image (turned by the tile's own rotation), overlap lines, cut line, extension band and its
// number. Tile data that does not fit the grid (counts above 30, tiles outside the grid) draws
// and hits nothing. Shared; GUI thread.
#pragma once

#include "layout/AbJobPainter.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

namespace kelp::layout {

class JobAffineMoveTile;

class JobPainterTile final : public AbJobPainter {
public:
    static constexpr const char *FONT_NAME_SEL = "Courier";
    static constexpr int FONT_PT_SEL = 18;

    JobPainterTile(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job);

    SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) override;
    // Tests only that tile.
    SearchResult searchPoint(const QPoint &tile, const QPointF &point,
                             const gui::StrategicCanvas &viewer);
    // The union of all print tiles (whole or not).
    QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) override;
    // That tile's rectangle; none: the union of all print tiles.
    QRectF getJobRect(const gui::StrategicCanvas &viewer, const std::optional<QPoint> &tile);
    QRectF _getRect(const QPoint &tile, const gui::StrategicCanvas &viewer);
    QTransform _createAffine(const QPoint &tile, const gui::StrategicCanvas &viewer);

    // The print tiles that lie inside the job's tile grid, in print order.
    QList<QPoint> getValidPrintTiles() const;

protected:
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    JobAffineMoveTile &_move() const;
    int _tileRotation(const QPoint &tile) const;
    void _drawPrintTileNo(QPainter &graphics, int number, const QRectF &rect, int rotation) const;
};

} // namespace kelp::layout
