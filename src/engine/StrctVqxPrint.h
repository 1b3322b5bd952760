// What the job builder makes to print a printer-command job: one ReqVqxPrint per pass.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbVqxJobStructure.h"

namespace kelp::engine {

class StrctVqxPrint final : public AbVqxJobStructure {
public:
    StrctVqxPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job);

protected:
    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    // A pass starts: the job printing, the start message.
    bool _startVqxPrint();
    // A pass succeeded: its time in the command-file document, the finish message, next pass.
    bool _finishVqxPrint(AbMethodRequest &request);
};

} // namespace kelp::engine
