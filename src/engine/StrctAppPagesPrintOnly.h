// The print-only job of the pages of an application-separated job: one ReqAppPagesPrint per pass,
// printed again from the RIP data the jobs have. Made by the job builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqAppPagesPrint.h"

namespace kelp::engine {

class StrctAppPagesPrintOnly final : public AbPrintJobStructure {
public:
    StrctAppPagesPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqAppPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
