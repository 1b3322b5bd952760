/*
 * Narrows floating-point values to 32-bit and 64-bit integers through one clamping template, which
 * the rounding overloads reach after flooring.
 */
#include "foundation/JavaMath.h"

#include <cmath>
#include <limits>

namespace kelp::foundation {

namespace {
template <typename Int, typename Real>
Int saturate(Real x)
{
    // NaN fails both comparisons below, so without this test it would reach the cast, where the
    // result is undefined.
    if (std::isnan(x))
        return 0;
    // The bounds are exact powers of two, so the comparisons are exact in Real.
    if (x >= static_cast<Real>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (x <= static_cast<Real>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(x);
}
} // namespace

std::int32_t JavaMath::toInt(double x)
{
    return saturate<std::int32_t>(x);
}

std::int64_t JavaMath::toLong(double x)
{
    return saturate<std::int64_t>(x);
}

std::int64_t JavaMath::round(double x)
{
    // Ties go up: 2.5 gives floor(3.0) = 3, and -2.5 gives floor(-2.0) = -2.
    return saturate<std::int64_t>(std::floor(x + 0.5));
}

std::int32_t JavaMath::round(float x)
{
    return saturate<std::int32_t>(std::floor(x + 0.5f));
}

} // namespace kelp::foundation
