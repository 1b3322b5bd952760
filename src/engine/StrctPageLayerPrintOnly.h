// The print-only job of the white or special-colour plates of a job, printed as layers: one
// ReqPageLayerPrint per pass, printed again from the RIP data the jobs have. Made by the job
// builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqPageLayerPrint.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::engine {

class StrctPageLayerPrintOnly final : public AbPrintJobStructure {
public:
    StrctPageLayerPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqPageLayerPrint *>(&request) != nullptr;
    }
    int _getPrintStatus() const override { return foundation::JobStatLiteral::IDX_EXEC_LAYER; }
    PrintKeys _getPrintKeys() const override { return LAYER_KEYS; }
};

} // namespace kelp::engine
