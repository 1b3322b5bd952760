/*
 * Each painter builds its rectangles and points in picture millimetres, lets the canvas convert
 * them to dots, and draws most of them one dot left and up so that fills, outlines, lines and
 * markers agree. Preset values are relative: the print area counts from the max area's corner and
 * the origin from the print area's corner, and the shared base class adds up these offsets. The
 * value painters draw nothing until setTarget has supplied a preset. An indicator strip first
 * reserves room for its three markers, then places two distance texts one after the other, each
 * avoiding what is already reserved.
 */
#include "layout/PrintAreaPainters.h"

#include "layout/AbInfArea.h"

#include "printsettings/AbPropArea.h"

#include "gui/StrategicCanvas.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cmath>

namespace kelp::layout {

using foundation::RectDouble;
using printsettings::AbPropArea;

namespace {

// Fractions of a dot are kept here; callers that need whole dots truncate them themselves.
QRectF areaPixelRect(const gui::StrategicCanvas &viewer, const RectDouble &mm)
{
    const RectDouble r = viewer.convRectToDot(mm);
    return QRectF(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

} // namespace

void PainterTable::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_infArea)
        return;
    graphics.save();
    const foundation::DimDouble table = i_infArea->getTableSize();
    const QRectF r = areaPixelRect(viewer, RectDouble(0.0, i_infArea->getTableBottomRestTotal(),
                                                      table.getWidth(), table.getHeight()));
    // One dot larger each way, because an outline of width w covers w + 1 dots: for x 10 and width
    // 100 both the fill and such an outline cover dots 9 to 109.
    graphics.fillRect(QRectF(r.x() - 1, r.y() - 1, r.width() + 1, r.height() + 1),
                      AbInfArea::colorTable());
    const foundation::DimDouble max = i_infArea->getMaxArea();
    // The table's own offset plus its rests gives the corner from which _clipX and _clipY also
    // count, so the two places must stay in step.
    const QRectF m = areaPixelRect(
        viewer, RectDouble(i_infArea->getTableRightRest(),
                           i_infArea->getTableBottomRest() + i_infArea->getTableBottomRestTotal(),
                           max.getWidth(), max.getHeight()));
    graphics.setPen(AbInfArea::colorValidArea());
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(QRectF(m.x() - 1, m.y() - 1, m.width(), m.height()));
    graphics.restore();
}

double AbPrintAreaValuePainter::_get(const char *key) const
{
    // Without a preset the values read as 0, so the distance texts can be asked for before
    // setTarget.
    return i_propArea ? i_propArea->getDouble(QString::fromLatin1(key)) : 0.0;
}

int AbPrintAreaValuePainter::_getInt(const char *key) const
{
    return i_propArea ? i_propArea->getInteger(QString::fromLatin1(key)) : 0;
}

// Uses i_infArea unchecked, here and in the three methods below, so a caller must test it first,
// as the paint methods do.
double AbPrintAreaValuePainter::_clipX() const
{
    return _get(AbPropArea::KEY_AREA_X) + i_infArea->getTableRightRest();
}

double AbPrintAreaValuePainter::_clipY() const
{
    return _get(AbPropArea::KEY_AREA_Y) + i_infArea->getTableBottomRest() +
           i_infArea->getTableBottomRestTotal();
}

double AbPrintAreaValuePainter::_orgX() const
{
    // The origin is stored relative to the print area, so moving the area carries the origin
    // along.
    return _clipX() + _get(AbPropArea::KEY_ORG_X);
}

double AbPrintAreaValuePainter::_orgY() const
{
    return _clipY() + _get(AbPropArea::KEY_ORG_Y);
}

void PainterClip::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_propArea || !i_infArea)
        return;
    const QRectF c = areaPixelRect(viewer, RectDouble(_clipX(), _clipY(),
                                                      _get(AbPropArea::KEY_AREA_SCAN),
                                                      _get(AbPropArea::KEY_AREA_FEED)));
    const QRectF shape(c.x() - 1, c.y() - 1, c.width(), c.height());
    graphics.save();
    // Filled before the outline is drawn, or the white would cover the red line's left and top
    // sides.
    graphics.fillRect(shape, colorAreaInside());
    graphics.setPen(colorClipLine());
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(shape);
    graphics.restore();
}

