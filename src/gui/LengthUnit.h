// The length unit the length widgets are built for, read from the environment document when a
// widget is made. Stateless; any thread.
#pragma once
namespace kelp::gui {
class LengthUnit {
public:
    static constexpr int IDX_UNIT_LEN_MM = 0;
    static constexpr int IDX_UNIT_LEN_INCH = 1;
    // Millimetres while no environment document is installed.
    static int current();
    LengthUnit() = delete;
};
} // namespace kelp::gui
