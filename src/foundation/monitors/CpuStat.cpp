#include "foundation/monitors/CpuStat.h"

#include "foundation/native/NativeProcess.h"

#include <QtCore/QThread>

#include <sched.h>

namespace kelp::foundation {

namespace {

// The processors this process may run on (its affinity), not every processor of the host.
int availableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    return QThread::idealThreadCount();
}

} // namespace

void CpuStat::refreshStatus()
{
    i_iUsage = NativeProcess::getInstance().getCpuUsage();
    i_iProcessors = availableProcessors();
}

} // namespace kelp::foundation
