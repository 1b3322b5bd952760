// RIP then print of the pages of a RIP-separated job: ReqOrbRipRip (or a request derived from it),
// then one ReqRipPagesPrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqRipPagesPrint.h"
#include "engine/ReqOrbRipRip.h"

namespace kelp::engine {

class StrctRipPagesRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctRipPagesRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbRipRip *>(&request) != nullptr;
    }
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqRipPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
