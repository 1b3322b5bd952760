#include "OrbTileMarks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelp::vex::orb {

namespace {

constexpr uchar c_black[4] = {0, 0, 0, 255};
constexpr uchar c_white[4] = {0, 0, 0, 0};

// The digits of a printed number, 5 x 7 cells, a row a byte, the left cell the highest bit.
constexpr uchar c_digits[10][7] = {
    {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}, {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e},
    {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}, {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e},
    {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}, {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e},
    {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}, {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}, {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c},
};

// A rectangle measured from the frame's right and bottom edges, from its top left instead.
QRect fromTopLeft(const QRect &r, const QSize &frame)
{
    if (r.isNull())
        return QRect();
    return QRect(frame.width() - r.x() - r.width(), frame.height() - r.y() - r.height(),
                 r.width(), r.height());
}

// Dots of a length in points (1/72 inch), at least one.
int points(int length, int dpi)
{
    return std::max(1, int(std::lround(length * dpi / 72.0)));
}

void put(OrbCmykImage &image, int x, int y, const uchar *ink)
{
    if (x >= 0 && y >= 0 && x < image.iWidth && y < image.iHeight)
        std::copy_n(ink, 4, image.at(x, y));
}

} // namespace

OrbTileMarks::OrbTileMarks(const IfVexEdit &edit, int column, int row, int scanDpi, int feedDpi,
                           const QSize &frame)
    : i_oMarks(edit.queryTileMarks(column - 1, row - 1, scanDpi, feedDpi))
{
    i_rctGrown = fromTopLeft(edit.queryTileEdges(column - 1, row - 1, scanDpi, feedDpi, true),
                             frame);
    i_rctOwn = fromTopLeft(edit.queryTileEdges(column - 1, row - 1, scanDpi, feedDpi, false),
                           frame);
    i_rctBox = fromTopLeft(i_oMarks.rctBox, frame).united(i_rctGrown);
    i_rctCutline = fromTopLeft(i_oMarks.rctCutline, frame);
    i_rctNumber = fromTopLeft(i_oMarks.rctNumber, frame);
    i_bOverlapLines = edit.queryTilePrintOverlapLine();
    // A side whose overlap is 0 wide draws none.
    i_bTop = i_rctOwn.top() > i_rctGrown.top();
    i_bBottom = i_rctGrown.bottom() > i_rctOwn.bottom();
    i_bLeft = i_rctOwn.left() > i_rctGrown.left();
    i_bRight = i_rctGrown.right() > i_rctOwn.right();
    i_iScanPoint = points(1, scanDpi);
    i_iFeedPoint = points(1, feedDpi);
    i_iScanDash = points(2, scanDpi);
    i_iFeedDash = points(2, feedDpi);
    i_iScanCutDash = points(10, scanDpi);
    i_iFeedCutDash = points(10, feedDpi);
}

OrbCmykImage OrbTileMarks::framed(const OrbCmykImage &part, const QRect &kept) const
{
    OrbCmykImage tile = OrbCmykImage::blank(i_rctBox.width(), i_rctBox.height());
    tile.dScanDpi = part.dScanDpi;
    tile.dFeedDpi = part.dFeedDpi;
    // Everything drawn below works in the box's dots: the frame's, moved by the box's corner.
    const QPoint at = kept.topLeft() - i_rctBox.topLeft();
    const QRect laid = QRect(at, QSize(part.iWidth, part.iHeight))
                          .intersected(QRect(0, 0, tile.iWidth, tile.iHeight));
    for (int y = laid.top(); y <= laid.bottom(); ++y)
        std::memcpy(tile.at(laid.left(), y), part.at(laid.left() - at.x(), y - at.y()),
                    size_t(laid.width()) * 4);
    if (i_bOverlapLines)
        _drawOverlapLines(tile);
    _drawCutline(tile);
    _drawNumber(tile);
    _drawCornerMarks(tile);
    return tile;
}

// Along each of the tile's own edges whose side overlaps its neighbour, a dashed line one dot
// wide across the tile with its overlaps, on the overlap's row (column) next to the edge, just
// outside the tile's own rectangle, which prints whole; dashes and gaps of two points, counted
// from the frame's edges, as the layout preview draws them.
void OrbTileMarks::_drawOverlapLines(OrbCmykImage &tile) const
{
    const QPoint o = i_rctBox.topLeft();
    const int scanDash = i_iScanDash, feedDash = i_iFeedDash;
    QList<int> rows, columns;
    if (i_bTop)
        rows << i_rctOwn.top() - 1;
    if (i_bBottom)
        rows << i_rctOwn.bottom() + 1;
    if (i_bLeft)
        columns << i_rctOwn.left() - 1;
    if (i_bRight)
        columns << i_rctOwn.right() + 1;
    for (int y : rows)
        for (int x = i_rctGrown.left(); x <= i_rctGrown.right(); ++x)
            if ((x / scanDash) % 2 == 0)
                put(tile, x - o.x(), y - o.y(), c_black);
    for (int x : columns)
        for (int y = i_rctGrown.top(); y <= i_rctGrown.bottom(); ++y)
            if ((y / feedDash) % 2 == 0)
                put(tile, x - o.x(), y - o.y(), c_black);
}

