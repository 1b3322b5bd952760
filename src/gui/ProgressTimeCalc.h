// How a progress time in milliseconds is shown: seconds under a minute (with tenths below ten
// seconds, rounded as UnitUtil::getShownTenths says), whole minutes under an hour, then hours
// with one decimal. Pure arithmetic; any thread.
#pragma once

#include <QtCore/QtGlobal>

namespace kelp::gui {

class ProgressTimeCalc {
public:
    static constexpr int IDX_SECOND = 0;
    static constexpr int IDX_MINUTE = 1;
    static constexpr int IDX_HOUR = 2;

    struct Shown {
        double dValue = 0.0;
        int iFractionDigits = 0; // 1 for hours and below ten seconds, 0 otherwise
        int iUnit = IDX_SECOND;
        bool operator==(const Shown &) const = default;
    };

    // Single-precision arithmetic, as the progress view has always shown it.
    static Shown calc(qint64 ms);

    ProgressTimeCalc() = delete;
};

} // namespace kelp::gui
