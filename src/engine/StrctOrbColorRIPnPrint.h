// What the job builder makes to RIP and print a colour job in one engine pass per copy.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctColorRIPnPrint.h"

namespace kelp::engine {

class StrctOrbColorRIPnPrint final : public StrctColorRIPnPrint {
public:
    StrctOrbColorRIPnPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctColorRIPnPrint(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
