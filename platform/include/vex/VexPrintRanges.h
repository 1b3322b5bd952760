// The ranges of the print-time values a printer takes: the one table the print document keeps
// its values within (setters and load) and the print library checks a job record against before
// anything is sent.
#pragma once

#include <climits>
#include <string_view>

namespace kelp::vex {

// The longest length in millimetres a document holds: a kilometre of media, whose dots still fit
// an integer at any resolution.
inline constexpr double VEX_MAX_LENGTH_MM = 1.0e6;

// The most passes a print document may name. The printer tables list 4 to 16; a job's printer
// takes only the passes its device profile lists, which the print library checks as well.
inline constexpr int VEX_MAX_PASS = 64;

struct VexPrintRange {
    // The key of the value in the print document and in the job record.
    const char *pKey;
    int iLeast;
    int iMost;
    // A value inside [iLeast, iMost] that is still none (INT_MIN: there is none).
    int iHole = INT_MIN;
};

// Codes are the ones the print mode tab offers; counts and times span its spinners and lists.
inline constexpr VexPrintRange VEX_PRINT_RANGES[] = {
    {"pass", 1, VEX_MAX_PASS},
    // 0 and 1: the two print directions.
    {"direction", 0, 1},
    // Overprint layers, 1 to 9.
    {"overprint", 1, 9},
    // The drying pause after each scan in 100 ms units: 0 to 9.9 seconds.
    {"scanDry", 0, 99},
    // -1 the printer panel's setting, 0 off, 1 to 4 the fan's other settings.
    {"adsorbFan", -1, 4},
    {"artworkDensity", 0, 1},
    {"artworkQuality", 0, 1},
    // -1 the printer panel's setting, 0 the time chosen in the list (0 to 90).
    {"heaterStandbyMode", -1, 0},
    {"heaterStandbyTime", 0, 90},
    {"heaterOffMode", -1, 0},
    {"heaterOffTime", 0, 90},
    // -1 the printer panel's selection, else a bit mask of the head units used: the models have
    // one or two, so 1 to 3; 0 would print with none.
    {"useHeadunit", -1, 3, 0},
    // -1 the printer panel's setting, else the lamp's power in percent (the models' lists run
    // from 40 to 100).
    {"colorUvIllumination", -1, 100},
    // How often the clear ink is printed (the tab's spinner, 1 to 9) and how many of those
    // passes are cured (1 or 2).
    {"clearPrintTimes", 1, 9},
    {"clearUvTimes", 1, 2},
    // 1 the device profile's dot sizes, 2 the job's own.
    {"dotSizeMode", 1, 2},
    // 0 fast to 2 fine.
    {"specialColorCompositionQuality", 0, 2},
};

// The range of a key; nullptr for a value the table does not bound.
constexpr const VexPrintRange *vexPrintRangeOf(std::string_view key)
{
    for (const VexPrintRange &range : VEX_PRINT_RANGES)
        if (key == range.pKey)
            return &range;
    return nullptr;
}

constexpr bool vexPrintValueFits(const VexPrintRange &range, int value)
{
    return value >= range.iLeast && value <= range.iMost && value != range.iHole;
}

} // namespace kelp::vex
