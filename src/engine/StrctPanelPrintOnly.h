// The print-only job of the panels of a paneled job: one ReqPanelPrint per pass, printed again
// from the RIP data the jobs have. Made by the job builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqPanelPrint.h"

namespace kelp::engine {

class StrctPanelPrintOnly final : public AbPrintJobStructure {
public:
    StrctPanelPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqPanelPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
