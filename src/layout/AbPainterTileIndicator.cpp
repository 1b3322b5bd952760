/*
 * Draws a strip of marks that point at the tile boundaries. The shared paint reads the grid, sets
 * the font and picks one of two passes, a full repaint with values or an exclusive-or pass with
 * triangles alone; it then hands over to the horizontal or vertical _paintStrip. That method
 * relies on the font metrics and the i_bXor flag set just before. The concrete classes differ only
 * in how they turn millimetres into text.
 */
#include "layout/AbPainterTileIndicator.h"

#include "layout/TileGridValues.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include "foundation/values/SizeCalc.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace kelp::layout {

using foundation::SizeCalc;

void AbPainterTileIndicator::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob)
        return;
    const auto grid = TileGridValues::read(i_strctEditJob->getEditParam());
    if (!grid || grid->oWork.getWidth() == 0.0 || grid->oWork.getHeight() == 0.0)
        return;
    graphics.save();
    // Smoothing would give edge pixels blended tones instead of the one colour of the mark.
    graphics.setRenderHint(QPainter::Antialiasing, false);
    graphics.setRenderHint(QPainter::TextAntialiasing, false);
    _setFontInfo(graphics);
    int start = i_iDrawStart;
    if (i_bDivValDrawing) {
        // The values change width with every step, so the strip is drawn whole.
        i_bXor = false;
        // The fill below wipes the whole strip, so marks before the draw start have to be drawn
        // again too.
        start = 0;
        XorPaint::setPaintMode(graphics);
        graphics.fillRect(QRect(0, 0, viewer.getWidth(), viewer.getHeight()),
                          viewer.getBackground());
    } else {
        i_bXor = true;
        XorPaint::setXorMode(graphics);
    }
    _paintStrip(viewer, graphics, *grid, start);
    graphics.restore();
}

// Must run before _paintStrip, which places text by these metrics. The size is set in pixels, so
// it does not follow the screen resolution and keeps fitting the narrow strip; the style hint asks
// for a typewriter face if the named font is absent.
void AbPainterTileIndicator::_setFontInfo(QPainter &graphics)
{
    i_fntInd = QFont(QString::fromLatin1(FONT_IND_NAME));
    i_fntInd.setStyleHint(QFont::TypeWriter);
    i_fntInd.setPixelSize(FONT_IND_POINT);
    i_fntInd.setStyle(QFont::StyleNormal);
    i_fntInd.setWeight(QFont::Normal);
    graphics.setFont(i_fntInd);
    const QFontMetrics metrics(i_fntInd);
    i_iAscent = metrics.ascent();
    i_iBaseHeight = metrics.ascent() + metrics.descent();
}

// Valid only within a pass, after paint has set i_bXor. In an exclusive-or pass the colour is
// combined with the background so that the wanted colour appears on it.
QColor AbPainterTileIndicator::_colorOf(const gui::StrategicCanvas &viewer,
                                        const QColor &color) const
{
    return i_bXor ? XorPaint::xorColor(color, viewer.getBackground()) : color;
}

void AbPainterTileIndicator::_drawTriangle(QPainter &graphics, const gui::StrategicCanvas &viewer,
                                           QPoint tip, QPoint a, QPoint b, const QColor &color,
                                           bool filled) const
{
    const QPolygon triangle({tip, a, b});
    const QColor shown = _colorOf(viewer, color);
    // A filled triangle gets no pen, so outline and fill cannot touch the same pixel twice, which
    // would cancel out in exclusive-or mode.
    if (filled) {
        graphics.setPen(Qt::NoPen);
        graphics.setBrush(shown);
    } else {
        graphics.setPen(shown);
        graphics.setBrush(Qt::NoBrush);
    }
    graphics.drawPolygon(triangle);
}

