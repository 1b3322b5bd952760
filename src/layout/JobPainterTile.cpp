/*
 * Draws the print tiles of a tiled job, each with its part of the image, overlap lines, cut line,
 * extension and number, and finds the tile under a point. Drawing, searching and the common frame
 * take their tiles from one filtered list. _getRect sets the shared transform to a tile, and
 * positions read afterwards belong to that tile, so it has to run first for each one. Results are
 * in drawing coordinates.
 */
#include "layout/JobPainterTile.h"

#include "layout/JobAffineMoveTile.h"
#include "layout/JobDrawer.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/RectDouble.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace kelp::layout {

using editor::JobSizeCalc;
using foundation::DimDouble;
using foundation::PtDouble;

// The move transform is made here and handed to _init; the unchecked cast in _move relies on its
// being this type.
JobPainterTile::JobPainterTile(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                               JobPtr job)
    : AbJobPainter(print, area, job)
{
    _init(std::make_unique<JobAffineMoveTile>(job, area));
}

JobAffineMoveTile &JobPainterTile::_move() const
{
    return static_cast<JobAffineMoveTile &>(*i_afnMove);
}

QList<QPoint> JobPainterTile::getValidPrintTiles() const
{
    QList<QPoint> tiles;
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return tiles;
    const int columns = edit->queryTileScanDivision();
    const int rows = edit->queryTileFeedDivision();
    // Counts come from the job folder: a grid beyond the limit is not drawn at all.
    if (columns < 1 || rows < 1 || columns > jobmodel::XmlEdit::MAX_TILE_DIV ||
        rows > jobmodel::XmlEdit::MAX_TILE_DIV)
        return tiles;
    // Keeps the order of the job's list and drops tiles outside the grid: with 3 columns and 2
    // rows, (3, 2) stays and (4, 1) goes.
    for (const QPoint &tile : edit->getTilePrintTile().value_or(QList<QPoint>())) {
        if (tile.x() >= 1 && tile.x() <= columns && tile.y() >= 1 && tile.y() <= rows)
            tiles.append(tile);
    }
    return tiles;
}

// Needs a job with an edit and a tile counted from 1. The array is held by column, then row, both
// from 0: tile (2, 3) reads column 1, cell 2. A column or cell without a value also means no
// rotation.
int JobPainterTile::_tileRotation(const QPoint &tile) const
{
    const jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam();
    // The rotation array may be smaller than the grid; a missing cell is no rotation.
    const auto rotates = edit->getTileRotates();
    if (!rotates || tile.x() - 1 >= rotates->size())
        return 0;
    const auto &column = (*rotates)[tile.x() - 1];
    if (!column || tile.y() - 1 >= column->size())
        return 0;
    return (*column)[tile.y() - 1].value_or(0);
}

// Rotation, image size and tile number all stay from the tile before, so all three are set before
// the position is read. The rectangle has the tile's own size, while the transform gets that of
// its image.
QRectF JobPainterTile::_getRect(const QPoint &tile, const gui::StrategicCanvas &viewer)
{
    _setAdditionalRotate(_tileRotation(tile));
    _setTransformSize(JobSizeCalc::getDrawImageTileSize(i_strctEditJob.get(), tile));
    _move().setTileNumber(tile);
    const PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getTileSize(i_strctEditJob.get(), tile)));
}

// The tile argument is not read: the result is for the tile last given to _getRect. In Qt's order
// of multiplication the general transform applies first, then the move.
QTransform JobPainterTile::_createAffine(const QPoint &, const gui::StrategicCanvas &viewer)
{
    return _createGeneralAffine(viewer) * i_afnMove->createAffine(viewer);
}

// The flag makes no difference for tiles; the frame around all print tiles is returned either way.
QRectF JobPainterTile::getJobRect(bool, const gui::StrategicCanvas &viewer)
{
    return getJobRect(viewer, std::nullopt);
}