void PainterOmit::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_propArea || !i_infArea || i_omitImage.isNull())
        return;
    // Just the size of this rectangle is used; the position comes from the two policies below.
    const QRectF omit = areaPixelRect(viewer, RectDouble(_orgX(), _orgY(), i_infArea->getOmitWidth(),
                                                         i_infArea->getOmitHeight()));
    const int w = static_cast<int>(omit.width());
    const int h = static_cast<int>(omit.height());
    const int ox = static_cast<int>(viewer.convDoubleXToDot(_orgX()));
    const int oy = static_cast<int>(viewer.convDoubleYToDot(_orgY()));
    int left = ox - 1;
    // With the origin at dot 200 and a width of 50 the image starts at 149, 174 or 200 for
    // policies 0, 1 and 2. Policies 0 and 2 leave dot 199 free, where PainterOrg draws its line;
    // an unknown policy starts on that line.
    switch (_getInt(AbPropArea::KEY_PLCY_SCAN)) {
    case 0: left = ox - 1 - w; break;
    case 1: left = ox - 1 - w / 2; break;
    case 2: left = ox; break;
    default: break;
    }
    int top = oy - 1;
    // Same rule along the feed, with the height in place of the width.
    switch (_getInt(AbPropArea::KEY_PLCY_FEED)) {
    case 0: top = oy - 1 - h; break;
    case 1: top = oy - 1 - h / 2; break;
    case 2: top = oy; break;
    default: break;
    }
    const QRectF c = areaPixelRect(viewer, RectDouble(_clipX(), _clipY(),
                                                      _get(AbPropArea::KEY_AREA_SCAN),
                                                      _get(AbPropArea::KEY_AREA_FEED)));
    graphics.save();
    // Keeps the image off PainterClip's outline: for x 10 and width 100 the outline lies on dots 9
    // and 109, and the clip ends after dot 107.
    graphics.setClipRect(QRectF(c.x(), c.y(), c.width() - 2, c.height() - 2));
    graphics.drawImage(QRect(left, top, w, h), i_omitImage);
    graphics.restore();
}

void PainterOrg::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_propArea || !i_infArea)
        return;
    // Shifted by one dot like the area's outline, so an origin on the area's edge falls on its red
    // line.
    const double x = viewer.convDoubleXToDot(_orgX()) - 1;
    const double y = viewer.convDoubleYToDot(_orgY()) - 1;
    graphics.save();
    graphics.setPen(colorOrgLine());
    graphics.drawLine(QPointF(x, 0), QPointF(x, viewer.getHeight()));
    graphics.drawLine(QPointF(0, y), QPointF(viewer.getWidth(), y));
    graphics.restore();
}

// Indicators ---------------------------------------------------------------------------------

double AbPainterAreaIndicator::_orgDistance() const
{
    // The preset holds the distance from the near edge, so left-top strips take the rest: an area
    // of 300 with its origin at 100 shows 200.
    if (i_bHorizontal)
        return i_bLeftTop ? _get(AbPropArea::KEY_AREA_SCAN) - _get(AbPropArea::KEY_ORG_X)
                          : _get(AbPropArea::KEY_ORG_X);
    return i_bLeftTop ? _get(AbPropArea::KEY_AREA_FEED) - _get(AbPropArea::KEY_ORG_Y)
                      : _get(AbPropArea::KEY_ORG_Y);
}

double AbPainterAreaIndicator::_divDistance() const
{
    // Tested here too, since _getDivStr is public and can be called without going through paint.
    if (!i_infArea)
        return 0.0;
    const foundation::DimDouble max = i_infArea->getMaxArea();
    // The gap between the print area and the max area: with max 1000, x 50 and scan 300 it is 650
    // for left-top strips and 50 otherwise. An area reaching past the max area gives a negative
    // figure.
    if (i_bHorizontal)
        return i_bLeftTop ? max.getWidth() - (_get(AbPropArea::KEY_AREA_X) + _get(AbPropArea::KEY_AREA_SCAN))
                          : _get(AbPropArea::KEY_AREA_X);
    return i_bLeftTop ? max.getHeight() - (_get(AbPropArea::KEY_AREA_Y) + _get(AbPropArea::KEY_AREA_FEED))
                      : _get(AbPropArea::KEY_AREA_Y);
}

void AbPainterAreaIndicator::_drawMarker(QPainter &graphics, double at, bool filled) const
{
    // The tip sits on this dot and the base reaches 7 dots to either side. A filled marker takes
    // the pen's colour, so the pen must be set before the call.
    const int c = static_cast<int>(at - 1);
    QPolygon triangle;
    if (i_bHorizontal)
        triangle << QPoint(c, 13) << QPoint(c - 7, 2) << QPoint(c + 7, 2) << QPoint(c, 13);
    else
        triangle << QPoint(13, c) << QPoint(2, c - 7) << QPoint(2, c + 7) << QPoint(13, c);
    if (filled)
        graphics.setBrush(graphics.pen().color());
    else
        graphics.setBrush(Qt::NoBrush);
    graphics.drawPolygon(triangle);
}

int AbPainterAreaIndicator::textStart(double from, double to, int width, int length,
                                      const QList<QPair<double, double>> &taken)
{
    // The ends may come in either order, as the direction of an axis on screen is the canvas's
    // matter.
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const auto fits = [&](double start) {
        if (start < 0.0 || start + width > length)
            return false;
        // Spans that merely touch do not count as an overlap.
        for (const QPair<double, double> &span : taken)
            if (start < span.second && start + width > span.first)
                return false;
        return true;
    };
    // A segment 100..200 and a width of 40 give the candidates 130, 209 and 51, tried in that
    // order. A text wider than its segment is pushed out by the marker spans at the ends, not by a
    // test of the segment itself.
    const double centred = low + (high - low - width) / 2.0;
    const QList<double> candidates{centred, high + MARKER_CLEARANCE,
                                   low - MARKER_CLEARANCE - width};
    for (const double start : candidates)
        if (fits(start))
            return static_cast<int>(std::floor(start));
    // Nearest free place along the strip, searched outward from the centred one.
    const int maxStart = std::max(length - width, 0);
    // A text wider than the strip leaves 0 as the one possible start.
    const int from0 = std::clamp(static_cast<int>(centred), 0, maxStart);
    for (int step = 1; step <= length; ++step)
        for (const int start : {from0 + step, from0 - step})
            if (start >= 0 && start <= maxStart && fits(start))
                return start;
    // No free place exists, so the text overlaps something rather than being dropped.
    return from0;
}

