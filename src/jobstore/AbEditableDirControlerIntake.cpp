// Intake and copies for the editable methods: new jobs from an input file and a saved
// condition, duplicates, and job folders brought in by a restore.
#include "jobstore/AbEditableDirControler.h"

#include "jobstore/IntakeTurn.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"
#include "jobstore/JobKeyClock.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/MemoryReclaimScope.h"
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

QString lastComponent(QString path)
{
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')),
                                     path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

std::optional<QString> AbEditableDirControler::_getNewSubDirName()
{
    std::optional<QString> result;
    try {
        const QString orgDir = getOrgDir_();
        const QString layoutDir = getLayoutDir_();
        if (orgDir.isEmpty() || layoutDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // One scope per method: job and layout keys of one method never meet.
        result = JobKeyClock::nextKey(layoutDir, [&](const QString &key) {
            return _isJobRegistered(key) || QFileInfo::exists(orgDir + key)
                || QFileInfo::exists(layoutDir + key);
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

bool AbEditableDirControler::createJob(int printerNo, const QString &path,
                                       foundation::STRING &key,
                                       jobmodel::PropCondition *condition, bool forceCopy,
                                       IntakeTurn::Seat seat)
{
    // One intake is one operation for the memory reclaim, run once the folder is free again.
    const foundation::MemoryReclaimScope reclaimOnce;
    // Files of one look take their keys in the look's order, whichever intake gets here first.
    IntakeTurn::Taking turn(seat);
    std::unique_lock guard(_getLock());
    bool result = false;
    bool counted = false;
    bool marked = false;
    QString newKey;
    QString jobPath;
    QString layoutPath;
    bool jobMade = false;
    bool layoutMade = false;
    JobInput::Placed placed;
    std::unique_ptr<JobDir> job;
    std::unique_ptr<LayoutDir> layout;
    // The documents of the new folders are synced together once they are all written: nothing
    // lists the folders before the job is registered below (a listing meanwhile leaves the key
    // in the making out), and a folder left incomplete by a crash is treated as such at the
    // next start.
    foundation::DurableFile::SyncBatch durable;
    try {
        // Intakes side by side (a hot folder's files) each hold a place until registered.
        if (!checkJobCount())
            ExceptionUtil::abnormalReturn(QStringLiteral("job count over"));
        ++i_iIntakes;
        counted = true;
        // A condition removed meanwhile arrives as none: nothing may be made then.
        if (!condition)
            ExceptionUtil::abnormalReturn(QStringLiteral("no print condition"));
        // The job changes its own copies; the condition in memory stays as it is.
        std::unique_ptr<jobmodel::XmlSpool> spool = condition->cloneSpoolInfo();
        std::unique_ptr<jobmodel::XmlEdit> edit = condition->cloneEditParam();
        std::unique_ptr<jobmodel::XmlPrint> print = condition->clonePrintParam();
        std::unique_ptr<jobmodel::AbXmlArea> area = condition->cloneAreaParam();
        if (!spool || !edit || !print || !area)
            ExceptionUtil::abnormalReturn(condition->getDir() + QStringLiteral(": documents"));
        const std::optional<QString> made = _getNewSubDirName();
        if (!made)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        newKey = *made;
        _markMaking(newKey);
        marked = true;
        turn.pass();
        jobPath = getOrgDir_() + newKey;
        layoutPath = getLayoutDir_() + newKey;
        _makeOwnDir(jobPath, jobMade);
        _makeOwnDir(layoutPath, layoutMade);
        job = std::make_unique<JobDir>(getMethod(), jobPath);
        layout = std::make_unique<LayoutDir>(getMethod(), layoutPath);
        // With its key taken and its folders made, the job is the intake's own until it is
        // registered below: its files are written and synced without the lock, so other intakes
        // make theirs meanwhile and their syncs join this one's (one round for all).
        guard.unlock();
        job->setPrinterNo(printerNo);
        if (!_isExistOrMakeDir(job->getWrkDir()))
            ExceptionUtil::abnormalReturn(job->getWrkDir());
        if (!_isExistOrMakeDir(layout->getWrkDir()))
            ExceptionUtil::abnormalReturn(layout->getWrkDir());
        JobInput::place(*job, path, forceCopy, true, placed);
        if (!job->saveEditParam(std::move(edit)))
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": edit document"));
        spool->setSpoolFileSize(QFileInfo(job->getInputFilePath()).size());
        spool->setDate(JobKeyClock::decodeKey(newKey));
        if (!job->saveSpoolInfo(std::move(spool)))
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": spool document"));
        if (!layout->savePrintParam(std::move(print)))
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": print document"));
        if (!layout->saveAreaParam(std::move(area)))
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": area document"));
        jobmodel::XmlLayout *document = layout->createLayoutParam();
        job->setLayoutDir(newKey);
        document->addJob(newKey);
        if (!layout->saveLayoutParam())
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": layout document"));
        if (!job->savePropDir())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": property file"));
        // The spool's inspection keeps its spot names here. Made now (written with its
        // defaults), its document goes to the disk with the others rather than in a sync of its
        // own when the spool is built.
        if (!job->getSpotInfo())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": spot document"));
        job->disposeAll();
        layout->disposeAll();
        QString unsynced;
        const bool synced = durable.commit(&unsynced);
        guard.lock();
        if (!synced)
            ExceptionUtil::abnormalReturn(unsynced);
        // The intake's place becomes the job's: counted once throughout, so a file a hot folder
        // hands on meanwhile is not turned away from the last place.
        _putIntakeJobKey(newKey);
        counted = false;
        _addJobStatus(newKey);
        key.setString(newKey);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!guard.owns_lock())
        guard.lock();
    if (counted)
        --i_iIntakes;
    if (!result) {
        if (job)
            job->disposeAll();
        if (layout)
            layout->disposeAll();
        // The client's file must survive a failed intake; a folder still holding it stays.
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        const bool safe =
            JobInput::giveBack(placed, env ? env->getErrDir_(getMethod()) : QString(), newKey);
        if (safe)
            _removeOwnDir(jobPath, jobMade);
        _removeOwnDir(layoutPath, layoutMade);
    }
    if (marked)
        _unmarkMaking(newKey);
    return result;
}

