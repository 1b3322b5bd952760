// What the job builder makes to rasterise the tiles of a tiled job without printing them.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctTileRipOnly.h"

namespace kelp::engine {

class StrctOrbTileRipOnly final : public StrctTileRipOnly {
public:
    StrctOrbTileRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                        std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctTileRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
