// What the job builder makes to RIP and then print a free-placement layout.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctAnywhereRIP_Print.h"

namespace kelp::engine {

class StrctOrbAnywhereRIP_Print final : public StrctAnywhereRIP_Print {
public:
    StrctOrbAnywhereRIP_Print(int printerNo, JobKey key,
                              std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctAnywhereRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