bool AbEditableDirControler::duplicateJob(const QString &sourceKey, foundation::STRING &key,
                                          bool includeRipData)
{
    bool result = false;
    QString jobPath;
    QString layoutPath;
    bool jobMade = false;
    bool layoutMade = false;
    try {
        const QStringList excluded = includeRipData
                                         ? QStringList()
                                         : QStringList{QStringLiteral("cmyk"), QStringLiteral("bin")};
        if (!_isSingleComponent(sourceKey))
            ExceptionUtil::abnormalReturn(QStringLiteral("job key [") + sourceKey
                                          + QLatin1Char(']'));
        const std::shared_ptr<JobDir> source = _getJobDir(sourceKey);
        if (!source)
            ExceptionUtil::abnormalReturn(QStringLiteral("no job folder ") + sourceKey);
        const QString sourceLayout = source->getLayoutDir();
        if (!_isSingleComponent(sourceLayout))
            ExceptionUtil::abnormalReturn(QStringLiteral("layout name [") + sourceLayout
                                          + QLatin1Char(']'));
        const std::optional<QString> newKey = _getNewSubDirName();
        if (!newKey)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        jobPath = getOrgDir_() + *newKey;
        layoutPath = getLayoutDir_() + *newKey;
        _makeOwnDir(jobPath, jobMade);
        _makeOwnDir(layoutPath, layoutMade);
        if (!FileOperation::copyDirsRetry(source->getThisDir(), jobPath, excluded, handler()))
            ExceptionUtil::abnormalReturn(source->getThisDir());
        if (!FileOperation::copyDirsRetry(getLayoutDir_() + sourceLayout, layoutPath, handler()))
            ExceptionUtil::abnormalReturn(getLayoutDir_() + sourceLayout);

        JobDir job(getMethod(), jobPath);
        LayoutDir layout(getMethod(), layoutPath);
        jobmodel::XmlSpool *spool = job.getSpoolInfo();
        if (!spool)
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": spool document"));
        spool->setDate(JobKeyClock::decodeKey(*newKey));
        if (!job.saveSpoolInfo())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": spool document"));
        _forgetPrints(job);
        job.setLayoutDir(*newKey);
        jobmodel::XmlLayout *document = layout.getLayoutParam();
        if (!document)
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": layout document"));
        const std::shared_ptr<jobmodel::PositionJob> first =
            document->getPosition(document->getJobDir(0));
        if (!first)
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": no job position"));
        first->setSubDir(*newKey);
        if (!job.savePropDir())
            ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": property file"));
        if (!layout.saveLayoutParam())
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": layout document"));
        job.disposeAll();
        layout.disposeAll();
        _putJobKey(*newKey);
        _addJobStatus(*newKey);
        key.setString(*newKey);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!result) {
        // Both halves go: a layout folder without its job would be listed as an orphan.
        _removeOwnDir(jobPath, jobMade);
        _removeOwnDir(layoutPath, layoutMade);
    }
    return result;
}

