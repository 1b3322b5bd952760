/*
 * Draws figures that a second identical drawing removes again, and dashed outlines and lines.
 * Colours and images are XORed with the background beforehand, so that XORing them onto that
 * background leaves the wanted colour. Straight lines are flipped in the image's own pixels where
 * the target allows it, the rest go through the painter. Dashes are collected as rectangles and
 * filled in one call, in whatever composition mode the painter has at that moment.
 */
#include "layout/XorPaint.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace kelp::layout {

QColor XorPaint::xorColor(const QColor &color, const QColor &background)
{
    // Red ff0000 on white ffffff gives 00ffff, and 00ffff XORed onto white is red again. The alpha
    // bytes of two opaque colours cancel to 0, so the alpha is put back to ff.
    return QColor::fromRgb((color.rgb() ^ background.rgb()) | 0xff000000u);
}

void XorPaint::setXorMode(QPainter &graphics)
{
    // A smoothed edge would blend partly covered pixels, and a second drawing would not restore
    // them.
    graphics.setRenderHint(QPainter::Antialiasing, false);
    graphics.setRenderHint(QPainter::SmoothPixmapTransform, false);
    graphics.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

void XorPaint::setPaintMode(QPainter &graphics)
{
    graphics.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage XorPaint::xorImage(const QImage &image, const QColor &background)
{
    if (image.isNull())
        return image;
    // The result may still share its pixels with image here; scanLine() detaches it, so the
    // caller's image stays unchanged.
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    const QRgb mask = background.rgb() & 0x00ffffffu;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] ^= mask;
    }
    return result;
}

// Remembers whether it changed the mode, so a scope opened in paint mode, or inside another scope,
// neither sets nor restores anything. The painter must outlive the scope.
XorPaint::WhiteImageScope::WhiteImageScope(QPainter &graphics)
    : i_oGraphics(graphics),
      i_bXor(graphics.compositionMode() == QPainter::RasterOp_SourceXorDestination)
{
    if (i_bXor)
        graphics.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

XorPaint::WhiteImageScope::~WhiteImageScope()
{
    if (i_bXor)
        i_oGraphics.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

QImage XorPaint::whiteXorSource(const QImage &image)
{
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
}

void XorPaint::drawXorLines(QPainter &graphics, const QList<QLine> &lines, const QColor &color)
{
    auto *image = dynamic_cast<QImage *>(graphics.device());
    const QTransform transform = graphics.deviceTransform();
    // Writing pixels bypasses the painter, so there must be no clip or scaling to honour. A shared
    // image would be copied by scanLine(), and the flips would miss the pixels the painter draws
    // to.
    const bool direct =
        image != nullptr && image->isDetached() &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32) &&
        !graphics.hasClipping() && transform.type() <= QTransform::TxTranslate;
    QList<QLine> rest;
    const QRgb mask = color.rgb() & 0x00ffffffu;
    for (const QLine &line : lines) {
        if (!direct || (line.x1() != line.x2() && line.y1() != line.y2())) {
            rest.append(line);
            continue;
        }
        const QLine at = line.translated(static_cast<int>(transform.dx()),
                                         static_cast<int>(transform.dy()));
        // Ends are inclusive and clamped to the image: at width 100 a line from -5 to 20 flips
        // columns 0 to 20, and one from 120 to 130 gives x0 = 120, x1 = 99 and flips nothing.
        const int x0 = std::max(0, std::min(at.x1(), at.x2()));
        const int x1 = std::min(image->width() - 1, std::max(at.x1(), at.x2()));
        const int y0 = std::max(0, std::min(at.y1(), at.y2()));
        const int y1 = std::min(image->height() - 1, std::max(at.y1(), at.y2()));
        for (int y = y0; y <= y1; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image->scanLine(y));
            for (int x = x0; x <= x1; ++x)
                row[x] ^= mask;
        }
    }
    if (rest.isEmpty())
        return;
    graphics.save();
    setXorMode(graphics);
    graphics.setPen(color);
    graphics.drawLines(rest);
    graphics.restore();
}

namespace {

// Dashes of a one-dot outline along a path of straight pieces, as filled rectangles: a dash
// pattern of dash dots on and dash dots off running on from piece to piece, starting offset
// dots in. Filling never stroke-converts a path, which hundreds of frames would make slow.
class DashWalker {
public:
    DashWalker(double dash, double offset) : i_dDash(dash), i_dPos(offset) {}

