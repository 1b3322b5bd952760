#include "engine/StrctColorRIPnPrint.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/IfMainMediator.h"
#include "engine/ReqOrbColorRipPrint.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "settings/XmlEnv.h"

#include "foundation/JobStatLiteral.h"
#include "foundation/MsgLocalizer.h"

#include <QtCore/QStringList>

namespace kelp::engine {

namespace {

// Delete-flag bits of the environment, applied after a successful print.
constexpr int RIPNPRINT_DELETE_JOB = 0x1;
constexpr int RIPNPRINT_DELETE_CMYK = 0x4;
constexpr int RIPNPRINT_DELETE_BINARY = 0x8;

} // namespace

StrctColorRIPnPrint::StrctColorRIPnPrint(int printerNo, JobKey key,
                                         std::shared_ptr<jobstore::LayoutDir> layout)
    : AbJobStructure(printerNo, key), i_dirLay(std::move(layout))
{
    if (!i_dirLay)
        return;
    i_idxMethod = i_dirLay->getMethod();
    i_ctlrDir = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(i_idxMethod));
    const jobmodel::XmlLayout *placed = i_dirLay->getLayoutParam();
    if (!placed || !i_ctlrDir)
        return;
    for (const std::shared_ptr<jobmodel::PositionJob> &position : placed->queryJobIterator()) {
        if (std::shared_ptr<jobstore::JobDir> job = i_ctlrDir->getJobDir(position->getSubDir()))
            i_dirJob_l.append(std::move(job));
    }
}

StrctColorRIPnPrint::~StrctColorRIPnPrint() = default;

void StrctColorRIPnPrint::requestMethods()
{
    std::scoped_lock guard(_monitor());
    _addJobs();
    AbJobStructure::requestMethods();
}

bool StrctColorRIPnPrint::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (getMethodCount() == 0)
        return false;
    _showJobsInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

bool StrctColorRIPnPrint::_startMethod(AbMethodRequest &request)
{
    return dynamic_cast<ReqOrbColorRipPrint *>(&request) ? _startColorRipPrint() : true;
}

bool StrctColorRIPnPrint::_finishMethod(AbMethodRequest &request)
{
    return dynamic_cast<ReqOrbColorRipPrint *>(&request) ? _finishColorRipPrint(request) : true;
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
        // The copy at fault is the last one, not a next one.
        --i_cntCycle;
        return _failed();
    }
    _changeJobsStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int StrctColorRIPnPrint::_failed()
{
    _changeJobsStatus(foundation::JobStatLiteral::IDX_FAILED);
    _updateRipInfo();
    return JOB_FAILED;
}

int StrctColorRIPnPrint::_canceled()
{
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCEL);
    _updateRipInfo();
    return JOB_CANCEL;
}

int StrctColorRIPnPrint::_retryOver()
{
    // The jobs end cancelled rather than staying "cancelling" with no pass left to run.
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool StrctColorRIPnPrint::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    _changeJobsStatus(foundation::JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

void StrctColorRIPnPrint::_removed()
{
    std::scoped_lock guard(_monitor());
    _removeJob();
    // Jobs whose first pass never began keep their data and stand by again.
    _changeJobsStatus(_getStartedCount() > 0 || _getRunningCount() > 0
                          ? foundation::JobStatLiteral::IDX_CANCEL
                          : foundation::JobStatLiteral::IDX_JOB_STANDBY);
    _showJobsInfo(MSG_REMOVED);
    _notifyEnd();
}

void StrctColorRIPnPrint::_removeJob()
{
    AbJobStructure::_removeJob();
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, job->getSubDir());
}

void StrctColorRIPnPrint::_endJob(int result)
{
    if (result == JOB_SUCCESS)
        return;
    _showJobsInfo(result == JOB_CANCEL ? MSG_CANCELED : MSG_RIPnPRN_ERR);
    // Whatever an unfinished or unrecorded pass left of the raster is of no use to a print.
    std::scoped_lock guard(_monitor());
    if (!i_ctlrDir)
        return;
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        i_ctlrDir->removeRipData(job->getSubDir());
}

void StrctColorRIPnPrint::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        const bool succeeded = getReturnCode() == JOB_SUCCESS;
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        const int flags = succeeded && env ? env->getJobDeleteFlags().value_or(0) : 0;
        for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
            const QString key = job->getSubDir();
            if (!i_ctlrDir)
                continue;
            if (flags & RIPNPRINT_DELETE_JOB) {
                i_ctlrDir->removeJob(key);
            } else if (flags & (RIPNPRINT_DELETE_CMYK | RIPNPRINT_DELETE_BINARY)) {
                if (flags & RIPNPRINT_DELETE_CMYK)
                    i_ctlrDir->removeCmykData(key);
                if (flags & RIPNPRINT_DELETE_BINARY)
                    i_ctlrDir->removeBinaryData(key);
                jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
            }
            i_ctlrDir->disposeJobDir(key);
        }
        i_dirJob_l.clear();
        if (i_dirLay) {
            const QString name = i_dirLay->getSubDir();
            i_dirLay.reset();
            if (i_ctlrDir)
                i_ctlrDir->disposeLayoutDir(name);
        }
    }
    AbJobStructure::_disposeJob();
}

void StrctColorRIPnPrint::_changeJobsStatus(int status)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        AbSpoolJobStructure::changeJobStatusOf(*job, status);
}

void StrctColorRIPnPrint::_showJobsInfo(const char *key)
{
    QStringList names;
    int cycle = 0;
    {
        std::scoped_lock guard(_monitor());
        for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
            names.append(job->getInputFileName());
        cycle = i_cntCycle;
    }
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), names.join(QStringLiteral(", ")), cycle));
}

void StrctColorRIPnPrint::_setTimeRIPnPrn(std::int64_t timeMs)
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        if (jobmodel::XmlRip *rip = job->getRipInfo())
            rip->setTimeRIPnPrn(timeMs);
}

bool StrctColorRIPnPrint::_updateRipInfo()
{
    std::scoped_lock guard(_monitor());
    bool saved = true;
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l)
        saved = job->saveRipInfo() && saved;
    return saved;
}

void StrctColorRIPnPrint::_addJobs()
{
    std::scoped_lock guard(_monitor());
    for (const std::shared_ptr<jobstore::JobDir> &job : i_dirJob_l) {
        const QString key = job->getSubDir();
        if (i_ctlrDir)
            i_ctlrDir->setJobStatus(key, foundation::JobStatLiteral::IDX_JOB_WAIT_RIP);
        jobstore::IfJobTabler::getInstance().addRipJob(i_idxMethod, key, getKey());
        jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, key);
    }
}

} // namespace kelp::engine
