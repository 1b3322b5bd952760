/*
 * Draws the separate layers of a curve canvas, each painter fetching its data at paint time from a
 * source it was given but does not own. AbCurveViewerPainter::paint picks the solid or the dashed
 * routine, and its subclasses supply the curve, control points and active point. The polylines of
 * all curves go through curvePoints, so they share one mapping from values to pixels.
 * CurveMotionPainter differs: it keeps its own copies of the dragged curves behind a lock and asks
 * the viewer to repaint just the overlay.
 */
#include "color/ui/ColorCurvePainters.h"

#include "foundation/logging/ColorLiteral.h"

#include "gui/StrategicCanvas.h"
#include "gui/ui/StrategicViewer.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QPolygon>

namespace kelp::color {

CurveBaseViewerPainter::CurveBaseViewerPainter(int size, const QPoint &offset)
    : i_sizeCanvas(size), i_ptOffset(offset)
{
}

void CurveBaseViewerPainter::paint(const gui::StrategicCanvas &, QPainter &graphics)
{
    graphics.save();
    const int s = i_sizeCanvas;
    const int ox = i_ptOffset.x();
    const int oy = i_ptOffset.y();
    // The fill comes first because it covers the whole square; edges and grid are drawn over it.
    graphics.fillRect(ox, oy, s, s, BASE_COLOR);
    // The raised edge: light top and left, dark bottom and right.
    graphics.setPen(BASE_COLOR.lighter(130));
    graphics.drawLine(ox, oy, ox + s - 1, oy);
    graphics.drawLine(ox, oy, ox, oy + s - 1);
    graphics.setPen(BASE_COLOR.darker(150));
    graphics.drawLine(ox, oy + s - 1, ox + s - 1, oy + s - 1);
    graphics.drawLine(ox + s - 1, oy, ox + s - 1, oy + s - 1);
    graphics.setPen(LINE_COLOR);
    // The 2 pixels taken off are the raised edge on both sides. The division truncates: size 130
    // gives q = 32 and lines at 33, 65 and 97 from the offset, and any remainder widens the last
    // cell.
    const int q = (s - 2) / 4;
    for (int k = 1; k <= 3; ++k) {
        const int x = ox + 1 + k * q;
        const int y = oy + 1 + k * q;
        graphics.drawLine(x, oy, x, oy + s);
        graphics.drawLine(ox, y, ox + s, y);
    }
    graphics.restore();
}

AbCurveViewerPainter::AbCurveViewerPainter(const QColor &color, bool dotted, const QPoint &offset)
    : i_colLine(color), i_ptOffset(offset), i_bDotLine(dotted)
{
}

void AbCurveViewerPainter::setOutputDotValue(int divisor)
{
    // Zero or a negative divisor becomes 1, since _drawLine divides by this value directly when
    // placing the control marks.
    i_valOutputDot = divisor > 0 ? divisor : 1;
}

QList<QPoint> AbCurveViewerPainter::curvePoints(const CurveData &curve, const QPoint &offset,
                                                int divisor)
{
    const int n = int(curve.size());
    const int s = divisor > 0 ? divisor : 1;
    QList<QPoint> points;
    points.reserve(n);
    // The curve's length also serves as its height, so a value of 0 lands n pixels below the
    // offset. With 256 entries, offset 0 and divisor 1, value 0 is at y 256 and value 255 at y 1;
    // with divisor 2, value 255 truncates to 127 and is at y 129.
    for (int i = 0; i < n; ++i)
        points.append(QPoint(offset.x() + i, offset.y() + n - curve.at(i) / s));
    return points;
}

void AbCurveViewerPainter::paint(const gui::StrategicCanvas &, QPainter &graphics)
{
    graphics.save();
    if (i_bDotLine)
        _drawDotLine(graphics);
    else
        _drawLine(graphics);
    graphics.restore();
}

void AbCurveViewerPainter::_drawLine(QPainter &graphics)
{
    const std::optional<CurveData> curve = _getCurve();
    // A source without a curve leaves the canvas as the earlier painters made it.
    if (!curve || curve->isEmpty())
        return;
    graphics.setPen(QPen(i_colLine, 1));
    const QList<QPoint> points = curvePoints(*curve, i_ptOffset, i_valOutputDot);
    graphics.drawPolyline(points.constData(), int(points.size()));
    // Without control points the line stands alone; the active mark is skipped too.
    const std::optional<CurveControls> controls = getControls();
    if (!controls)
        return;
    const int n = int(curve->size());
    const int half = DOT_CTRL / 2;
    // Maps a control point (entry, value) by the same rule as curvePoints, then steps back half a
    // mark to centre it. With 256 entries, offset 0 and divisor 1, the point (100, 200) puts the
    // mark's corner at (97, 53).
    auto at = [&](const QPoint &p) {
        return QPoint(i_ptOffset.x() + p.x() - half,
                      i_ptOffset.y() + n - p.y() / i_valOutputDot - half);
    };
    if (const std::optional<QPoint> active = _getActiveControl())
        graphics.fillRect(QRect(at(*active), QSize(DOT_CTRL, DOT_CTRL)), i_colLine);
    graphics.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given size, so DOT_CTRL - 1
    // gives an outline as large as the filled square. The active point is outlined as well if it
    // is in the list.
    for (const QPoint &p : *controls)
        graphics.drawRect(QRect(at(p), QSize(DOT_CTRL - 1, DOT_CTRL - 1)));
}

// Draws the line only: a dotted curve shows no control points, even when getControls() would
// return some.
void AbCurveViewerPainter::_drawDotLine(QPainter &graphics)
{
    const std::optional<CurveData> curve = _getCurve();
    if (!curve || curve->isEmpty())
        return;
    QPen pen(i_colLine, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(5);
    // Qt measures dashes in pen widths, so at width 1 these are 5 pixels on and 5 off.
    pen.setDashPattern({5, 5});
    graphics.setPen(pen);
    const QList<QPoint> points = curvePoints(*curve, i_ptOffset, i_valOutputDot);
    graphics.drawPolyline(points.constData(), int(points.size()));
}

ColorAdjustCurvePainter::ColorAdjustCurvePainter(const IfColorCurveData *source, int ink,
                                                 const QColor &color, bool dotted,
                                                 const QPoint &offset)
    : AbCurveViewerPainter(color, dotted, offset), i_cdInk(ink), i_mdtCurve(source)
{
}

std::optional<CurveControls> ColorAdjustCurvePainter::getControls() const
{
    return i_mdtCurve->getControls(i_cdInk);
}

std::optional<CurveData> ColorAdjustCurvePainter::_getCurve() const
{
    // The dotted flag goes to the source as well, so it selects which curve is fetched and not
    // just the line style.
    return i_mdtCurve->getCurveData(i_cdInk, i_bDotLine);
}

std::optional<QPoint> ColorAdjustCurvePainter::_getActiveControl() const
{
    return i_mdtCurve->getActiveCtrl(i_cdInk);
}

DensityCurvePainter::DensityCurvePainter(const IfPreviewCurve *component, const QColor &color)
    : AbCurveViewerPainter(color, false, QPoint(0, 0)), i_mdtComp(component)
{
}

void DensityCurvePainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    // Fills the whole canvas first, so this painter hides whatever was painted below it.
    graphics.fillRect(0, 0, viewer.getWidth(), viewer.getHeight(), BACK_COLOR);
    AbCurveViewerPainter::paint(viewer, graphics);
}

std::optional<CurveData> DensityCurvePainter::_getCurve() const
{
    return i_mdtComp->getCurve();
}

ColorMultiCurvePainter::ColorMultiCurvePainter(const IfMultiCurveData *panel, int ink,
                                               const QColor &color, const QPoint &offset)
    : i_mdtPanel(panel), i_cdInk(ink), i_colLine(color), i_ptOffset(offset)
{
}

void ColorMultiCurvePainter::paint(const gui::StrategicCanvas &, QPainter &graphics)
{
    graphics.save();
    if (const std::optional<CurveData> primary = i_mdtPanel->getCurveData(1, i_cdInk)) {
        graphics.setPen(QPen(i_colLine, 1));
        const QList<QPoint> points =
            AbCurveViewerPainter::curvePoints(*primary, i_ptOffset, i_valOutputDot);
        graphics.drawPolyline(points.constData(), int(points.size()));
    }
    if (std::optional<CurveData> tertiary = i_mdtPanel->getCurveData(2, i_cdInk)) {
        const double percent = i_mdtPanel->getPrimaryPercent(i_cdInk);
        // Scales the fetched copy before the divisor is applied, truncating to whole values: 201
        // at 50 percent becomes 100. The source's own data stays unchanged.
        for (int &value : *tertiary)
            value = int(value * percent / 100.0);
        QPen pen(i_colLine, 1, Qt::CustomDashLine);
        pen.setDashPattern({5, 5});
        graphics.setPen(pen);
        const QList<QPoint> points =
            AbCurveViewerPainter::curvePoints(*tertiary, i_ptOffset, i_valOutputDot);
        graphics.drawPolyline(points.constData(), int(points.size()));
    }
    graphics.restore();
}

DensityViewerPainter::DensityViewerPainter(std::function<int()> density, const QColor &color)
    : i_cmpDensity(std::move(density)), i_colLine(color)
{
}

void DensityViewerPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    graphics.save();
    const int w = viewer.getWidth();
    const int h = viewer.getHeight();
    graphics.fillRect(0, 0, w, h, BACK_COLOR);
    const QPolygon ramp({QPoint(OFFSET, h - OFFSET), QPoint(w - OFFSET, h - OFFSET),
                         QPoint(w - OFFSET, OFFSET)});
    graphics.setPen(RAMP_LINE);
    graphics.setBrush(RAMP_FILL);
    graphics.drawPolygon(ramp);
    // An empty callback counts as 0, which shows the wedge half full.
    const int v = i_cmpDensity ? i_cmpDensity() : 0;
    // Maps -50 .. 50 to 0 .. s, multiplying before dividing so the integer division loses little.
    // For a canvas 106 wide s is 100: -50 gives 0, 0 gives 50 and 50 gives 100.
    auto f = [v](int s) { return s * (v + VAL_MID) / VAL_MAX; };
    const int fx = f(w - 6);
    const int fy = f(h - 6);
    // At the lowest value both sides are 0, and the polygon would still draw its outline, so
    // nothing is drawn.
    if (fx > 0 && fy > 0) {
        const QPolygon value({QPoint(VAL_OFFSET, h - OFFSET), QPoint(VAL_OFFSET + fx, h - OFFSET),
                              QPoint(VAL_OFFSET + fx, (h - OFFSET) - fy + 1)});
        graphics.setPen(i_colLine);
        graphics.setBrush(i_colLine);
        graphics.drawPolygon(value);
    }
    graphics.restore();
}

