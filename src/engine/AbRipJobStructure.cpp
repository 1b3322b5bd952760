/*
 * Takes a job through a RIP without printing and keeps its status, messages and stored data in
 * step with the outcome. requestMethods() lists the job and queues the request; _startMethod() and
 * _finishMethod() then react to the RIP request, and one of the outcome methods sets the closing
 * status. _endJob() announces the result and drops unusable raster data, and _disposeJob() gives
 * up the folders. The monitor must be recursive, because cancelMethods() holds it while
 * _cancelMethods() and _changeJobStatus() take it again.
 */
#include "engine/AbRipJobStructure.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/IfMainMediator.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlRip.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::engine {

AbRipJobStructure::AbRipJobStructure(int printerNo, JobKey key,
                                     std::shared_ptr<jobstore::JobDir> job,
                                     std::shared_ptr<jobstore::LayoutDir> layout)
    : AbJobStructure(printerNo, key), i_dirJob(std::move(job)), i_dirLay(std::move(layout))
{
    if (!i_dirJob)
        return;
    i_idxMethod = i_dirJob->getMethod();
    // The cast gives null when the method's controller is not an editable one, so each use of
    // i_ctlrDir tests it first.
    i_ctlrDir = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(i_idxMethod));
    i_infRip = i_dirJob->getRipInfo();
}

AbRipJobStructure::~AbRipJobStructure() = default;

void AbRipJobStructure::requestMethods()
{
    std::scoped_lock guard(_monitor());
    _addJob();
    AbJobStructure::requestMethods();
}

bool AbRipJobStructure::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    // With no requests, or after the end, there is nothing to cancel, and no cancel message is
    // shown either.
    if (getMethodCount() == 0 || _hasEnded())
        return false;
    _showJobInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

bool AbRipJobStructure::_startMethod(AbMethodRequest &request)
{
    return _isRipRequest(request) ? _startRip() : true;
}

bool AbRipJobStructure::_finishMethod(AbMethodRequest &request)
{
    return _isRipRequest(request) ? _finishRip(request) : true;
}

bool AbRipJobStructure::_startRip()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_EXEC_READ);
    _showJobInfo(MSG_RIP_START);
    return true;
}

bool AbRipJobStructure::_finishRip(AbMethodRequest &request)
{
    // The time is only set in the document here; _succeed() writes it out later, so this must come
    // first. A request without a time records 0.
    if (i_infRip)
        i_infRip->setTimeRIP(request.getTime().value_or(0));
    return true;
}

int AbRipJobStructure::_succeed()
{
    std::scoped_lock guard(_monitor());
    // Saved before the job stands by: a job whose RIP results were not recorded has its RIP data
    // removed at the end, and so must not stand by as if it were ready to print.
    if (!i_dirJob || !i_dirJob->saveRipInfo())
        return _failed();
    _changeJobStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int AbRipJobStructure::_failed()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_FAILED);
    return JOB_FAILED;
}

int AbRipJobStructure::_canceled()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_CANCEL;
}

int AbRipJobStructure::_retryOver()
{
    // The job ends as cancelled rather than staying "cancelling" with no step left to run.
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool AbRipJobStructure::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (_hasEnded())
        return false;
    // The status is set before the base class cancels; set afterwards, it could overwrite a
    // closing status that the cancel had already brought about.
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

void AbRipJobStructure::_removed()
{
    std::scoped_lock guard(_monitor());
    // The job leaves the lists first, then gets its status and message, and the end is notified
    // last, when all of these are settled.
    _removeJob();
    // A job whose RIP never began keeps its data and stands by again.
    _changeJobStatus(_queryRemovedStatus());
    _showJobInfo(MSG_REMOVED);
    _notifyEnd();
}

void AbRipJobStructure::_removeJob()
{
    AbJobStructure::_removeJob();
    if (i_dirJob)
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, i_dirJob->getSubDir());
}

void AbRipJobStructure::_endJob(int result)
{
    if (result == JOB_SUCCESS) {
        _showJobInfo(MSG_RIP_FINISH);
        return;
    }
    // Failure and exhausted retries share the error message, although _retryOver() gives the job
    // the cancelled status.
    _showJobInfo(result == JOB_CANCEL ? MSG_CANCELED : MSG_RIP_ERR);
    // Raster files of an unfinished or unrecorded RIP are of no use to a print.
    if (i_dirJob && i_ctlrDir)
        i_ctlrDir->removeRipData(i_dirJob->getSubDir());
}

void AbRipJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        if (i_dirJob) {
            // The name is copied before the reference is dropped, as it is still needed to tell
            // the controller which folder to dispose of. i_infRip belongs to the job's documents
            // and is cleared with it. Later status changes and messages then find no job and do
            // nothing.
            const QString key = i_dirJob->getSubDir();
            i_dirJob.reset();
            i_infRip = nullptr;
            if (i_ctlrDir)
                i_ctlrDir->disposeJobDir(key);
        }
        if (i_dirLay) {
            const QString name = i_dirLay->getSubDir();
            i_dirLay.reset();
            if (i_ctlrDir)
                i_ctlrDir->disposeLayoutDir(name);
        }
    }
    AbJobStructure::_disposeJob();
}

void AbRipJobStructure::_addJob()
{
    if (!i_dirJob)
        return;
    const QString key = i_dirJob->getSubDir();
    if (i_ctlrDir)
        i_ctlrDir->setJobStatus(key, foundation::JobStatLiteral::IDX_JOB_WAIT_RIP);
    // The job is entered in the table before the table is told of its status, so that the change
    // finds an entry.
    jobstore::IfJobTabler::getInstance().addRipJob(i_idxMethod, key, getKey());
    jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
}

void AbRipJobStructure::_changeJobStatus(int status)
{
    std::scoped_lock guard(_monitor());
    if (i_dirJob)
        AbSpoolJobStructure::changeJobStatusOf(*i_dirJob, status);
}

void AbRipJobStructure::_showJobInfo(const char *key)
{
    if (!i_dirJob)
        return;
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), i_dirJob->getInputFileName()));
}

} // namespace kelp::engine
