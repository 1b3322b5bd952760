// Where the copies of a page lie along one axis: the one rule the print library places copies
// by and the placement view measures the copy grid by. Copy k (counted from 0) lies k steps from
// the first, a step being the page's whole dots plus the gap between copies, or the pitch from
// copy to copy, in fractional dots; each copy's place is cut to whole dots once, so no copy lies
// a dot or more from where the layout puts it, however many come before it.
#pragma once

#include <algorithm>
#include <cmath>
#include <climits>

namespace kelp::vex {

// The resolution the gap or pitch is asked at: dots of a micrometre, which keeps a length in
// millimetres exact to three decimals.
inline constexpr int VEX_MICRON_DPI = 25400;

// The place of copy index in dots at dpi: pageDots is the page's length on this axis, microns
// the gap (pitch false) or the pitch (pitch true) asked at VEX_MICRON_DPI. Saturates at the
// int range.
inline int vexCopyPlaceDots(int index, int pageDots, bool pitch, int microns, int dpi)
{
    const double step = (pitch ? 0.0 : double(pageDots)) + double(microns) * dpi / VEX_MICRON_DPI;
    const double place = double(index) * step;
    if (!std::isfinite(place))
        return 0;
    return int(std::clamp(place, double(INT_MIN), double(INT_MAX)));
}

} // namespace kelp::vex
