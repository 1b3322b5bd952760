// What the job builder makes to rasterise a colour job alone, without printing it.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctColorRipOnly.h"

namespace kelp::engine {

class StrctOrbColorRipOnly final : public StrctColorRipOnly {
public:
    StrctOrbColorRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                         std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctColorRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
