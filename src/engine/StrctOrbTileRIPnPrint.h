// What the job builder makes to RIP and print a tiled job tile by tile in one engine pass.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctTileRIPnPrint.h"

namespace kelp::engine {

class StrctOrbTileRIPnPrint final : public StrctTileRIPnPrint {
public:
    StrctOrbTileRIPnPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                          std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctTileRIPnPrint(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
