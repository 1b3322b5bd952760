/*
 * Numbers the cells of a job's tile grid over the preview, once drawing has been switched on. Each
 * paint reads the grid, the print order and the tile list afresh from the job, so no numbers are
 * cached. For every cell it asks tileNumber(), which depends only on its arguments, then converts
 * the cell from millimetres to dots and hands both to _drawSelectionNo(). That method measures
 * with the font paint() has already set on the painter, so the font must be set first.
 */
#include "layout/PainterTileSelNo.h"

#include "layout/TileGridValues.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace kelp::layout {

using jobmodel::XmlEdit;

PainterTileSelNo::PainterTileSelNo(JobPtr job) : i_strctEditJob(std::move(job)) {}

std::optional<int> PainterTileSelNo::tileNumber(int order, int column, int row, int columns,
                                                int rows, const QList<QPoint> &printTiles)
{
    // In a grid of 3 columns and 2 rows, the cell at column 0, row 1 is number 4, 6, 1 and 3 in
    // the four fixed orders, from top to bottom. Column and row are not checked against the grid
    // here; paint() passes only cells inside it.
    switch (order) {
    case XmlEdit::IDX_TILE_PRINT_RB_LT:
        return row * columns + column + 1;
    case XmlEdit::IDX_TILE_PRINT_LB_RT:
        return row * columns + (columns - 1 - column) + 1;
    case XmlEdit::IDX_TILE_PRINT_RT_LB:
        return (rows - 1 - row) * columns + column + 1;
    case XmlEdit::IDX_TILE_PRINT_LT_RB:
        return (rows - 1 - row) * columns + (columns - 1 - column) + 1;
    case XmlEdit::IDX_TILE_PRINT_SPECIFY: {
        // The list holds 1-based tiles. With (2, 1), (1, 1) in it, cell (0, 0) is number 2; a tile
        // listed twice gets its first place.
        const qsizetype index = printTiles.indexOf(QPoint(column + 1, row + 1));
        if (index < 0)
            return std::nullopt;
        return static_cast<int>(index) + 1;
    }
    default:
        return std::nullopt;
    }
}

void PainterTileSelNo::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_bDrawing || !i_strctEditJob)
        return;
    const XmlEdit *edit = i_strctEditJob->getEditParam();
    const auto grid = TileGridValues::read(edit);
    if (!grid)
        return;
    // A missing order counts as right-bottom to left-top; a missing list is taken as empty, so the
    // specified order then numbers no cell.
    const int order = edit->getTilePrintOrder().value_or(XmlEdit::IDX_TILE_PRINT_RB_LT);
    const QList<QPoint> printTiles = edit->getTilePrintTile().value_or(QList<QPoint>());
    graphics.save();
    XorPaint::setPaintMode(graphics);
    graphics.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QString::fromLatin1(FONT_SEL_NAME));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(FONT_SEL_POINT);
    graphics.setFont(font);
    for (int column = 0; column < grid->columns(); ++column) {
        for (int row = 0; row < grid->rows(); ++row) {
            const auto number =
                tileNumber(order, column, row, grid->columns(), grid->rows(), printTiles);
            if (!number)
                continue;
            // Cells can differ in size, so each takes its own width and length and an offset from
            // the work area's origin.
            const foundation::RectDouble cellMm(grid->oWork.getX() + grid->scanUpTo(column),
                                                grid->oWork.getY() + grid->feedUpTo(row),
                                                grid->oScan_l[column], grid->oFeed_l[row]);
            const foundation::RectDouble dot = viewer.convRectToDot(cellMm);
            const QRect cell(static_cast<int>(dot.getX()) - 1, static_cast<int>(dot.getY()) - 1,
                             static_cast<int>(dot.getWidth()), static_cast<int>(dot.getHeight()));
            _drawSelectionNo(graphics, QString::number(*number), cell);
        }
    }
    graphics.restore();
}

void PainterTileSelNo::_drawSelectionNo(QPainter &graphics, const QString &text,
                                        const QRect &cell) const
{
    const QFontMetrics metrics(graphics.font());
    const int width = metrics.horizontalAdvance(text);
    const int base = metrics.ascent() + metrics.descent();
    // The outline of a rectangle covers one dot more than its width and height, so a box of width
    // + 2 by base + 3 needs these minimums. A text 20 wide and 18 high needs a cell of at least 23
    // x 22 dots.
    if (cell.width() < width + 3 || cell.height() < base + 4)
        return;
    const QRect box(cell.x() + (cell.width() - (width + 2)) / 2,
                    cell.y() + (cell.height() - (base + 3)) / 2, width + 2, base + 3);
    graphics.fillRect(box, Qt::white);
    graphics.setPen(Qt::black);
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(box);
    // The text starts one dot inside the box, and its baseline lies one ascent further down, which
    // keeps it clear of the border.
    graphics.drawText(box.x() + 1, box.y() + 1 + metrics.ascent(), text);
}

} // namespace kelp::layout
