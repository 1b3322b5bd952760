// RIP then print of the pages of an application-separated job: ReqOrbAppRip (or a request derived
// from it), then one ReqAppPagesPrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqAppPagesPrint.h"
#include "engine/ReqOrbAppRip.h"

namespace kelp::engine {

class StrctAppPagesRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctAppPagesRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbAppRip *>(&request) != nullptr;
    }
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqAppPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
