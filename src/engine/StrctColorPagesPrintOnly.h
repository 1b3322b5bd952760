// The print-only job of the pages of a colour job (its page-layer print counts as well): one
// ReqColorPagesPrint per pass, printed again from the RIP data the jobs have. Made by the job
// builder; owned as every structure.
#pragma once

#include "engine/AbPrintJobStructure.h"
#include "engine/ReqColorPagesPrint.h"

namespace kelp::engine {

class StrctColorPagesPrintOnly final : public AbPrintJobStructure {
public:
    StrctColorPagesPrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout)
        : AbPrintJobStructure(printerNo, key, std::move(layout))
    {
    }

protected:
    bool _isPrintRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqColorPagesPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
