// The white or special-colour plates of a job generated and printed in one engine pass, as
// many times as the cycle count says: one white generation RIP-and-print request per pass,
// chained. The stages, messages, times and data handling are those of the colour kind; the
// page list of the job's RIP document is left as it is.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/StrctColorRIPnPrint.h"

namespace kelp::engine {

class StrctWhiteGenerateRIPnPrint : public StrctColorRIPnPrint {
protected:
    StrctWhiteGenerateRIPnPrint(int printerNo, JobKey key,
                                std::shared_ptr<jobstore::LayoutDir> layout)
        : StrctColorRIPnPrint(printerNo, key, std::move(layout))
    {
    }
};

} // namespace kelp::engine
