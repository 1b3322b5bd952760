// What the job builder makes to RIP and then print a tiled job tile by tile.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctTileRIP_Print.h"

namespace kelp::engine {

class StrctOrbTileRIP_Print final : public StrctTileRIP_Print {
public:
    StrctOrbTileRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                          std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctTileRIP_Print(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
