/*
 * Works out where a ruler's graduations and numbers fall, and draws them. The owner sets scroll
 * offset and drawn size with setDrawArea; each paint takes size, resolution and visible part from
 * the canvas, has layout turn them into marks, and draws the lines first, then the labels over
 * them. Both orientations share one calculation along the axis and differ in how points are built
 * and in the turn of the text.
 */
#include "gui/AbPainterScale.h"

#include "gui/StrategicCanvas.h"

#include "foundation/lang/JavaMath.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelp::gui {

namespace {

// Java's (int) cast: toward zero, saturated, NaN 0.
int toInt(double value)
{
    // NaN and out-of-range values are caught first because casting them to int is undefined in
    // C++.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(value);
}

} // namespace

QColor AbPainterScale::colorLine()
{
    return QColor(128, 128, 128);
}

QColor AbPainterScale::colorFont()
{
    return QColor(0, 192, 0);
}

QFont AbPainterScale::fontScale()
{
    QFont font(QString::fromLatin1(FONT_NAME_SCALE));
    font.setStyleHint(QFont::TypeWriter);
    // Pixels, not points, so the device's resolution does not change the label size.
    font.setPixelSize(FONT_SIZE_SCALE);
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal);
    return font;
}

// layout divides by both numbers, so neither may be 0.
AbPainterScale::AbPainterScale(Qt::Orientation orientation, double unitsPerInch,
                               int labelDivisor)
    : i_eOrientation(orientation), i_dUnitsPerInch(unitsPerInch), i_iLabelDivisor(labelDivisor)
{
}

void AbPainterScale::setDrawArea(const QPoint &offset, const foundation::DimDouble &area)
{
    i_ptDraw = offset;
    i_dimArea = area;
}

void AbPainterScale::setDrawArea(const QPoint &offset, const QSize &area)
{
    setDrawArea(offset, foundation::DimDouble(area.width(), area.height()));
}

