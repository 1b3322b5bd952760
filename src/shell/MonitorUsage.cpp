/*
 * Computes monitor percentages and reserve-adjusted disk space.
 */
#include "shell/MonitorUsage.h"

#include "foundation/lang/JavaMath.h"

#include <algorithm>

namespace kelp::shell {

int MonitorUsage::queryUsedPercent(qint64 total, qint64 free)
{
    // Total 200, free 50: 75.5 becomes 75.
    return foundation::JavaMath::toInt(double(total - free) / double(total) * 100.0 + 0.5);
}

std::pair<qint64, qint64> MonitorUsage::queryDiskSpace(qint64 total, qint64 free, qint64 reserve)
{
    // Total 100, free 10, reserve 30 gives {70, 0}.
    return {total - reserve, std::max<qint64>(free - reserve, 0)};
}

} // namespace kelp::shell
