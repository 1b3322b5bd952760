/*
 * Drives a layout whose jobs are rasterised and then printed, sorting each report by whether it
 * comes from a RIP or a print request. A RIP request carries its own job folder, so status, time
 * and messages of that stage go to this one job, while print stages and closing messages concern
 * the whole layout. When the run ends badly, _endJob() uses the reporting request to choose the
 * message and to decide whether raster data is removed.
 */
#include "engine/AbRipPrintJobStructure.h"

#include "engine/AbRipJobRequest.h"
#include "engine/AbSpoolJobStructure.h"
#include "engine/IfMainMediator.h"
#include "engine/PrgrsFileName.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlRip.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::engine {

AbRipPrintJobStructure::AbRipPrintJobStructure(int printerNo, JobKey key,
                                               std::shared_ptr<jobstore::LayoutDir> layout)
    : AbPrintJobStructure(printerNo, key, std::move(layout))
{
}

AbRipPrintJobStructure::~AbRipPrintJobStructure() = default;

std::shared_ptr<jobstore::JobDir>
AbRipPrintJobStructure::_getJobDir(const AbMethodRequest &request) const
{
    // A request that is not a RIP request gives null, and the callers here then leave status, time
    // and messages alone.
    const auto *rip = dynamic_cast<const AbRipJobRequest *>(&request);
    return rip ? rip->getJobDir() : nullptr;
}

bool AbRipPrintJobStructure::_startMethod(AbMethodRequest &request)
{
    if (_isRipRequest(request))
        return _startRip(request);
    return _isPrintRequest(request) ? _startPrint() : true;
}

bool AbRipPrintJobStructure::_finishMethod(AbMethodRequest &request)
{
    if (_isRipRequest(request))
        return _finishRip(request);
    return _isPrintRequest(request) ? _finishPrint(request) : true;
}

bool AbRipPrintJobStructure::_startRip(AbMethodRequest &request)
{
    _changeJobStatus(request, foundation::JobStatLiteral::IDX_EXEC_READ);
    _showJobInfo(request, MSG_RIP_START);
    return true;
}

bool AbRipPrintJobStructure::_finishRip(AbMethodRequest &request)
{
    _setTimeRIP(request, request.getTime().value_or(0));
    // One finished RIP does not end the run: its job now waits for the print, and _endJob()
    // therefore has no success message to show.
    _changeJobStatus(request, foundation::JobStatLiteral::IDX_JOB_WAIT_PRN);
    _showJobInfo(request, MSG_RIP_FINISH);
    return true;
}

void AbRipPrintJobStructure::_endJob(int result)
{
    if (result == JOB_SUCCESS)
        return;
    // The reporting request tells which step ended the run. If the RIP of the third job fails, the
    // RIP error is shown and only that job's raster data goes. If the print is cancelled, the
    // cancel message is shown and all raster data stays. Without a reporting request, a failure is
    // announced as a print error and nothing is removed.
    AbMethodRequest *const reporting = _getReportingRequest();
    const bool printStep = reporting && _isPrintRequest(*reporting);
    if (result == JOB_CANCEL)
        _showJobsInfo(MSG_CANCELED);
    else if (reporting && _isRipRequest(*reporting))
        _showJobsInfo(MSG_RIP_ERR);
    else
        _showJobsInfo(_getPrintKeys().error);
    // Raster data of a RIP that failed, was cancelled or ended a cancelled layout is of no use
    // to a print; that of the layout's other jobs stays.
    if (printStep || !reporting || !i_ctlrDir)
        return;
    if (const std::shared_ptr<jobstore::JobDir> job = _getJobDir(*reporting))
        i_ctlrDir->removeRipData(job->getSubDir());
}

void AbRipPrintJobStructure::_addJobs()
{
    _listJobs(foundation::JobStatLiteral::IDX_JOB_WAIT_RIP);
}

void AbRipPrintJobStructure::_addFileNameLine(const AbMethodRequest &request)
{
    std::scoped_lock guard(_monitor());
    if (!_isRipRequest(request))
        return;
    const std::shared_ptr<jobstore::JobDir> job = _getJobDir(request);
    if (!job)
        return;
    const QString path = job->getInputFilePath();
    // Only the path added last is compared, so neighbouring requests for the same input file share
    // one line: for inputs A, A, B the second A adds nothing.
    if (path == i_sLastInputPath)
        return;
    _putProgressContents(path, {std::make_shared<PrgrsFileName>(job->getInputFileName())});
    i_sLastInputPath = path;
}

void AbRipPrintJobStructure::_showJobInfo(const AbMethodRequest &request, const char *key)
{
    const std::shared_ptr<jobstore::JobDir> job = _getJobDir(request);
    if (!job)
        return;
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), job->getInputFileName()));
}

void AbRipPrintJobStructure::_setTimeRIP(const AbMethodRequest &request, std::int64_t time)
{
    const std::shared_ptr<jobstore::JobDir> job = _getJobDir(request);
    // The time is dropped silently when the request has no job or the job has no RIP document.
    if (jobmodel::XmlRip *rip = job ? job->getRipInfo() : nullptr)
        rip->setTimeRIP(time);
}

void AbRipPrintJobStructure::_changeJobStatus(const AbMethodRequest &request, int status)
{
    std::scoped_lock guard(_monitor());
    // The local shared pointer keeps the job folder alive until the status change is done.
    if (const std::shared_ptr<jobstore::JobDir> job = _getJobDir(request))
        AbSpoolJobStructure::changeJobStatusOf(*job, status);
}

} // namespace kelp::engine
