// The print-only job of the pages of a RIP-separated job: one ReqRipPagesPrint per pass, printed
// again from the RIP data the jobs have. Made by the job builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqRipPagesPrint.h"

namespace kelp::engine {

class StrctRipPagesPrintOnly final : public AbPrintJobStructure {
public:
    StrctRipPagesPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqRipPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
