#include "foundation/lang/JavaMath.h"

#include <cmath>
#include <limits>

namespace kelp::foundation {

namespace {
template <typename Int, typename Real>
Int saturate(Real x)
{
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

namespace {
// Rounds half up without the addition x + 0.5, which rounds itself: 0.49999999999999994 + 0.5
// is 1.0, and 2^52 + 1 + 0.5 lands on 2^52 + 2. x - floor(x) is exact for every finite Real.
template <typename Real> Real javaRoundHalfUp(Real x)
{
    const Real whole = std::floor(x);
    return x - whole >= Real(0.5) ? whole + Real(1) : whole;
}
} // namespace

std::int64_t JavaMath::round(double x)
{
    return saturate<std::int64_t>(javaRoundHalfUp(x));
}

std::int32_t JavaMath::round(float x)
{
    return saturate<std::int32_t>(javaRoundHalfUp(x));
}

} // namespace kelp::foundation
