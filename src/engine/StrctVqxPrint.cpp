/*
 * Frames each print pass of a printer-command job: a ReqVqxPrint sets the print status when it
 * starts and records its time when it finishes, while a request of another class changes nothing
 * here and is answered true.
 */
#include "engine/StrctVqxPrint.h"

#include "engine/ReqVqxPrint.h"

#include "jobmodel/XmlVqx.h"

#include "foundation/logging/JobStatLiteral.h"

namespace kelp::engine {

StrctVqxPrint::StrctVqxPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job)
    : AbVqxJobStructure(printerNo, key, std::move(job))
{
}

bool StrctVqxPrint::_startMethod(AbMethodRequest &request)
{
    return dynamic_cast<ReqVqxPrint *>(&request) ? _startVqxPrint() : true;
}

bool StrctVqxPrint::_finishMethod(AbMethodRequest &request)
{
    return dynamic_cast<ReqVqxPrint *>(&request) ? _finishVqxPrint(request) : true;
}

bool StrctVqxPrint::_startVqxPrint()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_EXEC_PRINT);
    _showJobInfo(MSG_PRN_START);
    return true;
}

bool StrctVqxPrint::_finishVqxPrint(AbMethodRequest &request)
{
    // A request without a time is recorded as 0; without a command-file document the pass is still
    // announced and counted.
    if (i_infVqx)
        i_infVqx->setTimePrn(request.getTime().value_or(0));
    _showJobInfo(MSG_PRN_FINISH);
    ++i_cntCycle;
    return true;
}

} // namespace kelp::engine
