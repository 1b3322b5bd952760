// Intake, copies and the printer change of the printer-command method: job folders only.
#include "jobstore/VqDirControler.h"

#include "jobstore/IfJobTabler.h"
#include "jobstore/IntakeTurn.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"
#include "jobstore/JobKeyClock.h"

#include "jobmodel/XmlVqx.h"

#include "settings/XmlEnv.h"

#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::SimpleExceptionHandler;

namespace {



foundation::AbExceptionHandler &handler()
{
    return SimpleExceptionHandler::getInstance();
}

QString errDir_(int method)
{
    // Without an environment the path is empty, and createJob hands it to giveBack like that.
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    return env ? env->getErrDir_(method) : QString();
}

} // namespace

std::optional<QString> VqDirControler::_getNewSubDirName()
{
    std::optional<QString> result;
    try {
        const QString orgDir = getOrgDir_();
        if (orgDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // A candidate is refused if the job list knows it or anything of that name exists on disk,
        // so a leftover folder blocks its key too. The path is joined without a separator, which
        // means getOrgDir_() has to end with one.
        result = JobKeyClock::nextKey(orgDir, [&](const QString &key) {
            return _isJobRegistered(key) || QFileInfo::exists(orgDir + key);
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

bool VqDirControler::createJob(int printerNo, const QString &path, foundation::STRING &key,
                               bool forceCopy)
{
    // A default seat stands for a file that belongs to no hot-folder batch.
    return createJob(printerNo, path, key, forceCopy, IntakeTurn::Seat());
}

bool VqDirControler::createJob(int printerNo, const QString &path, foundation::STRING &key,
                               bool forceCopy, IntakeTurn::Seat seat)
{
    // One intake is one operation for the memory reclaim, run once the folder is free again.
    const foundation::MemoryReclaimScope reclaimOnce;
    // Files of one look take their keys in the look's order, whichever intake gets here first.
    IntakeTurn::Taking turn(seat);
    // Taken after the turn, not before: an intake waiting for its turn with the lock held would
    // keep the earlier file from getting the key it is waiting for.
    std::scoped_lock guard(_getLock());
    bool result = false;
    QString jobPath;
    QString newKey;
    // These are declared outside the try block because the clean-up needs to know how far the
    // intake got: whether the folder was made, where the input went and which handle is open.
    bool jobMade = false;
    JobInput::Placed placed;
    std::unique_ptr<JobDir> job;
    try {
        const std::optional<QString> made = _getNewSubDirName();
        if (!made)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        newKey = *made;
        // Only the choice of key depends on the batch's order, so the turn is given up as soon as
        // the key is fixed.
        turn.pass();
        jobPath = getOrgDir_() + newKey;
        // jobMade tells whether this call made the folder. Clean-up depends on it, so a folder
        // that was not made here is never removed.
        _makeOwnDir(jobPath, jobMade);
        job = std::make_unique<JobDir>(getMethod(), jobPath);
        job->setPrinterNo(printerNo);
        if (!_isExistOrMakeDir(job->getWrkDir()))
            ExceptionUtil::abnormalReturn(job->getWrkDir());
        JobInput::place(*job, path, forceCopy, false, placed);
        auto vqx = std::make_unique<jobmodel::XmlVqx>();
        vqx->setDefaults();
        // Measured on the job's own input file, so it must follow place(); QFileInfo would report
        // 0 for a file that is not there yet.
        vqx->setVqxFileSize(QFileInfo(job->getInputFilePath()).size());
        // The date is decoded from the key, so the document and the folder name agree on when the
        // job was made.
        vqx->setDate(JobKeyClock::decodeKey(newKey));
        if (!job->saveVqxInfo(std::move(vqx)))
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": printer-command document"));
        if (!job->savePropDir())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": property file"));
        job->disposeAll();
        // The key is listed only after both documents are saved, so the job list does not show a
        // half-made folder.
        _putJobKey(newKey);
        _addJobStatus(newKey);
        key.setString(newKey);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!result) {
        if (job)
            job->disposeAll();
        // The client's file must survive a failed intake.
        const bool safe = JobInput::giveBack(placed, errDir_(getMethod()), newKey);
        // Clean-up of a failed intake; a folder that stays was reported.
        if (jobMade && safe)
            (void)FileOperation::removePathsLater(jobPath, handler());
    }
    return result;
}

bool VqDirControler::duplicateJob(const QString &sourceKey, foundation::STRING &key, bool)
{
    bool result = false;
    QString jobPath;
    bool jobMade = false;
    try {
        // The key is appended to the Org path as the source of the copy, so it must name one
        // folder directly inside it.
        if (!_isSingleComponent(sourceKey))
            ExceptionUtil::abnormalReturn(QStringLiteral("job key [") + sourceKey
                                          + QLatin1Char(']'));
        const std::optional<QString> newKey = _getNewSubDirName();
        if (!newKey)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        jobPath = getOrgDir_() + *newKey;
        _makeOwnDir(jobPath, jobMade);
        // Brings the property file along with everything else, which is why only the command
        // document is rewritten below.
        if (!FileOperation::copyDirsRetry(getOrgDir_() + sourceKey, jobPath, handler()))
            ExceptionUtil::abnormalReturn(getOrgDir_() + sourceKey);
        JobDir job(getMethod(), jobPath);
        jobmodel::XmlVqx *vqx = job.getVqxInfo();
        if (!vqx)
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": printer-command document"));
        // The copied document still carries the source job's date; it is replaced by the one
        // belonging to the new key.
        vqx->setDate(JobKeyClock::decodeKey(*newKey));
        // The copy was never printed, whatever its source's document recorded.
        vqx->clearTimeInfo();
        if (!job.saveVqxInfo())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": printer-command document"));
        job.disposeAll();
        // Listed only once the corrected document is saved; until then a failure just removes the
        // new folder.
        _putJobKey(*newKey);
        _addJobStatus(*newKey);
        key.setString(*newKey);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Clean-up of a failed intake; a folder that stays was reported.
    if (!result && jobMade)
        (void)FileOperation::removePathsLater(jobPath, handler());
    return result;
}

