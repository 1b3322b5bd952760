// Tile and trim geometry of the edit parameters: where each tile lies in the output frame and
// after its own rotation, its overlap sides and corner marks, and trims in the source frame.
#include "jobmodel/XmlEdit.h"

#include <algorithm>

namespace kelp::jobmodel {

using foundation::DimDouble;
using foundation::RectDouble;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The values index the columns of c_source and the label tables in _extend, so they cannot be
// renumbered alone. x counts from the right edge and y from the bottom: Right and Bottom are the
// low ends of a rectangle, Left and Top the high ends.
enum Side { Top = 0, Right = 1, Left = 2, Bottom = 3 };
enum Corner { ScanOut = 0, ScanIn = 1, FeedOut = 2, FeedIn = 3 };
// The numbering differs from Side and SourceSide: left is 1 here but 2 in both others. The helpers
// take plain int, so the compiler does not notice a constant from the wrong enum.
enum Trim { TrimTop = 0, TrimLeft = 1, TrimBottom = 2, TrimRight = 3 };
enum SourceSide { SrcTop = 0, SrcBottom = 1, SrcLeft = 2, SrcRight = 3 };

bool isQuarterTurn(int rotation)
{
    // True for 90 and 270, and also for odd angles such as 45 or -90; false for 0, 180 and 360.
    return rotation % 180 != 0;
}

// Index of a rotation among 0, 90, 180, 270; -1 for any other value.
int rotationIndex(int rotation)
{
    switch (rotation) {
    case 0:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return -1;
    }
}

// A missing entry (outside the array, or absent) reads as 0, so a division that the tile editor
// has not finished yet gives empty tiles instead of reading past the arrays.
double entry(const EditDoubles &widths, int index)
{
    // An absent list is tested first, since its size may not be asked. Negative indexes get here
    // as well, for example from a tile point with a 0 in it.
    if (!widths || index < 0 || index >= widths->size())
        return 0.0;
    return widths->at(index).value_or(0.0);
}

double sumBefore(const EditDoubles &widths, int index)
{
    // Start of a division: with widths {100, 200, 150}, index 2 gives 300 and index 0 gives 0.
    // Missing widths add 0, so later tiles move up to the last known edge.
    double sum = 0.0;
    for (int i = 0; i < index; ++i)
        sum += entry(widths, i);
    return sum;
}

} // namespace

// Columns and rows count from 0 at the origin of the work rectangle, its right bottom corner. With
// the work rectangle at x 10 and column widths {100, 200}, column 1 starts at 110 and is 200 wide.
// Takes no lock: the caller holds it, or owns the values.
RectDouble XmlEdit::_sourceTileRect(const Values &v, int column, int row)
{
    const RectDouble work = v.i_tilRectWorkMm.value_or(RectDouble());
    return RectDouble(work.getX() + sumBefore(v.i_tilScanPosMm_a, column),
                      work.getY() + sumBefore(v.i_tilFeedPosMm_a, row),
                      entry(v.i_tilScanPosMm_a, column), entry(v.i_tilFeedPosMm_a, row));
}

int XmlEdit::_tileRotation(const Values &v, int column, int row)
{
    const EditInts2 &rotates = v.i_tilRotate_aa;
    // The outer list is by column and the inner by row. Both are checked separately because the
    // inner lists may have different lengths.
    if (!rotates || column < 0 || column >= rotates->size())
        return 0;
    // A null column has no rotations: its tiles stay unrotated.
    const EditInts &rows = rotates->at(column);
    if (!rows || row < 0 || row >= rows->size())
        return 0;
    return rows->at(row).value_or(0);
}

// Turns a rectangle together with the whole scaled image, not about its own centre, so the result
// lies in the frame of the turned image. In an image of 1000 x 600, the rectangle (100, 50, 200,
// 300) becomes (50, 700, 300, 200) at 90, (700, 250, 200, 300) at 180 and (250, 100, 300, 200) at
// 270.
RectDouble XmlEdit::_rotate(const Values &v, const RectDouble &rect, int rotation)
{
    const DimDouble scale = v.i_dmScaleMm.value_or(DimDouble());
    const double imageW = scale.getWidth();
    const double imageH = scale.getHeight();
    const double x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    switch (rotation) {
    case 0:
        return rect;
    case 90:
        return RectDouble(y, imageW - w - x, h, w);
    case 180:
        return RectDouble(imageW - w - x, imageH - h - y, w, h);
    case 270:
        return RectDouble(imageH - h - y, x, h, w);
    // For another angle only the size is kept and the position is 0: 360 gives (0, 0, w, h), and
    // 45 gives (0, 0, h, w).
    default:
        return isQuarterTurn(rotation) ? RectDouble(0, 0, h, w) : RectDouble(0, 0, w, h);
    }
}

