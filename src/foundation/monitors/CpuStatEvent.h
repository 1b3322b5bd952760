// Tells CPU listeners the reading that changed. Carries a copy, so a listener may hand it to
// another thread. A value type.
#pragma once

#include "foundation/monitors/CpuStat.h"

namespace kelp::foundation {

class CpuStatEvent {
public:
    explicit CpuStatEvent(const CpuStat &source) : i_statCpu(source) {}

    const CpuStat &getSource() const { return i_statCpu; }

private:
    CpuStat i_statCpu;
};

} // namespace kelp::foundation
