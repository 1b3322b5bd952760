// What the job builder makes to generate a job's white or special-colour plates without
// printing them. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctWhiteGenerateRipOnly.h"

namespace kelp::engine {

class StrctOrbWhiteGenerateRipOnly final : public StrctWhiteGenerateRipOnly {
public:
    StrctOrbWhiteGenerateRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                                 std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctWhiteGenerateRipOnly(printerNo, key, std::move(job), std::move(layout))
    {
    }
};

} // namespace kelp::engine
