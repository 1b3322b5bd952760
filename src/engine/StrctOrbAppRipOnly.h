// What the job builder makes to rasterise a job of the application-separated method alone, without
// printing it. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctAppRipOnly.h"

namespace kelp::engine {

class StrctOrbAppRipOnly final : public StrctAppRipOnly {
public:
    StrctOrbAppRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                       std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctAppRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
