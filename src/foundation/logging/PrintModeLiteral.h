// Print mode settings shared by the print parameters, the device adjustment and the editors.
// Constants only; further values come with their users.
#pragma once

namespace kelp::foundation {

class PrintModeLiteral {
public:
    // Where the dot sizes come from: the device profile, or the three values of the print
    // parameters.
    static constexpr int DOT_SIZE_MODE_PROFILE = 1;
    static constexpr int DOT_SIZE_MODE_USER = 2;

    // High-speed printing of a pass: not available, always on, the operator's choice.
    static constexpr int HIGH_SPEED_NONE = 0;
    static constexpr int HIGH_SPEED_ALWAYS = 1;
    static constexpr int HIGH_SPEED_SELECTABLE = 2;

    // Source of an adjusted value: the printer's operation panel, the device profile's
    // recommendation, the stored value.
    static constexpr int TYPE_OPNL = 0;
    static constexpr int TYPE_PROF = 1;
    static constexpr int TYPE_USER = 2;
};

} // namespace kelp::foundation