void AbPainterTileIndicatorH::_paintStrip(const gui::StrategicCanvas &viewer, QPainter &graphics,
                                          const TileGridValues &grid, int start)
{
    const auto dotX = [&viewer](double mm) {
        return static_cast<int>(viewer.convDoubleXToDot(mm)) - 1;
    };
    const auto mark = [&](int x, const QColor &color, bool filled) {
        _drawTriangle(graphics, viewer, QPoint(x, 13), QPoint(x - 7, 2), QPoint(x + 7, 2), color,
                      filled);
    };
    const foundation::RectDouble &work = grid.oWork;
    // Both work area marks are drawn whatever start is; it holds back only column marks and
    // values.
    mark(dotX(work.getX() + work.getWidth()), COLOR_IND_WORK(), true);
    mark(dotX(work.getX()), COLOR_IND_WORK(), true);
    const QFontMetrics metrics(i_fntInd);
    double boundary = work.getX();
    for (int i = 0; i < grid.columns(); ++i) {
        const double previous = boundary;
        boundary += grid.oScan_l[i];
        if (i < start)
            continue;
        // The last column's far boundary is the work area's edge, which already has its mark.
        // Index i names the line after column i.
        if (i < grid.columns() - 1)
            mark(dotX(boundary), COLOR_IND_DIV(), !_isMovingLine(i));
        if (!i_bDivValDrawing)
            continue;
        const QString text = _getDivStr(grid.oScan_l[i]);
        const int width = metrics.horizontalAdvance(text);
        // Centres the text between the column's two boundaries: dots 99 and 199 with a text 30
        // wide give 149 - 15 = 134.
        const int x = (dotX(previous) + dotX(boundary)) / 2 - width / 2;
        // Used without _colorOf because values are drawn only when i_bDivValDrawing is set, and
        // paint then works in plain paint mode.
        graphics.setPen(COLOR_IND_FONT());
        graphics.drawText(x, i_iAscent, text);
        if (_isMovingLine(i)) {
            graphics.setBrush(Qt::NoBrush);
            // The text covers x to x + width - 1 and the frame's sides lie at x - 2 and x + width
            // + 1, which leaves one free pixel on each side.
            graphics.drawRect(x - 2, 0, width + 3, i_iBaseHeight + 3);
        }
    }
}

void AbPainterTileIndicatorV::_paintStrip(const gui::StrategicCanvas &viewer, QPainter &graphics,
                                          const TileGridValues &grid, int start)
{
    const auto dotY = [&viewer](double mm) {
        return static_cast<int>(viewer.convDoubleYToDot(mm)) - 1;
    };
    const auto mark = [&](int y, const QColor &color, bool filled) {
        _drawTriangle(graphics, viewer, QPoint(13, y), QPoint(2, y - 7), QPoint(2, y + 7), color,
                      filled);
    };
    const foundation::RectDouble &work = grid.oWork;
    mark(dotY(work.getY() + work.getHeight()), COLOR_IND_WORK(), true);
    mark(dotY(work.getY()), COLOR_IND_WORK(), true);
    const QFontMetrics metrics(i_fntInd);
    double boundary = work.getY();
    for (int i = 0; i < grid.rows(); ++i) {
        const double previous = boundary;
        boundary += grid.oFeed_l[i];
        if (i < start)
            continue;
        if (i < grid.rows() - 1)
            mark(dotY(boundary), COLOR_IND_DIV(), !_isMovingLine(i));
        if (!i_bDivValDrawing)
            continue;
        const QString text = _getDivStr(grid.oFeed_l[i]);
        const int width = metrics.horizontalAdvance(text);
        // Saved for each row: the shift and turn would otherwise add up and the next row's
        // triangle would be drawn turned.
        graphics.save();
        graphics.translate(0, (dotY(previous) + dotY(boundary)) / 2);
        // After the turn, text x runs up the strip and text y runs across it to the right.
        // Starting at minus half the width therefore centres the value on the row's middle, and
        // the ascent keeps it inside the strip's left edge.
        graphics.rotate(-90.0);
        graphics.setPen(COLOR_IND_FONT());
        graphics.drawText(-width / 2, i_iAscent, text);
        if (_isMovingLine(i)) {
            graphics.setBrush(Qt::NoBrush);
            graphics.drawRect(-width / 2 - 2, 0, width + 3, i_iBaseHeight + 3);
        }
        graphics.restore();
    }
}

QString PainterTileIndicatorHMm::_getDivStr(double mm) const
{
    return SizeCalc::roundMmStr(mm, i_iDispDecimal);
}

// Converted for display only; the grid and the boundaries stay in millimetres.
QString PainterTileIndicatorHInch::_getDivStr(double mm) const
{
    return SizeCalc::convMmToInchStr(mm, i_iDispDecimal);
}

QString PainterTileIndicatorVMm::_getDivStr(double mm) const
{
    return SizeCalc::roundMmStr(mm, i_iDispDecimal);
}

QString PainterTileIndicatorVInch::_getDivStr(double mm) const
{
    return SizeCalc::convMmToInchStr(mm, i_iDispDecimal);
}

} // namespace kelp::layout