void AbPainterAreaIndicator::_drawText(QPainter &graphics, const QString &text, double from,
                                       double to, int baseline, int length,
                                       QList<QPair<double, double>> &taken) const
{
    const QFontMetrics metrics(graphics.font());
    const int width = metrics.horizontalAdvance(text);
    const int start = textStart(from, to, width, length, taken);
    // Recorded with 3 dots of padding on both sides, so the next text keeps its distance; this
    // makes the order of the calls matter.
    taken.append({start - 3.0, start + width + 3.0});
    graphics.setPen(colorIntvl());
    if (i_bHorizontal) {
        graphics.drawText(QPoint(start, baseline), text);
        return;
    }
    // Reads upwards: the text's upper end is at start + width.
    const int upper = start + width;
    graphics.save();
    // After the turn the text begins at upper and runs up to start, filling the span just
    // recorded, and baseline becomes the distance from the strip's left side.
    graphics.translate(0, upper);
    graphics.rotate(-90);
    graphics.drawText(QPoint(0, baseline), text);
    graphics.restore();
}

void AbPainterAreaIndicator::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    // An area without width or height has no edges to mark, so the strip stays empty.
    if (!i_propArea || !i_infArea || _get(AbPropArea::KEY_AREA_SCAN) == 0.0 ||
        _get(AbPropArea::KEY_AREA_FEED) == 0.0)
        return;
    graphics.save();
    QFont font(QString::fromLatin1(FONT_IND_NAME));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(FONT_IND_POINT);
    graphics.setFont(font);
    const QFontMetrics metrics(font);
    const int baseline = metrics.ascent() + metrics.leading();
    const foundation::DimDouble max = i_infArea->getMaxArea();
    double nearEdge, farEdge, org, maxNear, maxFar;
    if (i_bHorizontal) {
        nearEdge = viewer.convDoubleXToDot(_clipX());
        farEdge = viewer.convDoubleXToDot(_clipX() + _get(AbPropArea::KEY_AREA_SCAN));
        org = viewer.convDoubleXToDot(_orgX());
        maxNear = viewer.convDoubleXToDot(i_infArea->getTableRightRest());
        maxFar = viewer.convDoubleXToDot(i_infArea->getTableRightRest() + max.getWidth());
    } else {
        const double bottom = i_infArea->getTableBottomRest() + i_infArea->getTableBottomRestTotal();
        nearEdge = viewer.convDoubleYToDot(_clipY());
        farEdge = viewer.convDoubleYToDot(_clipY() + _get(AbPropArea::KEY_AREA_FEED));
        org = viewer.convDoubleYToDot(_orgY());
        maxNear = viewer.convDoubleYToDot(bottom);
        maxFar = viewer.convDoubleYToDot(bottom + max.getHeight());
    }
    const int length = i_bHorizontal ? viewer.getWidth() : viewer.getHeight();
    QList<QPair<double, double>> taken;
    // The centres carry the same one-dot shift as _drawMarker: a marker at 101 reserves 91..109
    // round a triangle spanning 93..107.
    for (const double at : {nearEdge, farEdge, org})
        taken.append({at - 1 - MARKER_CLEARANCE, at - 1 + MARKER_CLEARANCE});
    graphics.setPen(colorClipLine());
    _drawMarker(graphics, nearEdge, true);
    _drawMarker(graphics, farEdge, true);
    graphics.setPen(colorInd());
    _drawMarker(graphics, org, false);
    // The gap first: it sits at the strip's end, where a text has the least room to move.
    if (i_bLeftTop) {
        // Each text goes to the segment its figure measures, so these pairs must match
        // _divDistance and _orgDistance for the same side.
        _drawText(graphics, _getDivStr(), farEdge, maxFar, baseline, length, taken);
        _drawText(graphics, _getOrgStr(), org, farEdge, baseline, length, taken);
    } else {
        _drawText(graphics, _getDivStr(), maxNear, nearEdge, baseline, length, taken);
        _drawText(graphics, _getOrgStr(), nearEdge, org, baseline, length, taken);
    }
    graphics.restore();
}

QString AbPainterAreaIndicatorMm::_format(double mm) const
{
    return foundation::SizeCalc::roundMmStr(mm, i_dcmlKeyMov);
}

QString AbPainterAreaIndicatorInch::_format(double mm) const
{
    // Distances stay in millimetres up to this point; the conversion affects the text alone.
    return foundation::SizeCalc::convMmToInchStr(mm, i_dcmlKeyMov);
}

} // namespace kelp::layout
