/*
 * Fills the figures from the native library in one call and compares readings without a tolerance,
 * so the smallest difference in a compared figure counts as a change.
 */
#include "foundation/monitors/MemStat.h"

#include "foundation/native/NativeProcess.h"

namespace kelp::foundation {

void MemStat::refreshStatus()
{
    NativeProcess::getInstance().getMemoryStatus(i_iMemoryLoad, i_lTotalPhys, i_lAvailPhys,
                                                 i_lTotalPageFile, i_lAvailPageFile,
                                                 i_lTotalVirtual, i_lAvailVirtual,
                                                 i_lAvailExtendedVirtual);
}

bool MemStat::isPhysicalStatusChanged(const MemStat *previous) const
{
    return !previous || previous->i_lAvailPhys != i_lAvailPhys;
}

bool MemStat::isVirtualStatusChanged(const MemStat *previous) const
{
    // Looks at the page file figures only: when just i_lAvailVirtual moves, the answer is false.
    return !previous || previous->i_lAvailPageFile != i_lAvailPageFile
        || previous->i_lTotalPageFile != i_lTotalPageFile;
}

} // namespace kelp::foundation
