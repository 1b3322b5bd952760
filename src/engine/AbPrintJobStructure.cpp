/*
 * Carries all jobs of one layout through printing as a group, from waiting through each pass to a
 * common end. Reports enter through update, and the hooks _startMethod and _finishMethod act on
 * them only for print requests. The end steps set the jobs' closing status and answer the layout's
 * result; the disposal then deletes data only if the return code is success. The job list, layout
 * pointer and pass counter are shared state under the monitor. Methods holding it call others that
 * lock it again on the same thread, so it has to be recursive.
 */
#include "engine/AbPrintJobStructure.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/IfMainMediator.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::engine {

AbPrintJobStructure::AbPrintJobStructure(int printerNo, JobKey key,
                                         std::shared_ptr<jobstore::LayoutDir> layout)
    : AbJobStructure(printerNo, key), i_dirLay(std::move(layout))
{
    if (!i_dirLay)
        return;
    i_idxMethod = i_dirLay->getMethod();
    // Null when the method's controller is not an editable one; the job list then stays empty and
    // later steps skip the controller calls.
    i_ctlrDir = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(i_idxMethod));
    const jobmodel::XmlLayout *placed = i_dirLay->getLayoutParam();
    if (!placed || !i_ctlrDir)
        return;
    for (const std::shared_ptr<jobmodel::PositionJob> &position : placed->queryJobIterator()) {
        // A position whose job folder is not found is left out, so the list can be shorter than
        // the layout's positions, but it keeps their order.
        if (std::shared_ptr<jobstore::JobDir> job = i_ctlrDir->getJobDir(position->getSubDir()))
            i_dirJob_l.push_back(std::move(job));
    }
}

AbPrintJobStructure::~AbPrintJobStructure() = default;

void AbPrintJobStructure::requestMethods()
{
    std::scoped_lock guard(_monitor());
    // Listing and queuing share one hold of the monitor, so no report handled by update can set a
    // printing status that the waiting status would then overwrite.
    _addJobs();
    AbJobStructure::requestMethods();
}

bool AbPrintJobStructure::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    // Without requests, or after the end, there is nothing to cancel, and no cancel message may
    // appear.
    if (getMethodCount() == 0 || _hasEnded())
        return false;
    _showJobsInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

void AbPrintJobStructure::update(AbMethodRequest &request, const std::optional<int> &result)
{
    std::scoped_lock guard(_monitor());
    // The former pointer is put back afterwards rather than null, because an update nested in this
    // one on the same thread must not take the outer request away.
    AbMethodRequest *const outer = std::exchange(i_reqReport, &request);
    AbJobStructure::update(request, result);
    i_reqReport = outer;
}

int AbPrintJobStructure::getCurrentCycle() const
{
    std::scoped_lock guard(_monitor());
    return i_cntCycle;
}

int AbPrintJobStructure::_getPrintStatus() const
{
    return foundation::JobStatLiteral::IDX_EXEC_LAYOUT;
}

AbPrintJobStructure::PrintKeys AbPrintJobStructure::_getPrintKeys() const
{
    return CMD_KEYS;
}

bool AbPrintJobStructure::_startMethod(AbMethodRequest &request)
{
    // Other kinds of request pass with true and change neither job status nor messages here.
    return _isPrintRequest(request) ? _startPrint() : true;
}

bool AbPrintJobStructure::_finishMethod(AbMethodRequest &request)
{
    return _isPrintRequest(request) ? _finishPrint(request) : true;
}

bool AbPrintJobStructure::_startPrint()
{
    _changeJobsStatus(_getPrintStatus());
    _showJobsInfo(_getPrintKeys().start);
    return true;
}

bool AbPrintJobStructure::_finishPrint(AbMethodRequest &request)
{
    // A request without a recorded time counts as 0.
    _setTimeCmdPrn(request.getTime().value_or(0));
    _showJobsInfo(_getPrintKeys().finish);
    // Counted up only after the finish message, so both messages of a pass carry the same number:
    // pass 1 reports start 1 and finish 1, then the counter becomes 2.
    ++i_cntCycle;
    return true;
}

int AbPrintJobStructure::_succeed()
{
    std::scoped_lock guard(_monitor());
    // The print times are saved before the jobs stand by, so that a job printed now is shown
    // as printed. The print itself went out; jobs whose print times could not be recorded keep
    // their RIP data and stand by, but the layout is reported failed and nothing is deleted.
    const bool saved = _updateRipInfo();
    _changeJobsStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    if (!saved)
        return JOB_FAILED;
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int AbPrintJobStructure::_failed()
{
    _changeJobsStatus(foundation::JobStatLiteral::IDX_FAILED);
    // The outcome of the save is not looked at, since the layout is reported failed either way.
    _updateRipInfo();
    return JOB_FAILED;
}

int AbPrintJobStructure::_canceled()
{
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCEL);
    _updateRipInfo();
    return JOB_CANCEL;
}

