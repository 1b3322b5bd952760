/*
 * Draws the media, table, origin and reference line from rectangles kept in millimetres and
 * converted to dots at each paint, so a changed view scale needs no new values. Every painter that
 * draws first sets plain paint mode, because the same QPainter may still be in exclusive-or mode
 * from a selection frame. Fills are opaque white or black and cover what was painted before them,
 * so the order of the painters matters.
 */
#include "layout/AreaPainters.h"

#include "layout/XorPaint.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::layout {

using foundation::RectDouble;

namespace {

const QColor kAreaInside(255, 255, 255);
const QColor kClipLine(255, 0, 0);
const QColor kOrgLine(0, 0, 255);

QRectF dots(const gui::StrategicCanvas &viewer, const RectDouble &mm)
{
    const RectDouble r = viewer.convRectToDot(mm);
    return QRectF(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The band of a roll from the top of the drawn region down to the start of the print area.
QRectF openBand(const QRectF &r)
{
    // The height of the area plays no part: an area starting at y = 200 dots gives a band from -1
    // to 199.
    return QRectF(r.x() - 1.0, -1.0, r.width(), r.y());
}

void fillAndOutline(QPainter &graphics, const QRectF &band, const QColor &fill, const QColor &line)
{
    // The fill goes first, otherwise it would cover part of the outline. The brush is cleared
    // because drawRect() would fill with whatever brush was left set.
    graphics.fillRect(band, fill);
    graphics.setPen(QPen(line, 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(band);
}

} // namespace

void PainterMediaSize::setPrintArea(const RectDouble &area, bool roll)
{
    i_rctPrintAreaMm = area;
    i_bRoll = roll;
}

void PainterMediaSize::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setPaintMode(graphics);
    const QRectF r = dots(viewer, i_rctPrintAreaMm);
    // For a roll only the band above the area's start is whitened; otherwise the area itself is,
    // moved one dot up and left.
    const QRectF band = i_bRoll ? openBand(r) : r.translated(-1.0, -1.0);
    fillAndOutline(graphics, band, kAreaInside, Qt::black);
}

void PainterTwinRoll::setPrintArea(const RectDouble &left, const RectDouble &right)
{
    i_rctLeftPrintAreaMm = left;
    i_rctRightPrintAreaMm = right;
}

void PainterTwinRoll::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setPaintMode(graphics);
    const QRectF left = openBand(dots(viewer, i_rctLeftPrintAreaMm));
    const QRectF right = openBand(dots(viewer, i_rctRightPrintAreaMm));
    // Both fills come before both outlines, so where the bands touch, the second fill cannot wipe
    // out the edge of the first.
    graphics.fillRect(left, kAreaInside);
    graphics.fillRect(right, kAreaInside);
    graphics.setPen(QPen(Qt::black, 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(left);
    graphics.drawRect(right);
}

void PainterTableArea::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setPaintMode(graphics);
    graphics.setPen(QPen(Qt::black, 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(dots(viewer, i_rctTableAreaMm).translated(-1.0, -1.0));
}

void PainterPrintArea::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setPaintMode(graphics);
    fillAndOutline(graphics, dots(viewer, i_rctPrintAreaMm).translated(-1.0, -1.0), kAreaInside,
                   kClipLine);
}

void PainterOrigin::setOrign(const RectDouble &printArea, const foundation::PtDouble &origin)
{
    i_rctPrintAreaMm = printArea;
    i_ptOrgMm = origin;
}

void PainterOrigin::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setPaintMode(graphics);
    // The origin is relative to the print area's corner, so both are added in millimetres before
    // conversion: an area at 10 mm with its origin at 5 mm puts the line at 15 mm.
    const double x = viewer.convDoubleXToDot(i_rctPrintAreaMm.getX() + i_ptOrgMm.getX());
    const double y = viewer.convDoubleYToDot(i_rctPrintAreaMm.getY() + i_ptOrgMm.getY());
    const QRect area = viewer.getDrawArea();
    graphics.setPen(QPen(kOrgLine, 1.0));
    graphics.drawLine(QPointF(x - 1.0, 0.0), QPointF(x - 1.0, area.height()));
    graphics.drawLine(QPointF(0.0, y - 1.0), QPointF(area.width(), y - 1.0));
}

void PainterReferenceLine::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_bDraw)
        return;
    XorPaint::setPaintMode(graphics);
    const QRectF r = dots(viewer, i_rctLineSizeMm);
    // The bar ends exactly at the rectangle's left edge: with x = 50 dots it covers 47 to 50. The
    // rectangle's width is not used.
    graphics.fillRect(QRectF(r.x() - 3.0, r.y() - 1.0, 3.0, r.height()), Qt::black);
}

} // namespace kelp::layout
