/*
 * Carries a printer-command job from listing to disposal. Queueing first enters the job in the job
 * table, the end handlers then set its final status and return the result code, and disposal
 * releases the folder. The job folder is the shared state: once it is null, status changes and
 * messages do nothing. Methods that hold the monitor call others that take it again, so it has to
 * be re-entrant.
 */
#include "engine/AbVqxJobStructure.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/IfMainMediator.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::engine {

AbVqxJobStructure::AbVqxJobStructure(int printerNo, JobKey key,
                                     std::shared_ptr<jobstore::JobDir> job)
    : AbJobStructure(printerNo, key), i_dirJob(std::move(job))
{
    // Without a folder the method index stays 0 and the controller and document stay null, which
    // is why later methods test them.
    if (!i_dirJob)
        return;
    i_idxMethod = i_dirJob->getMethod();
    i_ctlrDir = jobstore::AbDirControler::forMethod(i_idxMethod);
    i_infVqx = i_dirJob->getVqxInfo();
}

AbVqxJobStructure::~AbVqxJobStructure() = default;

void AbVqxJobStructure::requestMethods()
{
    std::scoped_lock guard(_monitor());
    // Listing comes first, so that the job is in the table before a request can start and report.
    _addJob();
    AbJobStructure::requestMethods();
}

bool AbVqxJobStructure::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    // With nothing queued or the job already ended, no cancel message is shown.
    if (getMethodCount() == 0 || _hasEnded())
        return false;
    _showJobInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

int AbVqxJobStructure::_succeed()
{
    std::scoped_lock guard(_monitor());
    _changeJobStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    // A missing folder or a failed save turns the success into JOB_FAILED and skips the base
    // handling.
    if (!i_dirJob || !i_dirJob->saveVqxInfo())
        return JOB_FAILED;
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int AbVqxJobStructure::_failed()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_FAILED);
    return JOB_FAILED;
}

int AbVqxJobStructure::_canceled()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_CANCEL;
}

int AbVqxJobStructure::_retryOver()
{
    // Ends cancelled rather than staying "cancelling" with no pass left to run.
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool AbVqxJobStructure::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    // Without this test a late cancel would overwrite the final status with "cancelling".
    if (_hasEnded())
        return false;
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

void AbVqxJobStructure::_removed()
{
    std::scoped_lock guard(_monitor());
    _removeJob();
    _changeJobStatus(_queryRemovedStatus());
    _showJobInfo(MSG_REMOVED);
    // Comes last, so the table, status and message are settled before the end is announced.
    _notifyEnd();
}

void AbVqxJobStructure::_removeJob()
{
    AbJobStructure::_removeJob();
    if (i_dirJob)
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, i_dirJob->getSubDir());
}

void AbVqxJobStructure::_endJob(int result)
{
    // Success shows nothing, and any other code except cancel gets the print error message.
    if (result == JOB_CANCEL)
        _showJobInfo(MSG_CANCELED);
    else if (result != JOB_SUCCESS)
        _showJobInfo(MSG_PRN_ERR);
}

void AbVqxJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        if (i_dirJob) {
            // Copied now because the controller still needs the key after i_dirJob is reset.
            const QString key = i_dirJob->getSubDir();
            const settings::XmlEnv *env = settings::XmlEnv::getInstance();
            const int flags = env ? env->getJobDeleteFlags().value_or(0) : 0;
            // Only bit 0x1 counts here: after a success, flags 0x5 remove the job and 0xC remove
            // nothing. A missing environment reads as 0.
            if (getReturnCode() == JOB_SUCCESS && (flags & 0x1) && i_ctlrDir)
                i_ctlrDir->removeJob(key);
            // The structure gives up its own reference, and the document pointer obtained through
            // it, before the controller disposes of the folder. A second call finds null and skips
            // the block.
            i_dirJob.reset();
            i_infVqx = nullptr;
            if (i_ctlrDir)
                i_ctlrDir->disposeJobDir(key);
        }
    }
    AbJobStructure::_disposeJob();
}

void AbVqxJobStructure::_showJobInfo(const char *key)
{
    std::scoped_lock guard(_monitor());
    if (!i_dirJob)
        return;
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), QVariantList{i_dirJob->getInputFileName(), i_cntCycle}));
}

void AbVqxJobStructure::_changeJobStatus(int status)
{
    std::scoped_lock guard(_monitor());
    if (i_dirJob)
        AbSpoolJobStructure::changeJobStatusOf(*i_dirJob, status);
}

void AbVqxJobStructure::_addJob()
{
    if (!i_dirJob)
        return;
    const QString key = i_dirJob->getSubDir();
    if (i_ctlrDir)
        i_ctlrDir->setJobStatus(key, foundation::JobStatLiteral::IDX_JOB_WAIT_PRN);
    // The entry has to be added before changeJobStatus(), which is given only the method and key
    // to find it by.
    jobstore::IfJobTabler::getInstance().addVqxJob(i_idxMethod, key, getKey());
    jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
}

} // namespace kelp::engine