void FramePainter::paint(const gui::StrategicCanvas &, QPainter &graphics)
{
    // The painter stays installed and is switched by frameON and frameOFF; neither of them
    // repaints.
    if (!i_bDraw)
        return;
    graphics.save();
    graphics.setPen(FRAME_COLOR);
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(0, 0, i_sizeCanvas, i_sizeCanvas);
    graphics.restore();
}

CurveMotionPainter::CurveMotionPainter(gui::StrategicViewer *viewer, const QPoint &offset)
    : i_oViewer(viewer), i_ptOffset(offset)
{
}

// Stores the curve without repainting; redrawCurve does the same and shows it at once. An ink
// already stored is replaced.
void CurveMotionPainter::setPreCurve(int ink, const CurveData &curve,
                                     const std::optional<QPoint> &activeCtrl)
{
    std::lock_guard<std::recursive_mutex> lock(i_oLock);
    i_preCrv_m[ink] = Shown{curve, activeCtrl};
}

void CurveMotionPainter::redrawCurve(int ink, const CurveData &curve,
                                     const std::optional<QPoint> &activeCtrl)
{
    {
        // The inner block releases the lock before the repaint is requested, because paint() takes
        // the same lock.
        std::lock_guard<std::recursive_mutex> lock(i_oLock);
        i_preCrv_m[ink] = Shown{curve, activeCtrl};
    }
    if (i_oViewer)
        i_oViewer->repaintOverlay();
}

