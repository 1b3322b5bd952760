// What the job builder makes to generate a job's white or special-colour plates and print
// them as page layers. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctWhiteGenerateRIP_Print.h"

namespace kelp::engine {

class StrctOrbWhiteGenerateRIP_Print final : public StrctWhiteGenerateRIP_Print {
public:
    StrctOrbWhiteGenerateRIP_Print(int printerNo, JobKey key,
                                   std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctWhiteGenerateRIP_Print(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
