// What the job builder makes to RIP a tiled job whose tiles are placed freely, then print
// all its tiles at their own places in each pass.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctTileAnywhereRIP_Print.h"

namespace kelp::engine {

class StrctOrbTileAnywhereRIP_Print final : public StrctTileAnywhereRIP_Print {
public:
    StrctOrbTileAnywhereRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                                  std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctTileAnywhereRIP_Print(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
