// What the job builder makes to RIP and then print the pages of a RIP-separated job.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctRipPagesRIP_Print.h"

namespace kelp::engine {

class StrctOrbRipPagesRIP_Print final : public StrctRipPagesRIP_Print {
public:
    StrctOrbRipPagesRIP_Print(int printerNo, JobKey key,
                              std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctRipPagesRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
