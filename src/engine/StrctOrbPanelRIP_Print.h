// What the job builder makes to RIP and then print the panels of a paneled job.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctPanelRIP_Print.h"

namespace kelp::engine {

class StrctOrbPanelRIP_Print final : public StrctPanelRIP_Print {
public:
    StrctOrbPanelRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctPanelRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
