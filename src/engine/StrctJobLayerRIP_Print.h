// RIP then print of a job-layer layout: one colour RIP per job, the jobs
// printed as layers: ReqOrbColorRip (or a request derived from it),
// then one ReqJobLayerPrint per pass. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"
#include "engine/ReqJobLayerPrint.h"
#include "engine/ReqOrbColorRip.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::engine {

class StrctJobLayerRIP_Print : public AbRipPrintJobStructure {
protected:
    StrctJobLayerRIP_Print(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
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
        return dynamic_cast<const ReqJobLayerPrint *>(&request) != nullptr;
    }
    int _getPrintStatus() const override { return foundation::JobStatLiteral::IDX_EXEC_LAYER; }
    PrintKeys _getPrintKeys() const override { return LAYER_KEYS; }
};

} // namespace kelp::engine