QRectF JobPainterTile::getJobRect(const gui::StrategicCanvas &viewer,
                                  const std::optional<QPoint> &tile)
{
    // A given tile is measured as it is, without a look at the list of print tiles.
    if (tile)
        return _getRect(*tile, viewer);
    QRectF all;
    // The null rectangle at the start is replaced by the first tile, and the rest widen it, gaps
    // included: tiles from 0 to 10 and 20 to 30 give 0 to 30. With no valid tile the result stays
    // null.
    for (const QPoint &t : getValidPrintTiles())
        all = all.isNull() ? _getRect(t, viewer) : all.united(_getRect(t, viewer));
    return all;
}

void JobPainterTile::_drawPrintTileNo(QPainter &graphics, int number, const QRectF &rect,
                                      int rotation) const
{
    QFont font(QString::fromLatin1(FONT_NAME_SEL));
    font.setPixelSize(FONT_PT_SEL);
    graphics.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QString::number(number);
    const int w = metrics.horizontalAdvance(text);
    const int b = metrics.ascent() + metrics.descent();
    // Leaves the number out where its box would not fit. A text 8 wide and 12 high has a box of 10
    // by 15 and needs a tile of at least 11 by 16. The test takes the sizes before rotation.
    if (rect.width() < w + 3 || rect.height() < b + 4)
        return;
    const QPointF centre = rect.center();
    const QTransform previous = graphics.transform();
    // With the origin at the tile's centre and the box laid around it, the rotation turns the
    // number in place. Qt turns clockwise for positive angles, so a rotation of 90 turns the text
    // a quarter counterclockwise.
    graphics.translate(centre);
    graphics.rotate(-rotation);
    const QRectF box(-(w + 2) / 2.0, -(b + 3) / 2.0, w + 2, b + 3);
    graphics.fillRect(box, Qt::white);
    graphics.setPen(QPen(Qt::black, 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(box);
    // drawText takes the baseline, not the top, hence the ascent added to y.
    graphics.drawText(QPointF(box.x() + 1, box.y() + 1 + metrics.ascent()), text);
    graphics.setTransform(previous);
}

void JobPainterTile::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    const QList<QPoint> tiles = getValidPrintTiles();
    // The unfiltered list serves for the numbers: a tile that is dropped still uses up its own, so
    // the others keep their place in the job's list.
    const QList<QPoint> all = edit->getTilePrintTile().value_or(QList<QPoint>());
    for (const QPoint &tile : tiles) {
        const QRectF rect = _getRect(tile, viewer);
        if (!_checkDrawArea(viewer, rect))
            continue;
        const int rotation = _tileRotation(tile);
        // Must follow _getRect for this tile, since the transform is built from the state it left.
        graphics.setTransform(_createAffine(tile, viewer));
        // The drawer is shared by all tiles and would otherwise keep the rotation of the one
        // before.
        i_drawerJob->setAdditionalRotate(rotation);
        i_drawerJob->drawPartial(viewer, graphics, 1, JobSizeCalc::getDrawImageTileRect(job, tile));
        // The lines and frames below are already in drawing coordinates and must not pass through
        // the image transform again.
        graphics.resetTransform();

        const PtDouble image = i_afnMove->getDrawImagePosition(viewer);
        const QRectF drawn(QPointF(image.getX(), image.getY()),
                           _toDots(viewer, JobSizeCalc::getDrawImageTileSize(job, tile)));
        if (edit->queryTilePrintOverlapLine() && edit->getTileOverlap().value_or(0.0) != 0.0) {
            const PtDouble own = _move().getOriginalTilePosition(viewer);
            const foundation::RectDouble ownMm = edit->getRotatedTileRect(tile);
            const QRectF ownRect(QPointF(own.getX(), own.getY()),
                                 _toDots(viewer, DimDouble(ownMm.getWidth(), ownMm.getHeight())));
            // Each line lies on the overlap's side of the tile's own edge, on the dots next to
            // it (half a dot out), as the print lays it: the tile's own part shows whole.
            const double top = ownRect.top() - 0.5, left = ownRect.left() - 0.5;
            const double bottom = ownRect.bottom() + 0.5, right = ownRect.right() + 0.5;
            // The line takes its place from the tile's own part and its length from the drawn
            // image. If the own part ends at 100 and the image at 110, the bottom line lies at
            // 100.5, the middle of the first row of dots in the overlap.
            if (edit->getTileRotatedOverlapTop(tile))
                i_drawerJob->drawOverlapLine(viewer, graphics,
                                             QLineF(drawn.left(), top, drawn.right(), top));
            if (edit->getTileRotatedOverlapLeft(tile))
                i_drawerJob->drawOverlapLine(viewer, graphics,
                                             QLineF(left, drawn.top(), left, drawn.bottom()));
            if (edit->getTileRotatedOverlapBottom(tile))
                i_drawerJob->drawOverlapLine(viewer, graphics,
                                             QLineF(drawn.left(), bottom, drawn.right(), bottom));
            if (edit->getTileRotatedOverlapRight(tile))
                i_drawerJob->drawOverlapLine(viewer, graphics,
                                             QLineF(right, drawn.top(), right, drawn.bottom()));
        }
        // Stays null when no cut line is printed, which decides the inner frame of the extension
        // further down.
        QRectF cut;
        if (edit->queryPrintCutline()) {
            const PtDouble at = i_afnMove->getCutlinePosition(viewer);
            cut = QRectF(QPointF(at.getX(), at.getY()),
                         _toDots(viewer, JobSizeCalc::getTileCutlineSize(job, tile)));
            i_drawerJob->drawCutline(viewer, graphics, cut);
        }
        // One extended side is enough. The extension is drawn between its outer frame and the cut
        // line, or the image where there is no cut line.
        if (JobSizeCalc::getTileExtendTop(job, tile) > 0.0 ||
            JobSizeCalc::getTileExtendLeft(job, tile) > 0.0 ||
            JobSizeCalc::getTileExtendBottom(job, tile) > 0.0 ||
            JobSizeCalc::getTileExtendRight(job, tile) > 0.0) {
            const PtDouble at = _move().getExtendPosition(viewer);
            const QRectF outer(QPointF(at.getX(), at.getY()),
                               _toDots(viewer, JobSizeCalc::getTileExtendSize(job, tile)));
            i_drawerJob->drawExtend(viewer, graphics, outer, cut.isNull() ? drawn : cut);
        }
        // The number is painted in paint mode so that its white box covers what lies below; XOR
        // mode is set again after it for the next tile.
        XorPaint::setPaintMode(graphics);
        // The number is the tile's place in the job's list, from 1. A tile listed twice gets the
        // number of its first place both times.
        _drawPrintTileNo(graphics, static_cast<int>(all.indexOf(tile)) + 1, rect, rotation);
        XorPaint::setXorMode(graphics);
    }
}

SearchResult JobPainterTile::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Tile;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const QPointF at = _toDrawPoint(viewer, point);
    // The first tile in list order that holds the point wins; its grid position goes into oTile.
    for (const QPoint &tile : getValidPrintTiles()) {
        if (_getRect(tile, viewer).contains(at)) {
            result.bHit = true;
            result.oTile = tile;
            break;
        }
    }
    return result;
}

SearchResult JobPainterTile::searchPoint(const QPoint &tile, const QPointF &point,
                                         const gui::StrategicCanvas &viewer)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Tile;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    // The list test comes first for a reason: with no edit the list is empty, so _getRect, which
    // needs one, is not reached, nor is it for a tile outside the grid.
    if (getValidPrintTiles().contains(tile) &&
        _getRect(tile, viewer).contains(_toDrawPoint(viewer, point))) {
        result.bHit = true;
        result.oTile = tile;
    }
    return result;
}

} // namespace kelp::layout
