// RIP then print of the pages of a colour job: ReqOrbColorRip (or a request derived from it),
// then one ReqColorPagesPrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqColorPagesPrint.h"
#include "engine/ReqOrbColorRip.h"

namespace kelp::engine {

class StrctColorPagesRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctColorPagesRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbColorRip *>(&request) != nullptr;
    }
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqColorPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
