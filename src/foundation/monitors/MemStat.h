// One reading of the machine's memory: load, physical memory, page file (commit limit) and
// virtual address space, as the native process library gives them. A value type; the memory
// monitor keeps the current one under its lock and hands out copies.
#pragma once

#include "foundation/values/INTEGER.h"
#include "foundation/values/LONG.h"

#include <cstdint>

namespace kelp::foundation {

class MemStat {
public:
    // Empty boxes until the first refreshStatus(); the monitor reads at once.
    MemStat() = default;

    MemStat clone() const { return *this; }
    // Fills all eight figures at once; on a failure of the library they keep their values.
    void refreshStatus();
    // true when there is no previous reading or the available physical memory differs.
    bool isPhysicalStatusChanged(const MemStat *previous) const;
    // true when there is no previous reading or the page file's available or total size
    // differs.
    bool isVirtualStatusChanged(const MemStat *previous) const;

    // Figures in bytes except the load (percent); 0 while never read.
    int getMemoryLoad() const { return i_iMemoryLoad.intValue(); }
    std::int64_t getTotalPhys() const { return i_lTotalPhys.longValue(); }
    std::int64_t getAvailPhys() const { return i_lAvailPhys.longValue(); }
    std::int64_t getTotalPageFile() const { return i_lTotalPageFile.longValue(); }
    std::int64_t getAvailPageFile() const { return i_lAvailPageFile.longValue(); }
    std::int64_t getTotalVirtual() const { return i_lTotalVirtual.longValue(); }
    std::int64_t getAvailVirtual() const { return i_lAvailVirtual.longValue(); }
    std::int64_t getAvailExtendedVirtual() const { return i_lAvailExtendedVirtual.longValue(); }

    bool operator==(const MemStat &) const = default;

private:
    INTEGER i_iMemoryLoad;
    LONG i_lTotalPhys;
    LONG i_lAvailPhys;
    LONG i_lTotalPageFile;
    LONG i_lAvailPageFile;
    LONG i_lTotalVirtual;
    LONG i_lAvailVirtual;
    LONG i_lAvailExtendedVirtual;
};

} // namespace kelp::foundation
