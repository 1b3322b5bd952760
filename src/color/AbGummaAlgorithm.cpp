/*
 * Computes tone curves as integer lookup tables. GenGammaBase gives a curve on or below the
 * diagonal, and GenGammaRvs searches that table for its inverse. The highlight and shadow classes
 * pick one of the two by the sign of the value, and shadow also turns it. The middle range uses a
 * circular arc instead, and contrast a mirrored power curve.
 */
#include "color/AbGummaAlgorithm.h"

#include "foundation/lang/JavaMath.h"

#include <algorithm>
#include <cmath>

namespace kelp::color {

namespace {
namespace gamma {

// Java's (int)(x + 0.5).
int roundUp(double x)
{
    return foundation::JavaMath::toInt(x + 0.5);
}

AbGummaAlgorithm::Curve identity(int size)
{
    AbGummaAlgorithm::Curve out(std::max(size, 0));
    for (int i = 0; i < size; ++i)
        out[i] = i;
    return out;
}

} // namespace gamma
} // namespace

AbGummaAlgorithm::Curve AbGummaAlgorithm::GenGammaBase(int value, int size)
{
    if (size <= 0)
        return {};
    const double n = size;
    const double a = std::abs(double(value)) / double(ADJ_MAX);
    // For |value| up to 50, t is at most n / 2, so n - t stays positive. With n = 256 and value
    // 50, t = 128, r = 2 and k = 1/256, so point 128 becomes 64.
    const int t = foundation::JavaMath::toInt(n / 2.0 * a);
    const double r = n / (n - t);
    const double k = std::pow(n, 1.0 - r);
    Curve out(size);
    for (int i = 0; i < size; ++i)
        out[i] = std::min(size - 1,
                          foundation::JavaMath::toInt((std::pow(double(i), r) * k * 10.0 + 5.0) /
                                                      10.0));
    out[0] = 0;
    out[size - 1] = size - 1;
    return out;
}

AbGummaAlgorithm::Curve AbGummaAlgorithm::GenGammaRvs(int value, int size)
{
    const Curve base = GenGammaBase(value, size);
    Curve out(std::max(size, 0));
    int previous = 0;
    for (int y = 0; y < size; ++y) {
        int found = previous;
        // The forced last base point n - 1 ends the search for each y. A level the base skips
        // takes the last index below it: base 0, 0, 1, 3 gives 0, 2, 2, 3.
        for (int j = 0; j < size; ++j) {
            if (base[j] == y) {
                found = j;
                break;
            }
            if (base[j] > y) {
                found = j - 1;
                break;
            }
        }
        out[y] = found;
        previous = found;
    }
    return out;
}

AbGummaAlgorithm::Curve AbGummaAlgorithm::GenContrast(int contrast)
{
    const double t = double(contrast) / double(ADJ_MAX) * 39.5;
    // Contrast 25 gives t = 19.75 and g = 2, so point 20 becomes 400 / 39.5, rounded to 10, and
    // its mirror point 58 becomes 68.
    const double g = t > 0.0 ? 79.0 / (79.0 - 2.0 * t) : (79.0 + 2.0 * t) / 79.0;
    const double p = std::pow(39.5, 1.0 - g);
    Curve out(CONTRAST_SIZE);
    for (int i = 0; i <= 38; ++i)
        out[i] = gamma::roundUp(p * std::pow(double(i), g));
    out[39] = 39;
    for (int k = 1; k <= 39; ++k)
        out[39 + k] = 78 - out[39 - k];
    out[79] = 79;
    return out;
}

AbGummaAlgorithm::Curve GummaHighLight::calcCurve(int value, int size) const
{
    return value > 0 ? GenGammaRvs(value, size) : GenGammaBase(value, size);
}

AbGummaAlgorithm::Curve GummaShadow::calcCurve(int value, int size) const
{
    // The turn moves a curve to the other side of the diagonal, so the choice is the reverse of
    // GummaHighLight and positive values raise both ranges.
    const Curve source = value > 0 ? GenGammaBase(value, size) : GenGammaRvs(value, size);
    Curve out(std::max(size, 0));
    for (int i = 0; i < size; ++i)
        out[i] = (size - 1) - source[size - 1 - i];
    return out;
}

AbGummaAlgorithm::Curve GummaMiddle::genArk(int value, int size)
{
    if (size <= 0)
        return {};
    const double m = size - 1;
    const int d0 = foundation::JavaMath::toInt((double(size - 1) / 2.0) * (double(value) / size));
    const double d = std::abs(d0);
    // Equals d * (2m - d), so it is zero when the offset was cut to 0, as for value 0.
    const double dd = d * (m - d) - m * (m - d) + m * m;
    if (std::abs(dd) < 0.5)
        return gamma::identity(size);
    double a = 0.0, b = 0.0;
    if (value >= 0) {
        // The control point (a, b) satisfies a + b = m: size 256 and value 50 give d = 24 and
        // about (121.2, 133.8).
        a = d * m * (m - d) / dd;
        b = d * m * m / dd;
    } else {
        a = d * m * m / dd;
        b = d * m * (m - d) / dd;
    }
    if (std::abs(b - a) < 0.5)
        return gamma::identity(size);
    // The circle's centre is (k, h); s picks its upper or lower half.
    const double h = (a * a - 2.0 * m * a + b * b) / (2.0 * (b - a));
    const double k = (a * a - 2.0 * m * b + b * b) / (2.0 * (a - b));
    const double s = value < 0 ? -1.0 : 1.0;
    Curve out(size);
    for (int i = 0; i < size; ++i) {
        const double x = double(i);
        out[i] = std::min(size - 1, gamma::roundUp(h + s * std::sqrt(h * h - x * x + 2.0 * k * x)));
    }
    out[0] = 0;
    out[size - 1] = size - 1;
    return out;
}

} // namespace kelp::color
