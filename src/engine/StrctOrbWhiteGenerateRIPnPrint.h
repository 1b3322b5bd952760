// What the job builder makes to generate and print a job's white or special-colour plates in
// one engine pass per copy. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctWhiteGenerateRIPnPrint.h"

namespace kelp::engine {

class StrctOrbWhiteGenerateRIPnPrint final : public StrctWhiteGenerateRIPnPrint {
public:
    StrctOrbWhiteGenerateRIPnPrint(int printerNo, JobKey key,
                                   std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctWhiteGenerateRIPnPrint(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
