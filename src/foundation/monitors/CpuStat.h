// One reading of the processor: the share of processor time in use and the number of
// processors available to the process. A value type; the CPU monitor keeps the current one under
// its lock and hands out copies.
#pragma once

namespace kelp::foundation {

class CpuStat {
public:
    // A fresh reading holds 0 and 0.
    CpuStat() = default;

    CpuStat clone() const { return *this; }
    // Reads both values.
    void refreshStatus();
    // true when there is no previous reading or either value differs.
    bool isUsageStatusChanged(const CpuStat *previous) const
    {
        return !previous || previous->i_iUsage != i_iUsage
            || previous->i_iProcessors != i_iProcessors;
    }
    // Percent, as the native process library reports it (-1 when it could not read it).
    int getUsage() const { return i_iUsage; }
    int getProcessors() const { return i_iProcessors; }

    bool operator==(const CpuStat &) const = default;

private:
    int i_iUsage = 0;
    int i_iProcessors = 0;
};

} // namespace kelp::foundation
