// Java's numeric conversions, which stored sizes and texts rely on: casts saturate and NaN
// becomes 0 like Java's (int)/(long), and Math.round rounds half up exactly.
#pragma once

#include <cstdint>

namespace kelp::foundation {

class JavaMath {
public:
    // (int) x and (long) x: cut toward zero, saturated, NaN 0.
    static std::int32_t toInt(double x);
    static std::int64_t toLong(double x);
    // Math.round(double) and Math.round(float): the nearest whole number, halves up, computed
    // without rounding on the way (0.49999999999999994 gives 0); saturated, NaN 0.
    static std::int64_t round(double x);
    static std::int32_t round(float x);
};

} // namespace kelp::foundation
