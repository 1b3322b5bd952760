#include "foundation/monitors/HeapStat.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelp::foundation {

namespace {

float percentOf(std::int64_t part, std::int64_t whole)
{
    // A share of nothing is no share: NaN or infinity would reach the log and the panels.
    return whole == 0 ? 0.0f : float(part) / float(whole) * 100.0f;
}

// The most the heap may grow to: the address-space or data limit set on the process, else the
// physical memory, which is as far as a heap can grow without paging the machine to a halt.
std::int64_t heapLimit()
{
    std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit value{};
        if (getrlimit(resource, &value) == 0 && value.rlim_cur != RLIM_INFINITY
            && value.rlim_cur < rlim_t(limit))
            limit = std::int64_t(value.rlim_cur);
    }
    if (limit != std::numeric_limits<std::int64_t>::max())
        return limit;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::int64_t(pages) * pageSize : 0;
}

} // namespace

HeapStat::HeapStat()
{
    refreshStatus();
}

void HeapStat::refreshStatus()
{
    std::int64_t total = 0;
    std::int64_t free = 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Reserved heap: what the arenas took from the system plus the blocks mapped on their own;
    // only the arenas keep free chunks.
    const struct mallinfo2 info = mallinfo2();
    total = std::int64_t(info.arena) + std::int64_t(info.hblkhd);
    free = std::int64_t(info.fordblks);
#endif
    _setFigures(heapLimit(), total, free);
}

void HeapStat::_setFigures(std::int64_t max, std::int64_t total, std::int64_t free)
{
    i_lMax = max;
    i_lTotal = total;
    i_lFree = free;
    i_lUsed = total - free;
    i_lAvail = max - i_lUsed;
    i_fUsedRatio = percentOf(i_lUsed, total);
    i_fFreeRatio = percentOf(free, total);
    i_fAvailRatio = percentOf(i_lAvail, max);
}

bool HeapStat::isCapacityStatusChanged(const HeapStat *previous) const
{
    return !previous || previous->i_lAvail != i_lAvail || previous->i_lMax != i_lMax;
}

} // namespace kelp::foundation
