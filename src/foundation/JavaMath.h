// Java's numeric conversions, which stored sizes and texts rely on: casts saturate and NaN
// becomes 0 like Java's (int)/(long), and Math.round is floor(x + 0.5).
#pragma once

#include <cstdint>

namespace kelp::foundation {

class JavaMath {
public:
    // (int) x and (long) x: cut toward zero, saturated, NaN 0.
    static std::int32_t toInt(double x);
    static std::int64_t toLong(double x);
    // Math.round(double) and Math.round(float): floor(x + 0.5), saturated, NaN 0.
    static std::int64_t round(double x);
    static std::int32_t round(float x);
};

} // namespace kelp::foundation