bool XmlEdit::_overlap(const Values &v, int column, int row, int rotation, int side)
{
    // The source side that lies on each side after the rotation: [rotation][side].
    static constexpr int c_source[4][4] = {
        {SrcTop, SrcRight, SrcLeft, SrcBottom},
        {SrcRight, SrcBottom, SrcTop, SrcLeft},
        {SrcBottom, SrcLeft, SrcRight, SrcTop},
        {SrcLeft, SrcTop, SrcBottom, SrcRight},
    };
    // The table has rows only for the four right angles; a tile at another angle reports no
    // overlap instead of reading outside the table.
    const int index = rotationIndex(rotation);
    if (index < 0)
        return false;
    const int columns = v.i_tilCntScanDiv.value_or(0);
    const int rows = v.i_tilCntFeedDiv.value_or(0);
    // An overlap needs a neighbour on that source side. Row 0 is the bottom row and column 0 the
    // rightmost, so with three columns the left overlap exists for columns 0 and 1, the right one
    // for 1 and 2. The test uses the grid before the tile's turn, which is why the side is mapped
    // back first.
    switch (c_source[index][side]) {
    case SrcTop:
        return v.i_tilbOverTop.value_or(false) && row != rows - 1;
    case SrcBottom:
        return v.i_tilbOverBottom.value_or(false) && row != 0;
    case SrcLeft:
        return v.i_tilbOverLeft.value_or(false) && column != columns - 1;
    default:
        return v.i_tilbOverRight.value_or(false) && column != 0;
    }
}

double XmlEdit::_corner(const Values &v, int rotation, int which)
{
    // A quarter turn exchanges scan and feed.
    if (isQuarterTurn(rotation))
        which = which == ScanOut ? FeedOut : which == ScanIn ? FeedIn : which == FeedOut ? ScanOut
                                                                                         : ScanIn;
    switch (which) {
    case ScanOut:
        return v.i_tilCornerScanOutMm.value_or(0.0);
    case ScanIn:
        return v.i_tilCornerScanInMm.value_or(0.0);
    case FeedOut:
        return v.i_tilCornerFeedOutMm.value_or(0.0);
    default:
        return v.i_tilCornerFeedInMm.value_or(0.0);
    }
}

// The View methods read the values they were given and take no lock. The XmlEdit methods of the
// same name lock first and then ask a View, so several answers under one lock describe the same
// state.
RectDouble XmlEdit::View::getRotatedTileRect(int column, int row) const
{
    return _rotate(i_rValues, _sourceTileRect(i_rValues, column, row),
                   _tileRotation(i_rValues, column, row));
}

// Uses the given rotation in place of the one stored for the tile, to ask how the tile would lie
// if it were turned so.
RectDouble XmlEdit::View::getRotatedTileRect(int column, int row, int rotation) const
{
    return _rotate(i_rValues, _sourceTileRect(i_rValues, column, row), rotation);
}

// The work rectangle turned like this one tile. It may be compared only with rectangles turned by
// the same angle, since each rotation has its own frame.
RectDouble XmlEdit::View::getRotatedTileWorkRect(int column, int row) const
{
    return _rotate(i_rValues, i_rValues.i_tilRectWorkMm.value_or(RectDouble()),
                   _tileRotation(i_rValues, column, row));
}

RectDouble XmlEdit::View::getRotatedTileWorkRect(int rotation) const
{
    return _rotate(i_rValues, i_rValues.i_tilRectWorkMm.value_or(RectDouble()), rotation);
}

int XmlEdit::View::queryTileRotate(int column, int row) const
{
    return _tileRotation(i_rValues, column, row);
}

int XmlEdit::View::queryTileFinalRotate(int column, int row) const
{
    // The tile's own turn and that of the whole image add up: 270 and 180 give 450, and so 90. A
    // negative sum stays negative under %, and then matches none of the label cases.
    return (_tileRotation(i_rValues, column, row) + i_rValues.i_dgRotate.value_or(0)) % 360;
}

RectDouble XmlEdit::getRotatedTileRect(const QPoint &tile) const
{
    // Tile points count from 1 and the column and row forms from 0: point (1, 1) is column 0, row
    // 0. The lock is taken in the called overload.
    return getRotatedTileRect(tile.x() - 1, tile.y() - 1);
}

RectDouble XmlEdit::getRotatedTileRect(int column, int row) const
{
    Guard guard(i_oLock);
    return View(i_oValues).getRotatedTileRect(column, row);
}

