// One reading of the process heap as the allocator sees it: limit, reserved, used, free and
// available bytes with their shares. A value type; the memory monitor keeps the current one
// under its lock and hands out copies.
#pragma once

#include <cstdint>

namespace kelp::foundation {

class HeapStat {
public:
    // Reads the heap at once.
    HeapStat();

    HeapStat clone() const { return *this; }
    // Reads the heap figures again.
    void refreshStatus();
    // true when there is no previous reading or the available bytes or the limit differ.
    bool isCapacityStatusChanged(const HeapStat *previous) const;

    // The heap limit of the process.
    std::int64_t getMax() const { return i_lMax; }
    // Heap currently reserved from the system.
    std::int64_t getTotal() const { return i_lTotal; }
    // Free part of the reserved heap.
    std::int64_t getFree() const { return i_lFree; }
    // total - free
    std::int64_t getUsed() const { return i_lUsed; }
    // max - used
    std::int64_t getAvail() const { return i_lAvail; }
    // Percentages; 0 when the figure they divide by is 0.
    float getUsedRatio() const { return i_fUsedRatio; }
    float getFreeRatio() const { return i_fFreeRatio; }
    float getAvailRatio() const { return i_fAvailRatio; }

    bool operator==(const HeapStat &) const = default;

private:
    // Fills the derived figures from the three the allocator gives.
    void _setFigures(std::int64_t max, std::int64_t total, std::int64_t free);

    std::int64_t i_lMax = 0;
    std::int64_t i_lTotal = 0;
    std::int64_t i_lFree = 0;
    std::int64_t i_lUsed = 0;
    std::int64_t i_lAvail = 0;
    float i_fUsedRatio = 0.0f;
    float i_fFreeRatio = 0.0f;
    float i_fAvailRatio = 0.0f;
};

} // namespace kelp::foundation
