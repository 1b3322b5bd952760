// A tile grid for the layout preview tests: equal columns and rows over the whole job, every
// tile printed in row order and placed side by side in the layout.
#pragma once

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <optional>

namespace kelp::layout::layouttest {

inline void divideTiles(jobmodel::XmlEdit &e, double width, double height, int columns, int rows)
{
    QList<std::optional<double>> scan(jobmodel::XmlEdit::MAX_TILE_DIV);
    QList<std::optional<double>> feed(jobmodel::XmlEdit::MAX_TILE_DIV);
    for (int i = 0; i < columns; ++i)
        scan[i] = width / columns;
    for (int i = 0; i < rows; ++i)
        feed[i] = height / rows;
    QList<QPoint> tiles;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            tiles.append(QPoint(column, row));
    e.setTiling(true);
    e.setTileWorkSize(foundation::RectDouble(0.0, 0.0, width, height));
    e.setTileScanDivision(columns);
    e.setTileFeedDivision(rows);
    e.setTileScanPositions(scan);
    e.setTileFeedPositions(feed);
    e.setTilePrintTile(tiles);
}

// Each tile at its grid place plus a gap between tiles.
inline void placeTiles(jobmodel::PositionJob &position, const QList<QPoint> &tiles, double width,
                       double height, int columns, int rows, double gap,
                       foundation::PtDouble start)
{
    for (const QPoint &tile : tiles)
        position.addTile(tile, foundation::PtDouble(
                                   start.getX() + (tile.x() - 1) * (width / columns + gap),
                                   start.getY() + (tile.y() - 1) * (height / rows + gap)));
}

} // namespace kelp::layout::layouttest
