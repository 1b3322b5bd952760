// What the job builder makes to rasterise a job of the RIP-separated method alone, without printing
// it. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctRipRipOnly.h"

namespace kelp::engine {

class StrctOrbRipRipOnly final : public StrctRipRipOnly {
public:
    StrctOrbRipRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                       std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctRipRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