AbPainterScale::Marks AbPainterScale::layout(int width, int height, double dpi,
                                             const QFontMetrics &fm,
                                             std::optional<std::pair<int, int>> shown) const
{
    Marks marks;
    const bool horizontal = i_eOrientation == Qt::Horizontal;
    // Along the axis: length L; across it: thickness T.
    const int length = horizontal ? width : height;
    const int thick = horizontal ? height : width;
    const double area = horizontal ? i_dimArea.getWidth() : i_dimArea.getHeight();
    const double offset = horizontal ? i_ptDraw.x() : i_ptDraw.y();
    const double unit = i_dUnitsPerInch;
    // Written as a negation so that a NaN resolution is refused too.
    if (!(dpi > 0.0) || !std::isfinite(dpi))
        return marks;

    // Values grow away from the far end. With 10 units an inch, 100 dpi, area 1000, offset 200 and
    // length 300, vLow is 50 and vHigh 80: 50 falls on pixel 299, the last one, and 80 on -1, just
    // outside.
    auto pos = [&](int v) { return area - dpi * v / unit - offset - 1; };
    const int vLow = toInt((area - offset - length) / dpi * unit);
    const int vHigh = toInt((area - offset) / dpi * unit);
    const int digits = std::max(QString::number(vLow).size(), QString::number(vHigh).size());
    const int w0 = fm.horizontalAdvance(QString(digits, QLatin1Char('0')));

    const double d = dpi / unit;
    if (d == 0.0)
        return marks;
    // The units one label covers, then rounded down to whole hundreds, or 10 when below 100. With
    // w0 32 and d 0.25 that is 128, so 100, and 25 dots.
    int labelStep = toInt(std::floor(w0 / d));
    labelStep = std::max(100 * (std::max(10 * (labelStep / 10), 10) / 100), 10);
    int labelDots = toInt(d * labelStep);
    if (labelDots <= 0)
        return marks;
    int tickStep = std::max(labelStep / 10, 1);
    // Long graduations at most 20 dots apart are thinned tenfold: w0 32 and d 2 give step 10 and
    // 20 dots, which become 100 and 200.
    if (labelDots <= 20) {
        tickStep *= 10;
        labelStep *= 10;
        labelDots *= 10;
    }
    // Rounded up so that neighbouring labels have room: w0 32 on 25 dots gives 2, a label on every
    // second long line.
    const int skip = (w0 + labelDots - 1) / labelDots;
    marks.iLabelStep = labelStep;
    marks.iTickStep = tickStep;
    marks.iSkip = skip;

    // Truncation toward zero loses no graduation inside the ruler; it can only add one beyond an
    // end.
    const int start = (vLow / tickStep) * tickStep;
    const int end = (vHigh / tickStep) * tickStep;
    const std::int64_t labelEvery = std::int64_t(labelStep) * skip;
    // Labels are laid out whole inside the part in sight: one cut at its end reads as another
    // number ("40" for 400).
    const int low = shown ? std::clamp(shown->first, 0, length) : 0;
    const int high = shown ? std::clamp(shown->second, low, length) : length;
    // Counted in 64 bits, since a step past an end near the int limit would overflow.
    for (std::int64_t v64 = start; v64 <= end; v64 += tickStep) {
        const int v = static_cast<int>(v64);
        if (v < 0 && !i_bMinusScale)
            continue;
        const bool isLong = v % labelStep == 0;
        const int at = toInt(pos(v));
        const int from = thick - (isLong ? thick / 2 : thick / 4);
        Tick tick;
        tick.bLong = isLong;
        if (horizontal) {
            tick.oFrom = QPoint(at, from);
            tick.oTo = QPoint(at, thick - 1);
        } else {
            tick.oFrom = QPoint(from, at);
            tick.oTo = QPoint(thick - 1, at);
        }
        marks.oTick_l.append(tick);

        // Multiples are counted from 0, so scrolling keeps the labels on the same values while the
        // steps are unchanged.
        if (v % labelEvery != 0)
            continue;
        // Hides the parameter of the same name, which low and high have already taken in.
        const int shown = i_bAbsValue ? std::abs(v) : v;
        Label label;
        label.iValue = v;
        label.sText = QString::number(shown / i_iLabelDivisor);
        label.iWidth = fm.horizontalAdvance(label.sText);
        const double t = pos(v);
        int left = toInt(t - label.iWidth / 2);
        const bool crossesLow = left < low;
        const bool crossesHigh = left + label.iWidth > high;
        if (crossesLow || crossesHigh) {
            // Only the label 0 is kept at an end, so the origin is always marked.
            if (v != 0)
                continue;
            // Slides the 0 inward if its line is in sight: with t 499, width 8 and high 500, left
            // goes from 495 to 492. The low end allows one pixel more, since 0 falls on -1 when
            // the offset equals the area.
            if (crossesHigh && t < high)
                left = crossesLow ? low : high - label.iWidth;
            else if (crossesLow && t >= low - 1)
                left = low;
            else
                continue;
        }
        label.iPos = left;
        marks.oLabel_l.append(label);
    }
    return marks;
}

void AbPainterScale::paint(const StrategicCanvas &viewer, QPainter &graphics)
{
    const bool horizontal = i_eOrientation == Qt::Horizontal;
    const QFont font = fontScale();
    graphics.setFont(font);
    const QFontMetrics fm(font, graphics.device());
    const double dpi = horizontal ? viewer.getDpi().getWidth() : viewer.getDpi().getHeight();
    // A ruler scrolled in a header shows only part of itself: its labels fit that part.
    std::optional<std::pair<int, int>> shown;
    // QRect's right and bottom are the last pixel inside, hence the + 1 for an open end. An empty
    // area leaves shown unset, which means the whole ruler.
    if (const QRect sight = viewer.getShownArea(); !sight.isEmpty())
        shown = horizontal ? std::pair(sight.left(), sight.right() + 1)
                           : std::pair(sight.top(), sight.bottom() + 1);
    const Marks marks = layout(viewer.getWidth(), viewer.getHeight(), dpi, fm, shown);

    graphics.setPen(colorLine());
    for (const Tick &tick : marks.oTick_l)
        graphics.drawLine(tick.oFrom, tick.oTo);

    graphics.setPen(colorFont());
    const int baseline = fm.ascent() - 3;
    for (const Label &label : marks.oLabel_l) {
        if (horizontal) {
            graphics.drawText(label.iPos, baseline, label.sText);
        } else {
            // Read bottom to top: turned a quarter counter-clockwise about the label's lower end.
            // save/restore rather than a reset, so a canvas offset (overlay layer) survives.
            graphics.save();
            // With iPos 40 and iWidth 16 the text starts at 56 and runs up to 40.
            graphics.translate(0, label.iPos + label.iWidth);
            graphics.rotate(-90.0);
            graphics.drawText(0, baseline, label.sText);
            graphics.restore();
        }
    }
}

} // namespace kelp::gui