RectDouble XmlEdit::getRotatedTileRect(int column, int row, int rotation) const
{
    Guard guard(i_oLock);
    return View(i_oValues).getRotatedTileRect(column, row, rotation);
}

RectDouble XmlEdit::getRotatedTileWorkRect(const QPoint &tile) const
{
    return getRotatedTileWorkRect(tile.x() - 1, tile.y() - 1);
}

RectDouble XmlEdit::getRotatedTileWorkRect(int column, int row) const
{
    Guard guard(i_oLock);
    return View(i_oValues).getRotatedTileWorkRect(column, row);
}

RectDouble XmlEdit::getRotatedTileWorkRect(int rotation) const
{
    Guard guard(i_oLock);
    return View(i_oValues).getRotatedTileWorkRect(rotation);
}

// Defines the whole family for one side. The side is meant after the rotation; the forms without a
// rotation argument use the one stored for the tile, the form with it uses the caller's. The two
// column and row forms of XmlEdit give the same answer.
#define KELP_EDIT_OVERLAP(Name, side)                                                              \
    bool XmlEdit::View::getTileRotatedOverlap##Name(int column, int row) const                     \
    {                                                                                              \
        return _overlap(i_rValues, column, row, _tileRotation(i_rValues, column, row), side);      \
    }                                                                                              \
    bool XmlEdit::getTileRotatedOverlap##Name(const QPoint &tile) const                            \
    {                                                                                              \
        return getTileRotatedOverlap##Name(tile.x() - 1, tile.y() - 1);                            \
    }                                                                                              \
    bool XmlEdit::getTileRotatedOverlap##Name(int column, int row) const                           \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return View(i_oValues).getTileRotatedOverlap##Name(column, row);                           \
    }                                                                                              \
    bool XmlEdit::getTileRotatedOverlap##Name(int column, int row, int rotation) const             \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return _overlap(i_oValues, column, row, rotation, side);                                   \
    }                                                                                              \
    bool XmlEdit::queryTileOverlap##Name(int column, int row) const                                \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return View(i_oValues).getTileRotatedOverlap##Name(column, row);                           \
    }
// For a tile turned by 90 the top asks the source right side: the right overlap flag has to be set
// and the column must not be 0.
KELP_EDIT_OVERLAP(Top, Top)
KELP_EDIT_OVERLAP(Right, Right)
KELP_EDIT_OVERLAP(Left, Left)
KELP_EDIT_OVERLAP(Bottom, Bottom)
#undef KELP_EDIT_OVERLAP

// The overlap a side of the turned tile carries (r: its rotated rectangle, wr: the work
// rectangle turned alike), shortened where it would reach beyond the work rectangle; 0 where the
// side carries none.
double XmlEdit::_overlapWidth(const Values &v, int column, int row, int side)
{
    if (!_overlap(v, column, row, _tileRotation(v, column, row), side))
        return 0.0;
    // Tile and work rectangle are turned by the same angle, so their edges can be compared
    // directly after the turn.
    const int rotation = _tileRotation(v, column, row);
    const RectDouble r = _rotate(v, _sourceTileRect(v, column, row), rotation);
    const RectDouble wr = _rotate(v, v.i_tilRectWorkMm.value_or(RectDouble()), rotation);
    const double ov = v.i_tilOverMm.value_or(0.0);
    switch (side) {
    // Right and bottom are the low ends. With the tile at x 5, the work rectangle at 0 and an
    // overlap of 10, t is -5 and the width becomes 10 - 5 = 5, just the distance to the edge.
    case Right: {
        const double t = r.getX() - ov;
        return wr.getX() > t ? ov - (wr.getX() - t) : ov;
    }
    case Bottom: {
        const double t = r.getY() - ov;
        return wr.getY() > t ? ov - (wr.getY() - t) : ov;
    }
    // Left and top are the high ends. A tile from 100 to 300 with an overlap of 10 reaches 310; if
    // the work rectangle ends at 304, 4 remain.
    case Left: {
        const double t = r.getX() + r.getWidth() + ov;
        const double end = wr.getX() + wr.getWidth();
        return t > end ? ov - (t - end) : ov;
    }
    default: {
        const double t = r.getY() + r.getHeight() + ov;
        const double end = wr.getY() + wr.getHeight();
        return t > end ? ov - (t - end) : ov;
    }
    }
}

#define KELP_EDIT_OVERLAP_WIDTH(Name, side)                                                        \
    double XmlEdit::View::getTileRotatedOverlapWidth##Name(int column, int row) const              \
    {                                                                                              \
        return _overlapWidth(i_rValues, column, row, side);                                        \
    }
