#include "gui/ProgressTimeCalc.h"

#include "foundation/lang/JavaMath.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::gui {

ProgressTimeCalc::Shown ProgressTimeCalc::calc(qint64 ms)
{
    // Rounded as every time display rounds a step's time: tenths of a second below ten seconds,
    // whole seconds from then on.
    if (ms >= 0) {
        const qint64 tenths = foundation::UnitUtil::getShownTenths(ms);
        if (tenths < 100)
            return Shown{static_cast<double>(tenths) / 10, 1, IDX_SECOND};
        ms = tenths * 100;
    }
    const float f = static_cast<float>(ms);
    const float secF = f / 1000.0f;
    const float minF = f / 60.0f / 1000.0f;
    const float hour = f / 60.0f / 60.0f / 1000.0f;
    // Truncation towards zero, saturating like a Java cast.
    const qint64 sec = foundation::JavaMath::toLong(static_cast<double>(secF));
    const qint64 min = foundation::JavaMath::toLong(static_cast<double>(minF));
    Shown shown;
    if (min > 0 && hour >= 1.0f) {
        shown.dValue = static_cast<double>(hour);
        shown.iFractionDigits = 1;
        shown.iUnit = IDX_HOUR;
    } else if (min > 0) {
        shown.dValue = static_cast<double>(min);
        shown.iUnit = IDX_MINUTE;
    } else {
        shown.dValue = static_cast<double>(sec);
        shown.iUnit = IDX_SECOND;
    }
    return shown;
}

} // namespace kelp::gui
