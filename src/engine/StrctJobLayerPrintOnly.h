// The print-only job of a job-layer layout, its jobs printed as layers: one ReqJobLayerPrint per
// pass, printed again from the RIP data the jobs have. Made by the job builder; owned as every
// structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqJobLayerPrint.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::engine {

class StrctJobLayerPrintOnly final : public AbPrintJobStructure {
public:
    StrctJobLayerPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqJobLayerPrint *>(&request) != nullptr;
    }
    int _getPrintStatus() const override { return foundation::JobStatLiteral::IDX_EXEC_LAYER; }
    PrintKeys _getPrintKeys() const override { return LAYER_KEYS; }
};

} // namespace kelp::engine