KELP_EDIT_OVERLAP_WIDTH(Top, Top)
KELP_EDIT_OVERLAP_WIDTH(Right, Right)
KELP_EDIT_OVERLAP_WIDTH(Left, Left)
KELP_EDIT_OVERLAP_WIDTH(Bottom, Bottom)
#undef KELP_EDIT_OVERLAP_WIDTH

namespace {

// r grown on each side by its length (x, y from the right and bottom edges).
RectDouble grownBy(const RectDouble &r, double top, double left, double bottom, double right)
{
    // Growth on the right and bottom moves the origin, growth on the left and top only the size.
    // (100, 50, 200, 300) with top 6, left 4, bottom 7 and right 5 becomes (95, 43, 209, 313). The
    // order of the lengths is not that of the Side values.
    return RectDouble(r.getX() - right, r.getY() - bottom, r.getWidth() + left + right,
                      r.getHeight() + top + bottom);
}

} // namespace

RectDouble XmlEdit::View::getTileOverlapRect(int column, int row) const
{
    return grownBy(getRotatedTileRect(column, row), _overlapWidth(i_rValues, column, row, Top),
                   _overlapWidth(i_rValues, column, row, Left),
                   _overlapWidth(i_rValues, column, row, Bottom),
                   _overlapWidth(i_rValues, column, row, Right));
}

// The room of one side of the turned tile beyond its overlap. Each side has an own overlap, a
// far one (the opposite side), two cross ones, the outer and inner corner lengths along its axis
// and the tile's length across it; a printed number asks the long or the short room of its label
// on the sides its final rotation puts the label on; a cut line takes its allowance off.
double XmlEdit::View::_extend(int column, int row, int side) const
{
    const bool scanSide = side == Right || side == Left;
    const int farSide = side == Right ? Left : side == Left ? Right : side == Bottom ? Top : Bottom;
    const RectDouble r = getRotatedTileRect(column, row);
    // The tile's length across the side without overlaps: its width for left and right, its height
    // for top and bottom.
    const double len = scanSide ? r.getWidth() : r.getHeight();
    const Values &v = i_rValues;
    const double ov = v.i_tilOverMm.value_or(0.0);
    const int rotation = _tileRotation(v, column, row);
    // Uses the tile's rotation for all four sides, so own, far and cross sides are judged in the
    // turned frame.
    auto flag = [&](int s) { return _overlap(v, column, row, rotation, s); };
    double e = 0.0;
    if (ov > 0.0) {
        // These lengths are already exchanged for a quarter turn, so scan and feed mean the turned
        // tile from here on.
        const double scanOut = _corner(v, rotation, ScanOut), scanIn = _corner(v, rotation, ScanIn);
        const double feedOut = _corner(v, rotation, FeedOut), feedIn = _corner(v, rotation, FeedIn);
        double out = scanSide ? scanOut : feedOut;
        // The margin is added as soon as one of the four lengths is set, even if the outer length
        // on this axis is 0.
        if (scanOut > 0.0 || scanIn > 0.0 || feedOut > 0.0 || feedIn > 0.0)
            out += TILE_CORNER_MARGIN_MM;
        const double in = scanSide ? scanIn : feedIn;
        const bool own = flag(side), far = flag(farSide);
        const bool cross = scanSide ? (flag(Top) || flag(Bottom)) : (flag(Left) || flag(Right));
        const double overOwn = own ? _overlapWidth(v, column, row, side) : 0.0;
        const double overFar = far ? _overlapWidth(v, column, row, farSide) : 0.0;
        // With an overlap on a neighbouring side the outer length counts in full. An inner length
        // longer than the tile comes out here by in - len. With out 12, in 250, len 200 and both
        // overlaps 10, t falls from 50 to 30 and e becomes 30.
        if (cross) {
            e = out;
            double t = in - len;
            if (t > e) {
                if (far)
                    t -= overFar;
                if (own)
                    t -= overOwn;
                if (t > e)
                    e = t;
            }
            // Measured again with only the own overlap taken off, so the larger need wins: in the
            // example above 50 - 10 = 40 replaces 30.
            if (far) {
                t = in - len;
                if (t > e) {
                    if (own)
                        t -= overOwn;
                    if (t > e)
                        e = t;
                }
            }
        } else if (own) {
            // The own overlap already covers part of the outer length: with out 12 and an overlap
            // of 10, only 2 remain. An overlap longer than the outer length leaves 0, not a
            // negative room.
            e = std::max(0.0, out - overOwn);
            if (far) {
                const double t = in - len - overFar;
                if (t > e)
                    e = t;
            }
        } else if (far) {
            // Without an own or cross overlap no outer length counts on this side, only what the
            // inner length reaches past the tile: in 250 and len 200 give 50.
            e = in - len > 0.0 ? in - len : 0.0;
        }
    }
    // Comes after the corner marks and only raises e, so marks and number share the room and the
    // larger need decides. It also applies without any overlap.
    if (queryTilePrintNumber()) {
        // At which final rotation the number's label needs the long or the short room here.
        static constexpr int c_longAt[4] = {90, 0, 180, 270};   // top, right, left, bottom
        // Both tables are indexed by Side and have to match the label positions in queryTileMarks.
        // At a final rotation of 0 the label lies below the tile, so the bottom needs the short
        // room, and it runs to the right, so the right side needs the long one.
        static constexpr int c_shortAt[4] = {180, 90, 270, 0};
        const int rot = queryTileFinalRotate(column, row);
        if (rot == c_longAt[side]) {
            // Only what the label is longer than the tile needs room. For a tile longer than the
            // label the difference is negative and e stays as it was.
            e = std::max(e, TILE_NUMBER_LONG_MM - len);
        } else if (rot == c_shortAt[side] && e < TILE_NUMBER_SHORT_MM) {
            e = TILE_NUMBER_SHORT_MM;
        }
    }
    // The allowance is taken off here because getTileBoxRect adds it again on each side. Together
    // they give the larger of the room and the allowance, so the two places have to change
    // together.
    if (queryPrintCutline())
        e = std::max(0.0, e - TILE_CUTLINE_EXTEND_MM);
    return e;
}

