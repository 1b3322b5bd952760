/*
 * Turns sparse control points into a table with one output per input. Both classes take the points
 * in key order from the map, walk the segments between neighbours and clamp the results to the
 * output range. The straight version needs only the two ends of a segment, while the spline first
 * solves for the slope at every point and then evaluates one cubic per segment.
 */
#include "color/AbInterpolationAlgorithm.h"

#include "foundation/lang/JavaMath.h"

#include <algorithm>
#include <vector>

namespace kelp::color {

using foundation::JavaMath;

void AbInterpolationAlgorithm::_withinCurve(Curve &curve, int max)
{
    for (int &value : curve)
        value = std::clamp(value, 0, max);
}

std::optional<AbInterpolationAlgorithm::Curve>
InterpolationStraight::calcCurve(const std::optional<Controls> &controls, int inputMax,
                                 int outputMax) const
{
    // The check reads the map keys but the loop indexes by the points' own x, so each key must
    // equal the x of its point.
    if (!controls || controls->isEmpty() || inputMax < 0 || controls->firstKey() != 0 ||
        controls->lastKey() != inputMax)
        return std::nullopt;
    Curve curve(inputMax + 1, 0);
    const QList<QPoint> points = controls->values();
    for (qsizetype k = 1; k < points.size(); ++k) {
        const QPoint p = points.at(k - 1);
        const QPoint q = points.at(k);
        // Every step is one single-precision operation (this file is built without fused
        // multiply-add), in this order.
        const float slope = float(q.y() - p.y()) / float(q.x() - p.x());
        const float start = float(p.y()) - float(p.x()) * slope;
        // Both ends are included, so an inner point is written twice and the later segment's value
        // stays.
        for (int i = p.x(); i <= q.x(); ++i) {
            const float step = float(i) * slope;
            const float value = (start + step) + 0.5f;
            curve[i] = std::clamp(JavaMath::toInt(double(value)), 0, outputMax);
        }
    }
    _withinCurve(curve, outputMax);
    return curve;
}

std::optional<AbInterpolationAlgorithm::Curve>
InterpolationSpline::calcCurve(const std::optional<Controls> &controls, int inputMax,
                               int outputMax) const
{
    if (!controls || controls->size() < 2 || inputMax < 0)
        return std::nullopt;
    const QList<QPoint> points = controls->values();
    const int n = int(points.size());
    // Indexed from 1 as the method is written.
    std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1), h(size_t(n) + 1), s(size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        x[size_t(k)] = points.at(k - 1).x();
        y[size_t(k)] = points.at(k - 1).y();
    }
    for (int k = 1; k < n; ++k) {
        h[size_t(k)] = int(x[size_t(k) + 1] - x[size_t(k)]);
        s[size_t(k)] = (y[size_t(k) + 1] - y[size_t(k)]) / h[size_t(k)];
    }
    std::vector<double> a(size_t(n) + 1), b(size_t(n) + 1), c(size_t(n) + 1), r(size_t(n) + 1),
        m(size_t(n) + 1);
    // This first row, and the last one below, make the second derivative zero at the two ends of
    // the curve.
    a[1] = 0.0;
    b[1] = 1.0;
    c[1] = 0.5;
    r[1] = 1.5 * s[1];
    for (int k = 2; k < n; ++k) {
        const auto i = size_t(k);
        a[i] = 1.0 / h[i];
        b[i] = 2.0 * (h[i - 1] + h[i]);
        c[i] = h[i - 1];
        r[i] = 3.0 * (s[i] * h[i - 1] + s[i - 1] * h[i]);
    }
    const auto last = size_t(n);
    a[last] = 1.0;
    b[last] = 2.0;
    c[last] = 0.0;
    r[last] = 3.0 * s[last - 1];
    for (size_t k = 2; k <= last; ++k) {
        if (a[k] == 0.0)
            continue;
        // For these rows a holds the reciprocal of the factor of m[k - 1]. The row times t
        // therefore starts with 1, and subtracting the previous row removes that unknown.
        const double t = a[k];
        const double d = t * b[k] - c[k - 1];
        c[k] = t * c[k] / d;
        r[k] = (t * r[k] - r[k - 1]) / d;
    }
    m[last] = r[last];
    for (size_t k = last - 1; k >= 1; --k)
        m[k] = r[k] - c[k] * m[k + 1];

    Curve curve(inputMax + 1, 0);
    curve[0] = std::clamp(int(y[1]), 0, outputMax);
    // j runs on across the segments without looking at x: points at 0, 100 and 255 fill 1 .. 100,
    // then 101 .. 255. This needs a first x of 0; entries past the last point stay 0.
    int j = 1;
    for (size_t k = 1; k < last; ++k) {
        const double c3 = m[k] + m[k + 1] - 2.0 * s[k];
        const double c2 = s[k] - c3 - m[k];
        const int steps = int(h[k]);
        for (int t = 1; t <= steps; ++t, ++j) {
            if (j > inputMax)
                break;
            const double u = double(t) / h[k];
            const double value = (((u * c3 + c2) * u + m[k]) * u) * h[k] + y[k];
            // The value is cut, not rounded as in the straight version. The clamp matters because
            // a spline can overshoot between its points.
            curve[j] = std::clamp(JavaMath::toInt(value), 0, outputMax);
        }
    }
    _withinCurve(curve, outputMax);
    return curve;
}

} // namespace kelp::color