void AbEditableDirControler::_forgetPrints(JobDir &job)
{
    const auto forget = [&job](jobmodel::XmlRip *rip, const QString &name) {
        if (!rip)
            ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": ") + name);
        rip->setTimeCmdPrn(0);
        rip->setTimeRIPnPrn(0);
    };
    if (job.isExistRipInfo()) {
        forget(job.getRipInfo(), QString::fromLatin1(jobmodel::XmlRip::MY_FILE_NAME));
        if (!job.saveRipInfo())
            ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": RIP document"));
    }
    for (const QPoint &tile : job.getTileInfoNumbers()) {
        const QString name = JobDir::getTileInfoName(tile.x(), tile.y());
        forget(job.getTileInfo(tile.x(), tile.y()), name);
        if (!job.saveTileInfo(tile.x(), tile.y()))
            ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": ") + name);
    }
}

QStringList AbEditableDirControler::importJob(int printerNo, const QString &sourceLayoutDir,
                                              const QStringList &sourceJobDirs)
{
    QStringList keys;
    QString layoutPath;
    bool layoutMade = false;
    QStringList madeJobs;
    bool result = false;
    // The brought-in files and documents go to the disk together, before any new key is listed.
    foundation::DurableFile::SyncBatch durable;
    try {
        const std::optional<QString> layoutKey = _getNewSubDirName();
        if (!layoutKey)
            ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
        layoutPath = getLayoutDir_() + *layoutKey;
        _makeOwnDir(layoutPath, layoutMade);
        if (!FileOperation::copyDirsRetry(sourceLayoutDir, layoutPath, handler()))
            ExceptionUtil::abnormalReturn(sourceLayoutDir);
        LayoutDir layout(getMethod(), layoutPath);
        if (!_isExistOrMakeDir(layout.getWrkDir()))
            ExceptionUtil::abnormalReturn(layout.getWrkDir());
        jobmodel::XmlLayout *document = layout.getLayoutParam();
        if (!document)
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": layout document"));
        for (const QString &source : sourceJobDirs) {
            const QString oldKey = lastComponent(source);
            const std::optional<QString> newKey = _getNewSubDirName();
            if (!newKey)
                ExceptionUtil::abnormalReturn(QStringLiteral("no new key"));
            const QString jobPath = getOrgDir_() + *newKey;
            bool jobMade = false;
            _makeOwnDir(jobPath, jobMade);
            madeJobs.append(jobPath);
            keys.append(*newKey);
            if (!FileOperation::copyDirsRetry(source, jobPath, handler()))
                ExceptionUtil::abnormalReturn(source);
            JobDir job(getMethod(), jobPath);
            job.setPrinterNo(printerNo);
            if (!_isExistOrMakeDir(job.getWrkDir()))
                ExceptionUtil::abnormalReturn(job.getWrkDir());
            job.setLayoutDir(*layoutKey);
            const std::shared_ptr<jobmodel::PositionJob> position = document->getPosition(oldKey);
            if (!position)
                ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": no position of ")
                                              + oldKey);
            position->setSubDir(*newKey);
            if (!job.savePropDir())
                ExceptionUtil::abnormalReturn(jobPath + QStringLiteral(": property file"));
            job.disposeAll();
        }
        if (!layout.saveLayoutParam())
            ExceptionUtil::abnormalReturn(layoutPath + QStringLiteral(": layout document"));
        layout.disposeAll();
        QString unsynced;
        if (!durable.commit(&unsynced))
            ExceptionUtil::abnormalReturn(unsynced);
        for (const QString &key : std::as_const(keys)) {
            _putJobKey(key);
            _addJobStatus(key);
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!result) {
        _removeOwnDir(layoutPath, layoutMade);
        for (const QString &path : madeJobs)
            _removeOwnDir(path, true);
        for (const QString &key : keys)
            _forgetJob(key);
        keys.clear();
    }
    return keys;
}

} // namespace kelp::jobstore
