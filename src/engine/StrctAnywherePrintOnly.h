// The print-only job of a free-placement layout (its job-layer print counts as well): one
// ReqAnywherePrint per pass, printed again from the RIP data the jobs have. Made by the job
// builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqAnywherePrint.h"

namespace kelp::engine {

class StrctAnywherePrintOnly final : public AbPrintJobStructure {
public:
    StrctAnywherePrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqAnywherePrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
