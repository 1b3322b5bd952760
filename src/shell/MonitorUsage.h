// The arithmetic of the status-bar monitors: the used share of a total as the bar shows it, and
// the disk space that jobs may still use above the configured reserve. Pure functions.
#pragma once

#include <QtCore/QtGlobal>

#include <utility>

namespace kelp::shell {

class MonitorUsage {
public:
    // (total − free) / total × 100 + 0.5, truncated as Java's (int) cast does: the nearest
    // whole percent with halves going up, 0 when both are 0, saturated at the int limits.
    static int queryUsedPercent(qint64 total, qint64 free);
    // (total − reserve, the larger of free − reserve and 0).
    static std::pair<qint64, qint64> queryDiskSpace(qint64 total, qint64 free, qint64 reserve);
};

} // namespace kelp::shell
