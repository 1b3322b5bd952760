// Tolerances of the arrangement checks: differences below them are rounding, not overlap.
// Constants only.
#pragma once

namespace kelp::foundation {

class MarginLiteral {
public:
    // In millimetres, for the operator's length unit millimetres and inches.
    static constexpr double ROUND_MARGIN_MM = 0.005;
    static constexpr double ROUND_MARGIN_INCH = 0.127;
};

} // namespace kelp::foundation