    // A horizontal (vertical) piece from a to b at the fixed coordinate c, a line of rows
    // (columns) [c0, c0 + thick).
    void run(bool horizontal, double from, double to, int c0, int thick, int skipStart,
             int skipEnd)
    {
        const double length = std::abs(to - from);
        const double sign = to >= from ? 1.0 : -1.0;
        double at = 0.0;
        while (at < length) {
            // With dash 4 and offset 6 the walk starts in a gap with 2 dots left, then comes a
            // dash from 2 to 6. i_dPos is kept between pieces, which carries the pattern round
            // corners. dash must be above 0 and offset not negative, as fmod keeps the sign.
            const double inPeriod = std::fmod(i_dPos, 2.0 * i_dDash);
            const bool on = inPeriod < i_dDash;
            const double left = (on ? i_dDash : 2.0 * i_dDash) - inPeriod;
            const double step = std::min(left, length - at);
            if (on) {
                double p0 = from + sign * at;
                double p1 = from + sign * (at + step);
                if (p0 > p1)
                    std::swap(p0, p1);
                // Both ends are floored and the end is excluded, so neighbouring stretches share
                // no dot and leave none out.
                int i0 = static_cast<int>(std::floor(p0));
                int i1 = static_cast<int>(std::floor(p1));
                // Rows or columns another piece already covers are left to it.
                i0 = std::max(i0, skipStart);
                // skipStart and skipEnd bound what is kept; a trimmed dash still uses up its part
                // of the pattern.
                i1 = std::min(i1, skipEnd);
                if (i1 > i0) {
                    if (horizontal)
                        i_rct_l.append(QRect(i0, c0, i1 - i0, thick));
                    else
                        i_rct_l.append(QRect(c0, i0, thick, i1 - i0));
                }
            }
            at += step;
            i_dPos += step;
        }
    }

    // All dashes in one call, which costs far less than a call a dash.
    void fill(QPainter &graphics, const QColor &color) const
    {
        if (i_rct_l.isEmpty())
            return;
        const QPen pen = graphics.pen();
        const QBrush brush = graphics.brush();
        graphics.setPen(Qt::NoPen);
        graphics.setBrush(color);
        graphics.drawRects(i_rct_l.constData(), static_cast<int>(i_rct_l.size()));
        graphics.setPen(pen);
        graphics.setBrush(brush);
    }

private:
    double i_dDash;
    double i_dPos;
    QList<QRect> i_rct_l;
};

} // namespace

void XorPaint::drawDashedRect(QPainter &graphics, const QRectF &rect, const QColor &color,
                              int width, double dash, double offset)
{
    const int thick = width < 1 ? 1 : width;
    // The outline's rows and columns: a pen thick dots wide centred on each edge.
    const int half = thick / 2;
    const int left = static_cast<int>(std::floor(rect.left())) - half;
    const int top = static_cast<int>(std::floor(rect.top())) - half;
    const int right = static_cast<int>(std::floor(rect.right())) - half;
    const int bottom = static_cast<int>(std::floor(rect.bottom())) - half;
    const int huge = 1 << 30;
    DashWalker walker(dash, offset);
    // Clockwise from the top-left corner; the sides leave out the rows of top and bottom.
    walker.run(true, rect.left(), rect.right() + thick - half, top, thick, -huge, huge);
    // For width 3, top 20 and bottom 40 the horizontal pieces fill rows 19 to 21 and 39 to 41, and
    // the sides keep rows 22 to 38. A dot filled twice would vanish under exclusive-or.
    walker.run(false, rect.top(), rect.bottom(), right, thick, top + thick, bottom);
    walker.run(true, rect.right() + thick - half, rect.left(), bottom, thick, -huge, huge);
    walker.run(false, rect.bottom(), rect.top(), left, thick, top + thick, bottom);
    walker.fill(graphics, color);
}

void XorPaint::drawDashedLine(QPainter &graphics, const QLineF &line, const QColor &color,
                              double dash, double offset)
{
    DashWalker walker(dash, offset);
    // A slanted line matches neither case, so it adds no dashes and nothing is drawn.
    if (line.y1() == line.y2())
        walker.run(true, line.x1(), line.x2(), static_cast<int>(std::floor(line.y1())), 1,
                   -(1 << 30), 1 << 30);
    else if (line.x1() == line.x2())
        walker.run(false, line.y1(), line.y2(), static_cast<int>(std::floor(line.x1())), 1,
                   -(1 << 30), 1 << 30);
    walker.fill(graphics, color);
}

} // namespace kelp::layout
