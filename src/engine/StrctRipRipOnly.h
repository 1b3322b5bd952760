// The RIP-only job of a job of the RIP-separated method: its one RIP request is a ReqOrbRipRip (or
// a request derived from it). Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipJobStructure.h"
#include "engine/ReqOrbRipRip.h"

namespace kelp::engine {

class StrctRipRipOnly : public AbRipJobStructure {
protected:
    StrctRipRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                    std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipJobStructure(printerNo, key, std::move(job), std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbRipRip *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
