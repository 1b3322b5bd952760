// Display texts of measured values with their unit: lengths in the operator's length unit of the
// environment document (millimetres while none is installed), areas, media lengths, file and
// memory sizes, ink, temperatures, counts and durations. Stateless; any thread.
//
// Unit texts come from the Literal table at every call. Numbers with decimals follow the default
// locale's grouping and decimal mark; whole numbers go through the message formatter, which
// groups them by the locale as well.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class UnitUtil {
public:
    // mm with 0-2 decimals, or inches with 0-2 decimals; a null text for an unknown unit.
    static QString getLengthString(double mm);
    // mm with 1 decimal, or thousandths of an inch with 1 decimal; empty for an unknown unit or
    // a failure (reported to the process exception handler).
    static QString getThicknessString(float mm);
    // m² or ft² with 0-2 decimals; a null text for an unknown unit.
    static QString getAreaSizeString(double squareMetres);
    // -1 is "no value". Metres (2 decimals, 1 from 100 m on) or feet (1 decimal, none from
    // 1000 ft on); empty for an unknown unit. A failure is reported and the text so far returned.
    static QString getMediaLengthString(std::int64_t mm);
    // -1 is "no value". Whole metres, or feet as getMediaLengthString; empty for an unknown unit.
    static QString getMediaResidualString(std::int64_t mm);
    // KB, MB or GB (1024 based) with 2 decimals; empty when no size is given.
    static QString getFileSizeString(std::optional<std::int64_t> bytes);
    // MB or GB with 1 decimal; empty when no size is given.
    static QString getMemSizeString(std::optional<std::int64_t> bytes);
    // The ink unit with 3 decimals, from thousandths of it.
    static QString getInkUsedString(std::int64_t thousandths);
    // 0 is the heater-off text alone.
    static QString getHeaterTempretureString(std::int32_t celsius);
    static QString getTimesString(std::int64_t count);
    // The largest unit reached (seconds, minutes, hours, days), with at most 1 decimal.
    static QString getPassedTimeString(std::int64_t seconds);
    // Days, hours and minutes when not zero, then always the seconds, rounded as
    // getShownTenths says (below ten seconds with their tenths). std::invalid_argument when no
    // duration is given.
    static QString getTimeString(std::optional<std::int64_t> ms);
    // A step's duration as every time display shows it, in tenths of a second: below ten
    // seconds to the nearest tenth, from then on to the nearest whole second (a multiple of 10).
    // A negative duration is cut to tenths, not rounded.
    static std::int64_t getShownTenths(std::int64_t ms);
};

} // namespace kelp::foundation
