// The second step of a spool: the PostScript analysis library records what the input says about
// itself (titles, creator, colours) in the job's spool document. Shows no progress. Runs on the
// shared analysis channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbNativeRequest.h"

#include <memory>

namespace kelp::foundation {
class PsAnalyze;
}

namespace kelp::jobmodel {
class XmlSpool;
}

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::engine {

class ReqPsAnalyze final : public AbNativeRequest {
public:
    ReqPsAnalyze(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                 std::shared_ptr<AbMethodRequest> previous,
                 std::unique_ptr<foundation::PsAnalyze> wrapper,
                 std::shared_ptr<jobstore::JobDir> job);
    ~ReqPsAnalyze() override;

    int execute() override;
    StepKind queryStepKind() const override { return StepKind::PS_ANALYZE; }

private:
    jobmodel::XmlSpool *i_infSpool = nullptr;
    std::shared_ptr<jobstore::JobDir> i_dirJob;
};

} // namespace kelp::engine