std::optional<QString> VqDirControler::importJob(int printerNo, const QString &sourceJobDir)
{
    std::optional<QString> result;
    QString jobPath;
    bool jobMade = false;
    // The brought-in files and the property file go to the disk together, before the key is
    // listed.
    foundation::DurableFile::SyncBatch durable;
    try {
        const std::optional<QString> newKey = _getNewSubDirName();
        if (!newKey)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        jobPath = getOrgDir_() + *newKey;
        _makeOwnDir(jobPath, jobMade);
        // The command document stays as it was brought in, date and print times included; unlike
        // duplicateJob, nothing here rewrites it.
        if (!FileOperation::copyDirsRetry(sourceJobDir, jobPath, handler()))
            ExceptionUtil::abnormalReturn(sourceJobDir);
        JobDir job(getMethod(), jobPath);
        // The source folder may have come without a work folder, so one is made if needed.
        if (!_isExistOrMakeDir(job.getWrkDir()))
            ExceptionUtil::abnormalReturn(job.getWrkDir());
        // Replaces whatever printer the brought-in property file named, and takes effect on disk
        // with the save that follows.
        job.setPrinterNo(printerNo);
        if (!job.savePropDir())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": property file"));
        job.disposeAll();
        QString unsynced;
        // A failed commit puts the path concerned into unsynced, which then serves as the error
        // text. The key is not listed in that case and the folder is removed.
        if (!durable.commit(&unsynced))
            ExceptionUtil::abnormalReturn(unsynced);
        _putJobKey(*newKey);
        _addJobStatus(*newKey);
        result = *newKey;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    // Clean-up of a failed intake; a folder that stays was reported.
    if (!result && jobMade)
        (void)FileOperation::removePathsLater(jobPath, handler());
    return result;
}

bool VqDirControler::resetJobCondition(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        if (!dir)
            ExceptionUtil::abnormalReturn(QStringLiteral("no job folder ") + key);
        jobmodel::XmlVqx *vqx = dir->getVqxInfo();
        if (!vqx)
            ExceptionUtil::abnormalReturn(dir->getThisDir()
                                          + QStringLiteral(": printer-command document"));
        // The cleared times must be saved before the status is set, because _isPrinted reads the
        // print time from this document.
        vqx->clearTimeInfo();
        if (!dir->saveVqxInfo())
            ExceptionUtil::abnormalReturn(dir->getThisDir()
                                          + QStringLiteral(": printer-command document"));
        // Standby becomes "printed" by itself while a print time remains.
        if (!_setJobStatus(key, foundation::JobStatLiteral::IDX_JOB_STANDBY))
            ExceptionUtil::abnormalReturn(key);
        // The job table is told last, so it hears of the change only after both the document and
        // the status have been updated.
        IfJobTabler::getInstance().changeJobStatus(getMethod(), key);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

} // namespace kelp::jobstore
