// RIP then print of a free-placement layout: one colour RIP per job: ReqOrbColorRip (or a request
// derived from it), then one ReqAnywherePrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqAnywherePrint.h"
#include "engine/ReqOrbColorRip.h"

namespace kelp::engine {

class StrctAnywhereRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctAnywhereRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbRipPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

    // Each job's file-name line goes right ahead of its RIP lines.
    void _beforeQueue(AbMethodRequest &request) override { _addFileNameLine(request); }

    bool _isRipRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbColorRip *>(&request) != nullptr;
    }
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqAnywherePrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