int AbPrintJobStructure::_retryOver()
{
    // Ends cancelled rather than staying "cancelling" with no pass left to run.
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool AbPrintJobStructure::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    // Checked here as well, since a cancel may come by another way than cancelMethods; the
    // cancelling status must not replace the status of an ended layout.
    if (_hasEnded())
        return false;
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

void AbPrintJobStructure::_removed()
{
    std::scoped_lock guard(_monitor());
    // The jobs leave the executing list first, then get their status and message; the end is
    // notified last, when all of this is settled.
    _removeJobs();
    _changeJobsStatus(_queryRemovedStatus());
    _showJobsInfo(MSG_REMOVED);
    _notifyEnd();
}

void AbPrintJobStructure::_removeJob()
{
    _removeJobs();
}

void AbPrintJobStructure::_disposeJob()
{
    _disposeJobs();
}

void AbPrintJobStructure::_endJob(int result)
{
    if (result == JOB_CANCEL)
        _showJobsInfo(MSG_CANCELED);
    else if (result != JOB_SUCCESS)
        _showJobsInfo(_getPrintKeys().error);
}

bool AbPrintJobStructure::_updateRipInfo()
{
    std::scoped_lock guard(_monitor());
    bool saved = true;
    // The save stands left of the && so that it runs even after a failure. If the second of three
    // jobs fails, the third is still saved and the answer is false.
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        saved = job->saveRipInfo() && saved;
    return saved;
}

QStringList AbPrintJobStructure::_getJobNames() const
{
    std::scoped_lock guard(_monitor());
    QStringList names;
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        names.append(job->getInputFileName());
    return names;
}

void AbPrintJobStructure::_showJobsInfo(const char *key)
{
    std::scoped_lock guard(_monitor());
    // For jobs a.pdf and b.pdf in pass 2 the arguments are "a.pdf, b.pdf" and 2.
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key),
        QVariantList{_getJobNames().join(QStringLiteral(", ")), QVariant(i_cntCycle)}));
}

void AbPrintJobStructure::_setTimeRIPnPrn(std::int64_t time)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
        if (jobmodel::XmlRip *rip = job->getRipInfo())
            rip->setTimeRIPnPrn(time);
    }
}

void AbPrintJobStructure::_setTimeCmdPrn(std::int64_t time)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
        // A job without a RIP document is passed over; the others still get the time.
        if (jobmodel::XmlRip *rip = job->getRipInfo())
            rip->setTimeCmdPrn(time);
    }
}

void AbPrintJobStructure::_removeJobs()
{
    std::scoped_lock guard(_monitor());
    // Named with its class on purpose: the override of _removeJob calls this method, so a virtual
    // call would recurse without end.
    AbJobStructure::_removeJob();
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, job->getSubDir());
}

void AbPrintJobStructure::_disposeJobs()
{
    {
        std::scoped_lock guard(_monitor());
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        // No environment or no flags set counts as 0, which deletes nothing.
        const int flags = env ? env->getJobDeleteFlags().value_or(0) : 0;
        const bool succeeded = getReturnCode() == JOB_SUCCESS;
        for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
            const QString key = job->getSubDir();
            if (succeeded && i_ctlrDir) {
                // Bit 0x1 removes the whole job and overrides the other two. Flags 0xC remove CMYK
                // and binary data but keep the job, while 0xD removes the job.
                if (flags & 0x1) {
                    i_ctlrDir->removeJob(key);
                } else {
                    if (flags & 0x4)
                        i_ctlrDir->removeCmykData(key);
                    if (flags & 0x8)
                        i_ctlrDir->removeBinaryData(key);
                    // Only a job that is kept has its table entry refreshed, after its data has
                    // been reduced.
                    jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
                }
            }
            // Releasing the folder object does not depend on success or flags; it comes after the
            // deletions for the same key.
            if (i_ctlrDir)
                i_ctlrDir->disposeJobDir(key);
        }
        i_dirJob_l.clear();
        if (i_dirLay) {
            // The name is copied first because the pointer is null after the reset, and this
            // structure's own reference is dropped before the controller disposes of the folder.
            const QString name = i_dirLay->getSubDir();
            i_dirLay.reset();
            if (i_ctlrDir)
                i_ctlrDir->disposeLayoutDir(name);
        }
    }
    // Called after the guard of the block above is released, with the job list already empty.
    AbJobStructure::_disposeJob();
}

void AbPrintJobStructure::_changeJobsStatus(int status)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        AbSpoolJobStructure::changeJobStatusOf(*job, status);
}

void AbPrintJobStructure::_addJobs()
{
    _listJobs(foundation::JobStatLiteral::IDX_JOB_WAIT_PRN);
}

void AbPrintJobStructure::_listJobs(int status)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
        const QString key = job->getSubDir();
        if (i_ctlrDir)
            i_ctlrDir->setJobStatus(key, status);
        // The job is entered in the table before changeJobStatus refers to it by the same key.
        jobstore::IfJobTabler::getInstance().addRipJob(i_idxMethod, key, getKey());
        jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
    }
}

} // namespace kelp::engine
