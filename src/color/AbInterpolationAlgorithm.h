// The interpolations of the tone-curve editors: a curve of input maximum + 1 values in
// 0 .. output maximum built from control points, with straight segments (single precision,
// each step rounded to float in a fixed order, so stored curves are reproducible bit for bit)
// or a natural cubic spline (double precision, truncated). Stateless; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>

#include <optional>

namespace kelp::color {

class AbInterpolationAlgorithm {
public:
    using Curve = QList<int>;
    // Control points by x.
    using Controls = QMap<int, QPoint>;

    virtual ~AbInterpolationAlgorithm() = default;
    // The curve through the points; none when it cannot be built from them.
    virtual std::optional<Curve> calcCurve(const std::optional<Controls> &controls, int inputMax,
                                           int outputMax) const = 0;
    // Clamps every value into 0 .. max in place.
    static void _withinCurve(Curve &curve, int max);
};

class InterpolationStraight final : public AbInterpolationAlgorithm {
public:
    // None for missing points or points that do not start at 0 and end at inputMax.
    std::optional<Curve> calcCurve(const std::optional<Controls> &controls, int inputMax,
                                   int outputMax) const override;
};

class InterpolationSpline final : public AbInterpolationAlgorithm {
public:
    // None for missing points or fewer than two; the points are expected to start at 0.
    std::optional<Curve> calcCurve(const std::optional<Controls> &controls, int inputMax,
                                   int outputMax) const override;
};

} // namespace kelp::color