#define KELP_EDIT_EXTEND(Name, side)                                                               \
    double XmlEdit::View::getTileExtend##Name(int column, int row) const                           \
    {                                                                                              \
        return _extend(column, row, side);                                                         \
    }
KELP_EDIT_EXTEND(Top, Top)
KELP_EDIT_EXTEND(Right, Right)
KELP_EDIT_EXTEND(Left, Left)
KELP_EDIT_EXTEND(Bottom, Bottom)
#undef KELP_EDIT_EXTEND

RectDouble XmlEdit::View::getTileBoxRect(int column, int row) const
{
    // The allowance is added even where _extend gives 0, so the box always encloses the cut line
    // that queryTileMarks draws at that distance from the overlaps.
    const double cut = queryPrintCutline() ? TILE_CUTLINE_EXTEND_MM : 0.0;
    return grownBy(getTileOverlapRect(column, row), _extend(column, row, Top) + cut,
                   _extend(column, row, Left) + cut, _extend(column, row, Bottom) + cut,
                   _extend(column, row, Right) + cut);
}

int XmlEdit::View::getTilePrintPlace(int column, int row) const
{
    const QList<QPoint> tiles = i_rValues.i_tilPtPrint_v.value_or(QList<QPoint>());
    // The print list holds points that count from 1. With the list (2, 1), (1, 1), the tile at
    // column 0, row 0 has place 2. A tile not in the list gets 0, and one listed twice gets its
    // first place.
    const qsizetype index = tiles.indexOf(QPoint(column + 1, row + 1));
    return index < 0 ? 0 : int(index) + 1;
}

RectDouble XmlEdit::getTileOverlapRect(const QPoint &tile) const
{
    Guard guard(i_oLock);
    return View(i_oValues).getTileOverlapRect(tile.x() - 1, tile.y() - 1);
}