void CurveMotionPainter::clearPreCurve()
{
    std::lock_guard<std::recursive_mutex> lock(i_oLock);
    // Drops the stored curves only; the overlay is not repainted from here.
    i_preCrv_m.clear();
}

bool CurveMotionPainter::hasCurves() const
{
    std::lock_guard<std::recursive_mutex> lock(i_oLock);
    return !i_preCrv_m.empty();
}

void CurveMotionPainter::paint(const gui::StrategicCanvas &, QPainter &graphics)
{
    // Held for the whole drawing, so the map cannot change while it is being walked.
    std::lock_guard<std::recursive_mutex> lock(i_oLock);
    if (i_preCrv_m.empty())
        return;
    graphics.save();
    for (const auto &[ink, shown] : i_preCrv_m) {
        // The map is walked in ascending ink number, so where curves cross the higher ink lies on
        // top. Only exact white is replaced below; near-white inks keep their colour.
        QColor color = foundation::ColorLiteral::getInkColor(ink);
        // White inks would vanish on the white canvas.
        if (color == QColor(Qt::white))
            color = QColor(128, 128, 128);
        QPen pen(color, 2, Qt::CustomDashLine);
        // At pen width 2 the same pattern gives dashes and gaps of 10 pixels, twice those of the
        // dotted curve.
        pen.setDashPattern({5, 5});
        graphics.setPen(pen);
        const QList<QPoint> points =
            AbCurveViewerPainter::curvePoints(shown.curve, i_ptOffset, i_valOutputDot);
        graphics.drawPolyline(points.constData(), int(points.size()));
        if (shown.active) {
            const int n = int(shown.curve.size());
            // Centres a 6 pixel square on the active point, matching the size and place of the
            // filled mark in _drawLine.
            graphics.fillRect(i_ptOffset.x() + shown.active->x() - 3,
                              i_ptOffset.y() + n - shown.active->y() / i_valOutputDot - 3, 6, 6,
                              color);
        }
    }
    graphics.restore();
}

} // namespace kelp::color
