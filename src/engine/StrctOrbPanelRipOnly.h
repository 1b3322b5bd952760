// What the job builder makes to rasterise a panel job alone, without printing it.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctPanelRipOnly.h"

namespace kelp::engine {

class StrctOrbPanelRipOnly final : public StrctPanelRipOnly {
public:
    StrctOrbPanelRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                         std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctPanelRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
