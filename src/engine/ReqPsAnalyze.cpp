/*
 * Has the PostScript analysis library examine a job and record its findings in the job's spool
 * document, between the base class's start and finish.
 */
#include "engine/ReqPsAnalyze.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/native/PsAnalyze.h"

namespace kelp::engine {

ReqPsAnalyze::ReqPsAnalyze(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                           std::shared_ptr<AbMethodRequest> previous,
                           std::unique_ptr<foundation::PsAnalyze> wrapper,
                           std::shared_ptr<jobstore::JobDir> job)
    : AbNativeRequest(printerNo, structure, std::move(previous), std::move(wrapper)),
      i_dirJob(std::move(job))
{
    // Set in the body because i_infSpool is declared before i_dirJob: in the initialiser list it
    // would be set before i_dirJob held the job.
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
}

ReqPsAnalyze::~ReqPsAnalyze() = default;

int ReqPsAnalyze::execute()
{
    _setStart();
    int result = METHOD_FAILED;
    // Read afresh: a job removed while this step was being taken has no document any more.
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    auto *analyze = static_cast<foundation::PsAnalyze *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    // If the wrapper, environment or spool document is missing, the analysis is skipped and
    // METHOD_FAILED goes to the finish.
    if (analyze && env && i_infSpool)
        result = analyze->analyzeFile(*env, *i_infSpool);
    return _setFinish(result);
}

} // namespace kelp::engine
