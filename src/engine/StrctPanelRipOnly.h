// The RIP-only job of a panel job: its one RIP request is a ReqOrbColorRip (or a
// request derived from it). Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipJobStructure.h"
#include "engine/ReqOrbColorRip.h"

namespace kelp::engine {

class StrctPanelRipOnly : public AbRipJobStructure {
protected:
    StrctPanelRipOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                      std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipJobStructure(printerNo, key, std::move(job), std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbColorRip *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
