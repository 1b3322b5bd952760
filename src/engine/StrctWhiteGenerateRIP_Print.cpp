/*
 * Tells the RIP-then-print base which requests are its two stages, and puts the RIP documents of
 * the layout's jobs back to page 1.
 */
#include "engine/StrctWhiteGenerateRIP_Print.h"

#include "engine/ReqOrbWhiteGenerateRip.h"
#include "engine/ReqPageLayerPrint.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlRip.h"

#include "foundation/logging/JobStatLiteral.h"

#include <typeinfo>

namespace kelp::engine {

bool StrctWhiteGenerateRIP_Print::_isRipRequest(const AbMethodRequest &request) const
{
    // typeid compares the exact class, so a request derived from ReqOrbWhiteGenerateRip does not
    // match, as it would with dynamic_cast.
    return typeid(request) == typeid(ReqOrbWhiteGenerateRip);
}

bool StrctWhiteGenerateRIP_Print::_isPrintRequest(const AbMethodRequest &request) const
{
    return typeid(request) == typeid(ReqPageLayerPrint);
}

int StrctWhiteGenerateRIP_Print::_getPrintStatus() const
{
    return foundation::JobStatLiteral::IDX_EXEC_LAYER;
}

bool StrctWhiteGenerateRIP_Print::_updateRipInfo()
{
    bool saved = true;
    // A job without a RIP document also turns the result false. The old value of saved stands last
    // in the && chain, so an earlier failure cannot short-circuit this job's save.
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
        jobmodel::XmlRip *rip = job ? job->getRipInfo() : nullptr;
        if (rip)
            rip->setPages(QList<int>{1});
        // The other jobs are still handled after a failed save.
        saved = rip && job->saveRipInfo() && saved;
    }
    return saved;
}

} // namespace kelp::engine
