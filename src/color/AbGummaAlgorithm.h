// The preview curves of the density tabs: gamma curves for the highlight, middle and shadow
// ranges of a density value (-50 .. 50) and the contrast curve, each an array of n points.
// Rounding is Java's: add 0.5 and cut toward zero, a non-number gives 0, overflow saturates.
// Stateless; any thread.
#pragma once

#include <QtCore/QList>

namespace kelp::color {

class AbGummaAlgorithm {
public:
    using Curve = QList<int>;
    static constexpr int ADJ_MAX = 50;
    // The contrast preview always has this many points.
    static constexpr int CONTRAST_SIZE = 80;

    virtual ~AbGummaAlgorithm() = default;
    virtual Curve calcCurve(int value, int size) const = 0;

    // n * (i / n)^g with g from 1 (value 0) to 2 (|value| 50); ends forced to 0 and n - 1.
    static Curve GenGammaBase(int value, int size);
    // The inverse of the base curve.
    static Curve GenGammaRvs(int value, int size);
    // The contrast preview of a contrast value, point-symmetric about (39, 39).
    static Curve GenContrast(int contrast);
};

class GummaHighLight final : public AbGummaAlgorithm {
public:
    // Inverse gamma for positive values, base gamma otherwise.
    Curve calcCurve(int value, int size) const override;
};

class GummaShadow final : public AbGummaAlgorithm {
public:
    // The highlight curves turned by 180 degrees.
    Curve calcCurve(int value, int size) const override;
};

class GummaMiddle final : public AbGummaAlgorithm {
public:
    Curve calcCurve(int value, int size) const override { return genArk(value, size); }
    // A circular arc through (0, 0), (n-1, n-1) and a control point above the diagonal for
    // positive values, below it for negative ones.
    static Curve genArk(int value, int size);
};

} // namespace kelp::color
