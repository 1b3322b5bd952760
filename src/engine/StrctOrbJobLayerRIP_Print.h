// What the job builder makes to RIP and then print a job-layer layout.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctJobLayerRIP_Print.h"

namespace kelp::engine {

class StrctOrbJobLayerRIP_Print final : public StrctJobLayerRIP_Print {
public:
    StrctOrbJobLayerRIP_Print(int printerNo, JobKey key,
                              std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctJobLayerRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
