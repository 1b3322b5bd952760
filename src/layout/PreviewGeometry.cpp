/*
 * Converts between millimetres and view dots at 72 dpi times the magnification, and works out what
 * a preview has to show. A length of L mm takes L * dpi / 25.4 + 1 dots, and the fit magnification
 * solves the same formula backwards, so the two must change together. displayRange expects media
 * and jobs in one millimetre frame, which rollMedia sets up for roll media.
 */
#include "layout/PreviewGeometry.h"

#include "foundation/values/SizeCalc.h"

#include <algorithm>
#include <cmath>

namespace kelp::layout {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

double PreviewGeometry::zoomRange()
{
    return std::pow(ZOOM_MAGNIFICATION, ZOOM_LEVEL);
}

// 721 dots for 254 mm give 720 / 254 * 25.4 / 72 = 1.0, and viewSize turns that back into 721
// dots.
std::optional<double> PreviewGeometry::fitMagnification(int extentDots, double widthMm)
{
    // The negated test turns away NaN as well.
    if (!(widthMm > 0.0))
        return std::nullopt;
    return (extentDots - 1) / widthMm * 25.4 / BASE_DPI;
}

double PreviewGeometry::zoomIn(double magnification, double max)
{
    // With max 10 the threshold is 9: 7.5 steps to 9.375 and becomes 10, while 7 steps to 8.75 and
    // stays.
    const double next = magnification * ZOOM_MAGNIFICATION;
    // Within half a step of the bound it snaps to it.
    return next > max - (max - max / ZOOM_MAGNIFICATION) / 2.0 ? max : next;
}

double PreviewGeometry::zoomOut(double magnification, double min)
{
    const double next = magnification / ZOOM_MAGNIFICATION;
    return next < min + (min * ZOOM_MAGNIFICATION - min) / 2.0 ? min : next;
}

QSize PreviewGeometry::viewSize(double magnification, const DimDouble &rangeMm, const QSize &extent)
{
    const double dpi = magnification < 0.0 ? BASE_DPI : magnification * BASE_DPI;
    const double w = foundation::SizeCalc::roundDecimal(dpi * rangeMm.getWidth() / 25.4 + 1, 0);
    const double h = foundation::SizeCalc::roundDecimal(dpi * rangeMm.getHeight() / 25.4 + 1, 0);
    // Far beyond any screen: kept within what a widget size can hold.
    constexpr double limit = 1 << 24;
    // Clamped before the cast, as converting a double outside int's range is undefined.
    return QSize(std::max(static_cast<int>(std::clamp(w, 0.0, limit)), extent.width()),
                 std::max(static_cast<int>(std::clamp(h, 0.0, limit)), extent.height()));
}

int PreviewGeometry::keepAnchor(int value, double anchor, int extent, int oldMax, int newLength)
{
    if (oldMax <= 0)
        return 0;
    // Value 100, anchor 0.5 and extent 200 in 1000 dots grown to 2000 give 200 / 1000 * 2000 - 100
    // = 300. The result is not clamped and can be negative when the length shrinks.
    const double at = (value + anchor * extent) / oldMax * newLength - anchor * extent;
    return static_cast<int>(foundation::SizeCalc::roundDecimal(at, 0));
}

double PreviewGeometry::anchorFraction(double originMm, double lengthMm)
{
    if (!(lengthMm > 0.0))
        return 1.0;
    return std::clamp(1.0 - originMm / lengthMm, 0.0, 1.0);
}

RectDouble PreviewGeometry::rollMedia(const RectDouble &area, const PtDouble &origin,
                                      double mediaWidth, RectDouble &jobs)
{
    RectDouble media(-(area.getX() + origin.getX()), -(area.getY() + origin.getY()), mediaWidth,
                     0.0);
    if (origin.getX() == -1.0) {
        media.setX(-area.getX());
        // The old x cancels out: 200 mm of jobs in a 1000 mm area start at 400 wherever they were.
        jobs.setX(jobs.getX() + area.getWidth() / 2.0 - jobs.getWidth() / 2.0 - jobs.getX());
    }
    return media;
}

PreviewGeometry::Range PreviewGeometry::displayRange(RectDouble jobs, const RectDouble &media,
                                                     const Limits &limits)
{
    // The lower bound goes first, since the width is then cut from the corrected x.
    if (jobs.getX() < limits.dScanMin)
        jobs.setX(limits.dScanMin);
    if (jobs.getX() + jobs.getWidth() > limits.dScanMax)
        jobs.setWidth(limits.dScanMax - jobs.getX());
    if (jobs.getY() < limits.dFeedMin)
        jobs.setY(limits.dFeedMin);
    if (jobs.getY() + jobs.getHeight() > limits.dFeedMax)
        jobs.setHeight(limits.dFeedMax - jobs.getY());
    Range range;
    double width;
    double right;
    // The union of both spans, with the margin telling how far the jobs start before the media:
    // media 0..1000 and jobs -50..150 give width 1050 and margin 50.
    if (media.getX() <= jobs.getX()) {
        width = std::max(media.getWidth(), jobs.getX() + jobs.getWidth() - media.getX());
        right = 0.0;
    } else {
        width = std::max(jobs.getWidth(), media.getX() + media.getWidth() - jobs.getX());
        right = media.getX() - jobs.getX();
    }
    double height;
    double bottom;
    if (media.getY() <= jobs.getY()) {
        height = std::max(media.getHeight(), jobs.getY() + jobs.getHeight() - media.getY());
        bottom = 0.0;
    } else {
        height = std::max(jobs.getHeight(), media.getY() + media.getHeight() - jobs.getY());
        bottom = media.getY() - jobs.getY();
    }
    range.oSize = DimDouble(width, height);
    range.oRBMargin = DimDouble(right, bottom);
    return range;
}

QStringList PreviewGeometry::movementItems(int unit)
{
    if (unit == 1)
        return {QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("1"),
                QStringLiteral("10"), QStringLiteral("100")};
    return {QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1"),
            QStringLiteral("10"), QStringLiteral("100")};
}

QList<double> PreviewGeometry::movementSteps(int unit)
{
    // Entries pair by index with movementItems, so 0.25 inch is 6.35 mm.
    if (unit == 1)
        return {6.35, 12.7, 25.4, 254.0, 2540.0};
    return {0.01, 0.1, 1.0, 10.0, 100.0};
}

} // namespace kelp::layout