namespace {

// A rectangle (mm) in dots, each edge converted on its own: the edge two neighbouring tiles
// share falls on the same dot for both.
QRect edgeDots(const RectDouble &r, int scanDpi, int feedDpi)
{
    // The size is the difference of two converted edges and not a converted length, so tiles of
    // equal width in mm may differ by a dot while leaving no gap between them.
    const int x0 = XmlEdit::toDots(r.getX(), scanDpi);
    const int x1 = XmlEdit::toDots(r.getX() + r.getWidth(), scanDpi);
    const int y0 = XmlEdit::toDots(r.getY(), feedDpi);
    const int y1 = XmlEdit::toDots(r.getY() + r.getHeight(), feedDpi);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

QRect XmlEdit::queryTileEdges(int column, int row, int scanDpi, int feedDpi, bool overlaps) const
{
    // The lock is held while the View is used, because the View works on the values of this
    // object.
    Guard guard(i_oLock);
    const View view(i_oValues);
    const RectDouble r =
        overlaps ? view.getTileOverlapRect(column, row) : view.getRotatedTileRect(column, row);
    // Each edge is converted on its own: the edge two neighbouring tiles share falls on the
    // same dot for both.
    return edgeDots(r, scanDpi, feedDpi);
}


// All marks of a tile come from one locked state, so box, cut line, corners and number fit each
// other. A mark that does not apply is not assigned and keeps what VexTileMarks starts with.
vex::VexTileMarks XmlEdit::queryTileMarks(int column, int row, int scanDpi, int feedDpi) const
{
    Guard guard(i_oLock);
    const View view(i_oValues);
    vex::VexTileMarks marks;
    marks.rctBox = edgeDots(view.getTileBoxRect(column, row), scanDpi, feedDpi);
    const RectDouble own = view.getRotatedTileRect(column, row);
    const RectDouble grown = view.getTileOverlapRect(column, row);
    if (view.queryPrintCutline()) {
        const double cut = TILE_CUTLINE_EXTEND_MM;
        // The cut line lies the allowance outside the overlaps on all four sides, not on the edge
        // of the tile, so that it does not cut into the overlap.
        marks.rctCutline = edgeDots(grownBy(grown, cut, cut, cut, cut), scanDpi, feedDpi);
    }
    // Corner marks only where a side overlaps: the corner lengths can be set only then.
    if (i_oValues.i_tilOverMm.value_or(0.0) > 0.0) {
        // Scan lengths use the scan resolution and feed lengths the feed one, also for a turned
        // tile, as the lengths are already exchanged. The corner margin belongs only to the room
        // in _extend and is not part of the mark.
        marks.iScanOut = toDots(view.getTileRotatedCornerScanOut(column, row), scanDpi);
        marks.iScanIn = toDots(view.getTileRotatedCornerScanIn(column, row), scanDpi);
        marks.iFeedOut = toDots(view.getTileRotatedCornerFeedOut(column, row), feedDpi);
        marks.iFeedIn = toDots(view.getTileRotatedCornerFeedIn(column, row), feedDpi);
    }
    if (view.queryTilePrintNumber()) {
        // A tile outside the print list has place 0 and therefore gets no label rectangle below.
        marks.iNumber = view.getTilePrintPlace(column, row);
        marks.iNumberRotate = view.queryTileFinalRotate(column, row);
        // The label lies just outside the tile with its overlaps (beyond the cut line's
        // allowance), on the side the final rotation turns the foot of the tile to, and runs
        // along that side from the tile's own corner the rotation turns there.
        const double cut = view.queryPrintCutline() ? TILE_CUTLINE_EXTEND_MM : 0.0;
        // The label gives up the allowance from its depth: cut + shrt is again
        // TILE_NUMBER_SHORT_MM. That is the room _extend and getTileBoxRect keep beyond the
        // overlaps, so the label ends inside the box.
        const double lng = TILE_NUMBER_LONG_MM, shrt = TILE_NUMBER_SHORT_MM - cut;
        RectDouble label;
        switch (marks.iNumberRotate) {
        case 0:  // below, from the own left edge to the right
            // Along the side the label starts at the tile itself, across it at the grown
            // rectangle. Left is the high end of x, so the start is the tile's far edge less the
            // label length; a tile narrower than the label lets it run out on the right, where
            // _extend keeps the long room.
            label = RectDouble(own.getX() + own.getWidth() - lng, grown.getY() - cut - shrt, lng,
                               shrt);
            break;
        case 90:  // on the right, from the own bottom edge upwards
            label = RectDouble(grown.getX() - cut - shrt, own.getY(), shrt, lng);
            break;
        case 180:  // above, from the own right edge to the left
            label = RectDouble(own.getX(), grown.getY() + grown.getHeight() + cut, lng, shrt);
            break;
        case 270:  // on the left, from the own top edge downwards
            label = RectDouble(grown.getX() + grown.getWidth() + cut,
                               own.getY() + own.getHeight() - lng, shrt, lng);
            break;
        // At a final rotation that is no right angle the label has no side, so the number is
        // cleared and the test below skips the rectangle.
        default:
            marks.iNumber = 0;
            break;
        }
        if (marks.iNumber > 0)
            marks.rctNumber = edgeDots(label, scanDpi, feedDpi);
    }
    return marks;
}

// Defines the family for one corner length, meant after the rotation. The form with a single int
// takes a rotation in degrees, not a tile. The form with a resolution needs that of the named
// axis: ScanOut takes the scan dpi even where a turned tile uses the stored feed length.
#define KELP_EDIT_CORNER(Name, which)                                                              \
    double XmlEdit::View::getTileRotatedCorner##Name(int column, int row) const                    \
    {                                                                                              \
        return _corner(i_rValues, _tileRotation(i_rValues, column, row), which);                   \
    }                                                                                              \
    double XmlEdit::getTileRotatedCorner##Name(const QPoint &tile) const                           \
    {                                                                                              \
        return getTileRotatedCorner##Name(tile.x() - 1, tile.y() - 1);                             \
    }                                                                                              \
    double XmlEdit::getTileRotatedCorner##Name(int column, int row) const                          \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return View(i_oValues).getTileRotatedCorner##Name(column, row);                            \
    }                                                                                              \
    double XmlEdit::getTileRotatedCorner##Name(int rotation) const                                 \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return _corner(i_oValues, rotation, which);                                                \
    }                                                                                              \
    int XmlEdit::queryTileCorner##Name(int column, int row, int dpi) const                         \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return toDots(View(i_oValues).getTileRotatedCorner##Name(column, row), dpi);               \
    }
