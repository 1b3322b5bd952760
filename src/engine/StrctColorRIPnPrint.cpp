#include "engine/StrctColorRIPnPrint.h"

#include "engine/ReqOrbColorRipPrint.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::engine {

StrctColorRIPnPrint::StrctColorRIPnPrint(int printerNo, JobKey key,
                                         std::shared_ptr<jobstore::LayoutDir> layout)
    : AbRipPrintJobStructure(printerNo, key, std::move(layout))
{
}

StrctColorRIPnPrint::~StrctColorRIPnPrint() = default;

bool StrctColorRIPnPrint::_isRipPrintRequest(const AbMethodRequest &request) const
{
    return dynamic_cast<const ReqOrbColorRipPrint *>(&request) != nullptr;
}

bool StrctColorRIPnPrint::_startMethod(AbMethodRequest &request)
{
    return _isRipPrintRequest(request) ? _startColorRipPrint() : true;
}

bool StrctColorRIPnPrint::_finishMethod(AbMethodRequest &request)
{
    return _isRipPrintRequest(request) ? _finishColorRipPrint(request) : true;
}

bool StrctColorRIPnPrint::_startColorRipPrint()
{
    _changeJobsStatus(foundation::JobStatLiteral::IDX_EXEC_READ);
    _showJobsInfo(MSG_RIPnPRN_START);
    return true;
}

bool StrctColorRIPnPrint::_finishColorRipPrint(AbMethodRequest &request)
{
    std::scoped_lock guard(_monitor());
    _setTimeRIPnPrn(request.getTime().value_or(0));
    _showJobsInfo(MSG_RIPnPRN_FINISH);
    ++i_cntCycle;
    return true;
}

int StrctColorRIPnPrint::_succeed()
{
    std::scoped_lock guard(_monitor());
    // Saved before the jobs stand by: a job whose print was not recorded has its RIP data
    // removed at the end, and so must not stand by as if it could be printed again.
    if (!_updateRipInfo()) {
        // The pass at fault is the last one, not a next one.
        --i_cntCycle;
        return _failed();
    }
    _changeJobsStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

void StrctColorRIPnPrint::_endJob(int result)
{
    if (result == JOB_SUCCESS)
        return;
    _showJobsInfo(result == JOB_CANCEL ? MSG_CANCELED : MSG_RIPnPRN_ERR);
    // Whatever an unfinished or unrecorded pass left of the raster is of no use to a print.
    AbMethodRequest *const reporting = _getReportingRequest();
    if (!reporting || !_isRipPrintRequest(*reporting) || !i_ctlrDir)
        return;
    if (const std::shared_ptr<jobstore::JobDir> job = _getJobDir(*reporting))
        i_ctlrDir->removeRipData(job->getSubDir());
}

} // namespace kelp::engine
