// What the job builder makes to RIP and then print the pages of a colour job.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctColorPagesRIP_Print.h"

namespace kelp::engine {

class StrctOrbColorPagesRIP_Print final : public StrctColorPagesRIP_Print {
public:
    StrctOrbColorPagesRIP_Print(int printerNo, JobKey key,
                                std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctColorPagesRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