KELP_EDIT_CORNER(ScanOut, ScanOut)
KELP_EDIT_CORNER(ScanIn, ScanIn)
KELP_EDIT_CORNER(FeedOut, FeedOut)
KELP_EDIT_CORNER(FeedIn, FeedIn)
#undef KELP_EDIT_CORNER

int XmlEdit::queryTileRotate(int column, int row) const
{
    Guard guard(i_oLock);
    return View(i_oValues).queryTileRotate(column, row);
}

int XmlEdit::queryTileFinalRotate(int column, int row) const
{
    Guard guard(i_oLock);
    return View(i_oValues).queryTileFinalRotate(column, row);
}

int XmlEdit::queryTileScanSize(int column, int row, int dpi) const
{
    // Converts the length itself, so it can be a dot away from the width queryTileEdges gives for
    // the same tile. The lock is taken and released inside getRotatedTileRect.
    return toDots(getRotatedTileRect(column, row).getWidth(), dpi);
}

int XmlEdit::queryTileFeedSize(int column, int row, int dpi) const
{
    return toDots(getRotatedTileRect(column, row).getHeight(), dpi);
}

int XmlEdit::queryTileScanPosition(int column, int row, int dpi) const
{
    // The position counts from the right edge of the turned image, and the feed position below
    // from its bottom edge.
    return toDots(getRotatedTileRect(column, row).getX(), dpi);
}

int XmlEdit::queryTileFeedPosition(int column, int row, int dpi) const
{
    return toDots(getRotatedTileRect(column, row).getY(), dpi);
}

int XmlEdit::queryTileRotatedScaleScan(int column, int row, int dpi) const
{
    Guard guard(i_oLock);
    const DimDouble scale = i_oValues.i_dmScaleMm.value_or(DimDouble());
    // Size of the whole image in the frame of the turned tile: an image of 1000 x 600 mm is 600
    // along scan and 1000 along feed for a tile at 90. This is the frame in which _rotate places
    // the tile.
    const bool turned = isQuarterTurn(_tileRotation(i_oValues, column, row));
    return toDots(turned ? scale.getHeight() : scale.getWidth(), dpi);
}

int XmlEdit::queryTileRotatedScaleFeed(int column, int row, int dpi) const
{
    Guard guard(i_oLock);
    const DimDouble scale = i_oValues.i_dmScaleMm.value_or(DimDouble());
    const bool turned = isQuarterTurn(_tileRotation(i_oValues, column, row));
    return toDots(turned ? scale.getWidth() : scale.getHeight(), dpi);
}

// Tile edges belong to the top and bottom rows and do not turn with the tile.
int XmlEdit::queryTileEdgeTop(int row, int dpi) const
{
    Guard guard(i_oLock);
    // The last row is the top one, because rows count up from the bottom: with three rows only row
    // 2 has this edge. An absent count reads as 0 and matches no valid row.
    if (row != i_oValues.i_tilCntFeedDiv.value_or(0) - 1)
        return 0;
    return toDots(i_oValues.i_tilEdgeTopMm.value_or(0.0), dpi);
}

int XmlEdit::queryTileEdgeBottom(int row, int dpi) const
{
    Guard guard(i_oLock);
    if (row != 0)
        return 0;
    return toDots(i_oValues.i_tilEdgeBottomMm.value_or(0.0), dpi);
}

// ---- trims between the source image and the output frame

