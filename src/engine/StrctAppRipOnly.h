// The RIP-only job of a job of the application-separated method: its one RIP request is a
// ReqOrbAppRip (or a request derived from it). Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipJobStructure.h"
#include "engine/ReqOrbAppRip.h"

namespace kelp::engine {

class StrctAppRipOnly : public AbRipJobStructure {
protected:
    StrctAppRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                    std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipJobStructure(printerNo, key, std::move(job), std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbAppRip *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