// The cut line: the outline of its rectangle one dot wide, dashes and gaps of ten points
// counted from the frame's edges, a gap first (as the layout preview draws it).
void OrbTileMarks::_drawCutline(OrbCmykImage &tile) const
{
    if (i_rctCutline.isNull())
        return;
    const QPoint o = i_rctBox.topLeft();
    const int scanDash = i_iScanCutDash, feedDash = i_iFeedCutDash;
    const QRect &c = i_rctCutline;
    for (int x = c.left(); x <= c.right(); ++x)
        if ((x / scanDash) % 2 == 1) {
            put(tile, x - o.x(), c.top() - o.y(), c_black);
            put(tile, x - o.x(), c.bottom() - o.y(), c_black);
        }
    for (int y = c.top(); y <= c.bottom(); ++y)
        if ((y / feedDash) % 2 == 1) {
            put(tile, c.left() - o.x(), y - o.y(), c_black);
            put(tile, c.right() - o.x(), y - o.y(), c_black);
        }
}

// At each corner of the tile's own rectangle a solid line one dot wide along its scan edge and
// one along its feed edge: each reaches out beyond the corner by the outer length and in along
// the edge, from the corner's dot, by the inner length.
void OrbTileMarks::_drawCornerMarks(OrbCmykImage &tile) const
{
    const VexTileMarks &m = i_oMarks;
    if (m.iScanOut <= 0 && m.iScanIn <= 0 && m.iFeedOut <= 0 && m.iFeedIn <= 0)
        return;
    const QPoint o = i_rctBox.topLeft();
    struct Corner {
        int x, y, outX, outY;  // the corner's dot and the outward directions
    };
    const Corner corners[4] = {{i_rctOwn.left(), i_rctOwn.top(), -1, -1},
                               {i_rctOwn.right(), i_rctOwn.top(), 1, -1},
                               {i_rctOwn.left(), i_rctOwn.bottom(), -1, 1},
                               {i_rctOwn.right(), i_rctOwn.bottom(), 1, 1}};
    for (const Corner &c : corners) {
        for (int d = -m.iScanIn + 1; d <= m.iScanOut; ++d)
            put(tile, c.x + d * c.outX - o.x(), c.y - o.y(), c_black);
        for (int d = -m.iFeedIn + 1; d <= m.iFeedOut; ++d)
            put(tile, c.x - o.x(), c.y + d * c.outY - o.y(), c_black);
    }
}

// The number's label: blank inside a frame one point wide, the digits centred in it, turned with
// the tile so they read the right way up on the mounted tile.
void OrbTileMarks::_drawNumber(OrbCmykImage &tile) const
{
    if (i_oMarks.iNumber <= 0 || i_rctNumber.isEmpty())
        return;
    const QPoint o = i_rctBox.topLeft();
    const QRect n = i_rctNumber;
    for (int y = n.top(); y <= n.bottom(); ++y)
        for (int x = n.left(); x <= n.right(); ++x) {
            const bool frame = x - n.left() < i_iScanPoint || n.right() - x < i_iScanPoint
                || y - n.top() < i_iFeedPoint || n.bottom() - y < i_iFeedPoint;
            put(tile, x - o.x(), y - o.y(), frame ? c_black : c_white);
        }
    // The text upright, then turned as the tile is.
    const int turn = ((i_oMarks.iNumberRotate % 360) + 360) % 360;
    const bool across = turn % 180 != 0;
    const int longSide = across ? n.height() : n.width();
    const int shortSide = across ? n.width() : n.height();
    const QByteArray digits = QByteArray::number(i_oMarks.iNumber);
    // Glyphs three fifths of the label's breadth high, a cell's gap between them.
    const int cell = std::max(1, shortSide * 3 / 5 / 7);
    const int textW = int(digits.size()) * 6 * cell - cell, textH = 7 * cell;
    if (textW + 4 > longSide || textH + 4 > shortSide)
        return;
    OrbCmykImage text = OrbCmykImage::blank(textW, textH);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const uchar *glyph = c_digits[digits.at(i) - '0'];
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if (glyph[gy] & (0x10 >> gx))
                    for (int dy = 0; dy < cell; ++dy)
                        for (int dx = 0; dx < cell; ++dx)
                            put(text, int(i) * 6 * cell + gx * cell + dx, gy * cell + dy,
                                c_black);
    }
    text = text.rotated(turn);
    const int left = n.left() + (n.width() - text.iWidth) / 2 - o.x();
    const int top = n.top() + (n.height() - text.iHeight) / 2 - o.y();
    for (int y = 0; y < text.iHeight; ++y)
        for (int x = 0; x < text.iWidth; ++x)
            if (text.at(x, y)[3] != 0)
                put(tile, left + x, top + y, c_black);
}

} // namespace kelp::vex::orb
