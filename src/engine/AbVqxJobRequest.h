// The base of the request that prints a printer-command job: the job folder, its command-file
// document (which the request points at the job's input file), the output port fixed when the
// job was built, and the pass. A print step: the printer reports printing while it runs.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class CommandPrint;
}

namespace kelp::jobmodel {
class XmlVqx;
}

namespace kelp::settings {
class AbPropOutPort;
}

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::engine {

class AbVqxJobRequest : public AbNativeRequest {
public:
    using Port = std::shared_ptr<settings::AbPropOutPort>;

    ~AbVqxJobRequest() override;

    jobmodel::XmlVqx *getVqxInfo() const { return i_infVqx; }
    std::shared_ptr<jobstore::JobDir> getJobDir() const { return i_dirJob; }
    StepKind queryStepKind() const override { return StepKind::PRINT; }
    QString queryProcessLiteralKey() const override;

protected:
    AbVqxJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                    std::shared_ptr<AbMethodRequest> previous,
                    std::unique_ptr<foundation::CommandPrint> wrapper,
                    std::shared_ptr<jobstore::JobDir> job, Port port, int curPrint, int nPrints);

    std::shared_ptr<jobstore::JobDir> i_dirJob;
    jobmodel::XmlVqx *i_infVqx = nullptr;
    Port i_propPort;
    const int i_curPrint;
    const int i_nPrints;
};

} // namespace kelp::engine