namespace {

// The stored trim of each source side: [source side (left and right: not mirrored, mirrored)]
// [rotation index].
constexpr int c_trimOf[6][4] = {
    {TrimTop, TrimLeft, TrimBottom, TrimRight},    // top
    {TrimBottom, TrimRight, TrimTop, TrimLeft},    // bottom
    {TrimLeft, TrimBottom, TrimRight, TrimTop},    // left
    {TrimRight, TrimTop, TrimLeft, TrimBottom},    // left, mirrored
    {TrimRight, TrimTop, TrimLeft, TrimBottom},    // right
    {TrimLeft, TrimBottom, TrimRight, TrimTop},    // right, mirrored
};

// Gives the row of c_trimOf, so both have to keep the same order. Mirroring exchanges left and
// right only; top and bottom use the same row either way.
int trimRow(int side, bool mirrored)
{
    switch (side) {
    case SrcTop:
        return 0;
    case SrcBottom:
        return 1;
    case SrcLeft:
        return mirrored ? 3 : 2;
    default:
        return mirrored ? 5 : 4;
    }
}

} // namespace

double XmlEdit::_orgTrim(int side) const
{
    Guard guard(i_oLock);
    const Values &v = i_oValues;
    // Rotation, mirror and ratio are those of the whole job, not of a tile. At an angle that is no
    // right angle the getter answers 0 and the setter leaves the trims unchanged.
    const int index = rotationIndex(v.i_dgRotate.value_or(0));
    if (index < 0)
        return 0.0;
    const DimDouble ratio = v.i_dmScalePcnt.value_or(DimDouble(100.0, 100.0));
    // Source top at 90, not mirrored, is row 0, column 1: the stored left trim. Source left,
    // mirrored and at 0, is row 3, column 0: the stored right trim.
    const int trim = c_trimOf[trimRow(side, v.i_bMirror.value_or(false))][index];
    // The ratio follows the side the trim has in the output, not in the source. At 90 the source
    // top is a left trim and uses the width ratio: 10 mm stored at 200 percent are 5 mm in the
    // source.
    const bool across = trim == TrimLeft || trim == TrimRight;
    const double factor = (across ? ratio.getWidth() : ratio.getHeight()) / 100.0;
    const EditDouble &stored = trim == TrimTop      ? v.i_trmTopMm
                               : trim == TrimLeft   ? v.i_trmLeftMm
                               : trim == TrimBottom ? v.i_trmBottomMm
                                                    : v.i_trmRightMm;
    // A zero scale ratio leaves no source length to speak of.
    if (factor == 0.0)
        return 0.0;
    return stored.value_or(0.0) / factor;
}

void XmlEdit::_setOrgTrim(int side, double mm)
{
    Guard guard(i_oLock);
    Values &v = i_oValues;
    const int index = rotationIndex(v.i_dgRotate.value_or(0));
    if (index < 0)
        return;
    const DimDouble ratio = v.i_dmScalePcnt.value_or(DimDouble(100.0, 100.0));
    const int trim = c_trimOf[trimRow(side, v.i_bMirror.value_or(false))][index];
    const bool across = trim == TrimLeft || trim == TrimRight;
    const double factor = (across ? ratio.getWidth() : ratio.getHeight()) / 100.0;
    // A reference into the live values, so the assignment below changes this object directly and
    // has to stay under the lock.
    EditDouble &stored = trim == TrimTop      ? v.i_trmTopMm
                         : trim == TrimLeft   ? v.i_trmLeftMm
                         : trim == TrimBottom ? v.i_trmBottomMm
                                              : v.i_trmRightMm;
    // The reverse of the division in _orgTrim: 5 mm in the source at 200 percent are stored as 10.
    // At a ratio of 0 any length is stored as 0. A trim that was absent is present afterwards.
    stored = mm * factor;
}

// These pass SourceSide values. TrimLeft or Left from the other enums would also compile, but
// TrimLeft would pick the source bottom.
double XmlEdit::getOrgTrimTop() const { return _orgTrim(SrcTop); }
double XmlEdit::getOrgTrimLeft() const { return _orgTrim(SrcLeft); }
double XmlEdit::getOrgTrimBottom() const { return _orgTrim(SrcBottom); }
double XmlEdit::getOrgTrimRight() const { return _orgTrim(SrcRight); }
// The setters convert with the rotation, mirror and ratio held at the time of the call, so those
// have to be set first. Changed later, the stored trims stay and belong to other source sides or
// lengths.
void XmlEdit::setOrgImageTrimTop(double mm) { _setOrgTrim(SrcTop, mm); }
void XmlEdit::setOrgImageTrimLeft(double mm) { _setOrgTrim(SrcLeft, mm); }
void XmlEdit::setOrgImageTrimBottom(double mm) { _setOrgTrim(SrcBottom, mm); }
void XmlEdit::setOrgImageTrimRight(double mm) { _setOrgTrim(SrcRight, mm); }

} // namespace kelp::jobmodel
