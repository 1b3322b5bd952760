// RIP then print of the panels of a paneled job: ReqOrbColorRip (or a request derived from it),
// then one ReqPanelPrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqPanelPrint.h"
#include "engine/ReqOrbColorRip.h"

namespace kelp::engine {

class StrctPanelRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctPanelRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbColorRip *>(&request) != nullptr;
    }
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqPanelPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
