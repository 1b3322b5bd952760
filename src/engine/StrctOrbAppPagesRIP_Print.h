// What the job builder makes to RIP and then print the pages of an application-separated job.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctAppPagesRIP_Print.h"

namespace kelp::engine {

class StrctOrbAppPagesRIP_Print final : public StrctAppPagesRIP_Print {
public:
    StrctOrbAppPagesRIP_Print(int printerNo, JobKey key,
                              std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctAppPagesRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
