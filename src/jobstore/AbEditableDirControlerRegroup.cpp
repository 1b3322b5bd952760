// Regrouping and removal for the editable methods: moving a job between layouts, giving it a
// layout of its own, removing its RIP data, and removing jobs together with their layouts.
#include "jobstore/AbEditableDirControler.h"

#include "jobstore/IfConditionControlers.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobKeyClock.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RasterSweeper.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

namespace {


// Builds a user-visible message: key names the text to look up, and argument, the job's shown
// input file name at the calls below, is the one value put into it.
QString abEditableDirControlerRegroupText(const char *key, const QString &argument)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key),
                                                     QVariantList{argument});
}

// Turns a missing folder object into an exception, so callers may use the result without a check
// of their own. It has to be called inside a try block, as it is below, where the catch turns the
// exception into the bool result. The returned shared pointer also keeps the JobDir alive for the
// rest of the operation.
std::shared_ptr<JobDir> needJob(const std::shared_ptr<JobDir> &dir, const QString &key)
{
    if (!dir)
        ExceptionUtil::abnormalReturn(QStringLiteral("no job folder ") + key);
    return dir;
}

} // namespace

// Zeroes one print time in the RIP document and saves it; a job without that document is left as
// it is. This is narrower than _forgetPrints, which a duplicate goes through: the setTimeRIPnPrn
// value and the tile documents keep their contents here.
void AbEditableDirControler::_clearPrintTime(JobDir &job)
{
    // A job that changes layout has not been printed in its new one.
    if (!job.isExistRipInfo())
        return;
    jobmodel::XmlRip *rip = job.getRipInfo();
    if (!rip)
        ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": RIP document"));
    rip->setTimeCmdPrn(0);
    if (!job.saveRipInfo())
        ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": RIP document"));
}

// Takes the job out of the named layout's document, then either saves that document or, if no job
// is left in it, deletes the whole folder. With two jobs listed, the first to leave causes a save
// and the second the deletion. It reports failure only by throwing, so callers need a try block.
// The job's own property file is not changed here.
void AbEditableDirControler::_leaveLayout(JobDir &job, const QString &name,
                                          const QString &shownName)
{
    // _getLayoutDir refuses a name that is not one plain folder name, so a damaged property
    // file can never make the whole Layout folder (or anything outside it) the one deleted.
    const std::shared_ptr<LayoutDir> layout = _getLayoutDir(name);
    if (!layout)
        ExceptionUtil::abnormalReturn(QStringLiteral("no layout [") + name + QLatin1Char(']'));
    jobmodel::XmlLayout *document = layout->getLayoutParam();
    if (!document)
        ExceptionUtil::abnormalReturn(layout->getThisDir() + QStringLiteral(": layout document"));
    // Changes the document in memory only. When the count drops to zero the emptied document is
    // not written, since its folder goes instead.
    document->removeJob(job.getSubDir());
    if (document->queryJobCounts() == 0) {
        // Drops the controller's hold on the layout before its folder disappears. The local shared
        // pointer keeps the object alive, so getThisDir can still be asked below.
        _disposeLayoutDir(name);
        if (!FileOperation::removePathsLater(layout->getThisDir(),
                                             SimpleExceptionHandler::getInstance())) {
            // The test is for a null string, not an empty one: callers that want no warning pass
            // QString(), while an empty but non-null file name still shows it. The exception below
            // is raised in both cases.
            if (!shownName.isNull())
                IfJobTabler::getInstance().showWarning(abEditableDirControlerRegroupText("EJ1_JOB022_DEL_ALL_ERR", shownName));
            ExceptionUtil::abnormalReturn(layout->getThisDir());
        }
        // Reached only once the removal was accepted. After a failure the name stays known,
        // matching the folder that may still be there.
        _forgetLayout(name);
        return;
    }
    if (!layout->saveLayoutParam())
        ExceptionUtil::abnormalReturn(layout->getThisDir() + QStringLiteral(": layout document"));
    _disposeLayoutDir(name);
}

// ---- regrouping --------------------------------------------------------------------------------

bool AbEditableDirControler::compositeJob(const QString &key, const QString &layoutName)
{
    // Points the job at an existing layout and deletes the one it came from. The target's document
    // is not touched here, so listing the job there is not part of this method. Unlike
    // _leaveLayout, it does not count the jobs still in the old layout: the old folder goes as a
    // whole.
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        const QString oldName = dir->getLayoutDir();
        // Stands before the comparison of names, so the print time is cleared even if the job
        // already belongs to layoutName.
        _clearPrintTime(*dir);
        // This exit goes through the catch block as well, and handleCurrent supplies the result.
        // It must come before the removal below: with equal names, the folder deleted there would
        // be the one the job still uses.
        if (oldName == layoutName)
            ExceptionUtil::normalReturn();
        if (!_isSingleComponent(layoutName))
            ExceptionUtil::abnormalReturn(QStringLiteral("layout name [") + layoutName
                                          + QLatin1Char(']'));
        // The new name is saved before the old folder is removed. If saving fails, the old layout
        // is still on disk for the property file that names it.
        dir->setLayoutDir(layoutName);
        if (!dir->savePropDir())
            ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": property file"));
        _disposeLayoutDir(oldName);
        // A job without a (valid) old layout name has no old folder to delete.
        if (_isSingleComponent(oldName)) {
            const QString layoutDir = getLayoutDir_();
            // With an empty root the path below would be the bare layout name, resolved against
            // the process's working directory.
            if (layoutDir.isEmpty())
                ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
            if (!FileOperation::removePathsLater(layoutDir + oldName,
                                                 SimpleExceptionHandler::getInstance()))
                ExceptionUtil::abnormalReturn(layoutDir + oldName);
        }
        _forgetLayout(oldName);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Gives the job a new layout folder of its own and takes it out of the shared one. The steps run
// in a fixed order: build the new folder, save its layout document, save the job's property file,
// then edit the old layout. The old folder stays even if this was its last job. disposeOld tells
// whether the old layout's loaded object is dropped too.
bool AbEditableDirControler::independenceJob(const QString &key, bool disposeOld)
{
    bool result = false;
    QString oldName;
    QString newName;
    std::shared_ptr<LayoutDir> newLayout;
    // Becomes true once the property file on disk names the new layout. It decides the cleanup:
    // before that the new folder is removed, afterwards it must stay because the job depends on
    // it.
    bool switched = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        oldName = dir->getLayoutDir();
        const std::shared_ptr<LayoutDir> oldLayout = _getLayoutDir(oldName);
        if (!oldLayout)
            ExceptionUtil::abnormalReturn(QStringLiteral("no layout [") + oldName
                                          + QLatin1Char(']'));
        const QString layoutDir = getLayoutDir_();
        if (layoutDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // Only the layout root is searched for a clash, whereas _getNewSubDirName also looks at
        // job keys and job folders. The job keeps its own key, so from here on its key and its
        // layout's name may differ.
        newName = JobKeyClock::nextKey(layoutDir, [&layoutDir](const QString &name) {
            return QFileInfo::exists(layoutDir + name);
        });
        if (!FileOperation::makeDirsRetry(layoutDir + newName,
                                          SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(layoutDir + newName);
        // This object is made directly, not fetched through _getLayoutDir, so the method disposes
        // of it itself at the end. _putLayoutKey makes the name known early; the cleanup takes
        // that back with _forgetLayout.
        newLayout = std::make_shared<LayoutDir>(getMethod(), layoutDir + newName);
        _putLayoutKey(newName);
        if (!_isExistOrMakeDir(newLayout->getWrkDir()))
            ExceptionUtil::abnormalReturn(newLayout->getWrkDir());
        jobmodel::XmlLayout *document = newLayout->createLayoutParam();
        // The new layout prints with the settings of the group it leaves.
        const QString printFile = QString::fromLatin1(jobmodel::XmlPrint::MY_FILE_NAME);
        const QString areaFile = LayoutDir::getAreaFileName();
        // The files are copied from disk, so changes to the old layout that are only in memory do
        // not come along. Both files are required: if either cannot be copied, the whole operation
        // fails.
        for (const QString &file : {printFile, areaFile}) {
            if (!FileOperation::copyFileRetry(oldLayout->getThisDir() + QLatin1Char('/') + file,
                                              newLayout->getThisDir() + QLatin1Char('/') + file))
                ExceptionUtil::abnormalReturn(oldLayout->getThisDir() + QLatin1Char('/') + file);
        }
        _clearPrintTime(*dir);
        // Changes only the loaded job object until savePropDir below. If a step in between fails,
        // _disposeJobDir near the end drops that object, so the unsaved name does not linger in
        // memory.
        dir->setLayoutDir(newName);
        document->addJob(key);
        // Saved before the property file, so that the job on disk does not name a layout whose
        // document has yet to list it.
        if (!newLayout->saveLayoutParam())
            ExceptionUtil::abnormalReturn(newLayout->getThisDir()
                                          + QStringLiteral(": layout document"));
        if (!dir->savePropDir())
            ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": property file"));
        switched = true;
        // A failure from here on leaves the job in its new layout while the old document on disk
        // may still list it; the new folder is kept.
        jobmodel::XmlLayout *oldDocument = oldLayout->getLayoutParam();
        if (!oldDocument)
            ExceptionUtil::abnormalReturn(oldLayout->getThisDir()
                                          + QStringLiteral(": layout document"));
        oldDocument->removeJob(key);
        if (!oldLayout->saveLayoutParam())
            ExceptionUtil::abnormalReturn(oldLayout->getThisDir()
                                          + QStringLiteral(": layout document"));
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    // newName is empty if the failure came before a name was chosen. Without that test the path to
    // remove would be the layout root itself.
    if (!result && !switched && !newName.isEmpty()) {
        // The job still names its old layout: the half-made new one would be an orphan.
        if (newLayout)
            newLayout->disposeAll();
        _forgetLayout(newName);
        // A half-made folder that stays was reported; the grouping fails either way.
        (void)FileOperation::removePathsLater(getLayoutDir_() + newName,
                                              SimpleExceptionHandler::getInstance());
        newLayout.reset();
    }
    // Everyone reloads from disk what was just written.
    _disposeJobDir(key);
    // oldName is still empty if the job folder was not found, and then there is no layout to drop.
    if (disposeOld && !oldName.isEmpty())
        _disposeLayoutDir(oldName);
    // Still set after success and after a failure past the switch; the cleanup above has already
    // disposed of and reset it otherwise.
    if (newLayout)
        newLayout->disposeAll();
    return result;
}

// Moves the job to another layout and lets _leaveLayout decide whether the old one is saved or
// deleted. The job is not added to the target layout's document here. If leaving the old layout
// fails, the property file already names the new one and is not turned back.
bool AbEditableDirControler::changeJobsParent(const QString &key, const QString &layoutName)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        if (dir->getLayoutDir() == layoutName)
            ExceptionUtil::normalReturn();
        if (!_isSingleComponent(layoutName))
            ExceptionUtil::abnormalReturn(QStringLiteral("layout name [") + layoutName
                                          + QLatin1Char(']'));
        _clearPrintTime(*dir);
        // Read before setLayoutDir, after which the job would give the new name and _leaveLayout
        // would work on the wrong layout.
        const QString oldName = dir->getLayoutDir();
        dir->setLayoutDir(layoutName);
        if (!dir->savePropDir())
            ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": property file"));
        _leaveLayout(*dir, oldName, QString());
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Puts the job back on the default condition of its printer, in two phases. Lookups and checks
// that change nothing come first; from removeRipData on, each step alters the job or its layout
// and is not undone if a later one fails.
bool AbEditableDirControler::resetJobCondition(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        const int printerNo = dir->getPrinterNo();
        // Everything the change needs is looked up first: a missing default condition must
        // not leave a job whose RIP data is gone and whose documents still name the old printer.
        const std::shared_ptr<jobmodel::PropCondition> condition =
            IfConditionControlers::getInstance().getDefaultCondition(printerNo, getMethod());
        if (!condition)
            ExceptionUtil::abnormalReturn(
                QStringLiteral("no default condition of printer %1").arg(printerNo));
        const std::shared_ptr<jobmodel::XmlEdit> defaultEdit = condition->getEditParam();
        if (!defaultEdit)
            ExceptionUtil::abnormalReturn(condition->getDir() + QStringLiteral(": edit document"));
        // The two files are copied only near the end, after the RIP data is gone, so their
        // presence is checked here while giving up still costs nothing.
        const QDir conditionDir(condition->getDir());
        const QString printFile = QString::fromLatin1(jobmodel::XmlPrint::MY_FILE_NAME);
        const QString areaFile = LayoutDir::getAreaFileName();
        for (const QString &file : {printFile, areaFile})
            if (!QFileInfo(conditionDir.filePath(file)).isFile())
                ExceptionUtil::abnormalReturn(conditionDir.filePath(file));
        const QString layoutName = dir->getLayoutDir();
        const std::shared_ptr<LayoutDir> layout = _getLayoutDir(layoutName);
        if (!layout)
            ExceptionUtil::abnormalReturn(QStringLiteral("no layout [") + layoutName
                                          + QLatin1Char(']'));
        jobmodel::XmlEdit *edit = dir->getEditParam();
        if (!edit)
            ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": edit document"));

        // Returns false if even one raster file stayed, and the reset stops there with the edit,
        // print and area documents still unchanged.
        if (!removeRipData(key))
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": RIP data"));
        if (dir->isExistRipInfo()) {
            jobmodel::XmlRip *rip = dir->getRipInfo();
            if (!rip)
                ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": RIP document"));
            rip->resetForPrinterChange();
            if (!dir->saveRipInfo())
                ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": RIP document"));
        }
        // removeRipData has just put back a status derived from the earlier one; it is replaced by
        // standby because the data behind it is gone.
        _setJobStatus(key, JobStatLiteral::IDX_JOB_STANDBY);

        // The job's document is the target: the default's values are copied into it, and it is the
        // one saved below.
        edit->setPrinter(printerNo);
        defaultEdit->copyForPrinterChange(edit);
        if (!dir->saveEditParam())
            ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": edit document"));

        // The files belong to the layout folder, so other jobs grouped in the same layout get
        // these settings too. Files with equal contents are not written again.
        for (const QString &file : {printFile, areaFile}) {
            const QString source = conditionDir.filePath(file);
            const QString target = layout->getThisDir() + QLatin1Char('/') + file;
            foundation::BOOLEAN same;
            // A comparison that cannot be made (no target yet) counts as a difference.
            if (!FileOperation::compareFile(source, target, same,
                                            SimpleExceptionHandler::getInstance())
                || !same.booleanValue()) {
                if (!FileOperation::copyFileGcRetry(source, target))
                    ExceptionUtil::abnormalReturn(target);
            }
        }
        // Drops the document loaded before the copy, so that the next line works with the file as
        // it is now. The area document is handled the same way below.
        layout->disposePrintParam();
        jobmodel::XmlPrint *print = layout->getPrintParam();
        if (!print)
            ExceptionUtil::abnormalReturn(layout->getThisDir() + QStringLiteral(": print document"));
        print->setPrinter(printerNo);
        layout->disposeAreaParam();
        LayoutDir::AreaParam *area = layout->getAreaParam();
        if (!area)
            ExceptionUtil::abnormalReturn(layout->getThisDir() + QStringLiteral(": area document"));
        area->setPrinter(printerNo);
        IfJobTabler::getInstance().changeJobStatus(getMethod(), key);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// ---- RIP data ----------------------------------------------------------------------------------

bool AbEditableDirControler::removeRipData(const QString &key)
{
    // Both calls are made before their results are joined. Written as one && expression, a failed
    // first removal would skip the second.
    const bool cmyk = removeCmykData(key);
    const bool binary = removeBinaryData(key);
    return cmyk && binary;
}

bool AbEditableDirControler::removeCmykData(const QString &key)
{
    return _removeRipFiles(key, "cmyk", "IJ1_JOB013_DEL_RIP_CMYK_FINISH",
                           "EJ1_JOB014_DEL_RIP_CMYK_ERR");
}

bool AbEditableDirControler::removeBinaryData(const QString &key)
{
    return _removeRipFiles(key, "bin", "IJ1_JOB015_DEL_RIP_BIN_FINISH",
                           "EJ1_JOB016_DEL_RIP_BIN_ERR");
}

// Deletes the job's raster files of one kind, chosen by extension, which is given without its dot.
// The RIP document is cleared and saved before any file goes, so an interruption leaves files
// without a record rather than a record of missing files. The status shows the removal while it
// runs and is set again at the end, whether it worked or not.
bool AbEditableDirControler::_removeRipFiles(const QString &key, const char *extension,
                                             const char *finishKey, const char *errorKey)
{
    bool result = false;
    const std::optional<int> previous = _getJobStatus(key);
    try {
        _setJobStatus(key, JobStatLiteral::IDX_EXEC_REMOVE);
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        // Only a real folder below the job root: a linked one would lose its target's files.
        const QString orgDir = getOrgDir_();
        // An empty root is refused first, since the path would then be the bare key, relative to
        // the working directory.
        if (orgDir.isEmpty() || !_isSingleComponent(key)
            || !FileOperation::isInsideWithoutLinks(orgDir + key, orgDir))
            ExceptionUtil::abnormalReturn(QStringLiteral("not a job folder: ") + orgDir + key);
        const QString shownName = dir->getInputFileName();
        if (dir->isExistRipInfo()) {
            jobmodel::XmlRip *rip = dir->getRipInfo();
            if (!rip)
                ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": RIP document"));
            // The record is cleared whichever kind is being removed, and the tile documents go as
            // well, so removing only one kind already leaves the job without its RIP record.
            rip->clearRippedInfo();
            // Saved unless the disk holds it so already: after the other kind's removal, or for
            // a RIP whose document recorded no files.
            if (!dir->isRipInfoStored() && !dir->saveRipInfo())
                ExceptionUtil::abnormalReturn(dir->getThisDir() + QStringLiteral(": RIP document"));
        }
        dir->removeTileInfoFiles();
        const QString suffix = QLatin1Char('.') + QString::fromLatin1(extension);
        QStringList listed;
        // Looks only at files directly in the job folder, hidden ones included, and ignores case:
        // for "cmyk", both a.cmyk and A.CMYK match. The names are collected before anything is
        // moved, so the loop below works on a fixed list.
        for (const QString &name : QDir(dir->getThisDir()).entryList(QDir::Files | QDir::Hidden))
            if (name.endsWith(suffix, Qt::CaseInsensitive))
                listed.append(name);
        // The files are moved aside into the job's hidden folder beside it and deleted there
        // on the sweeper's thread, unless the disk is short already: then the next step's check
        // must see the room they give back, and they are deleted here.
        const QString aside = RasterSweeper::asideFolder(orgDir, key);
        // The order of the conditions matters: mkdir comes last, so no folder is made when there
        // is nothing to move, the disk is short or the path is refused. isDir is asked before it
        // because mkdir returns false for a folder that already exists.
        const bool asideReady = !listed.isEmpty()
            && !foundation::DiskStatControler::getInstance().isNoMoreWorkSpace()
            && FileOperation::isOwnFolderInside(aside, orgDir)
            && (QFileInfo(aside).isDir() || QDir().mkdir(aside));
        // Stays true when no file matched, so a job without such files counts as a success,
        // without a message. A file moved aside also counts as removed, although its deletion may
        // still be pending.
        bool removed = true;
        bool movedAside = false;
        for (const QString &name : listed) {
            const QString path = dir->getThisDir() + QLatin1Char('/') + name;
            // A rename within one file system moves no data, so even large files leave the job
            // folder at once. If it fails for whatever reason, the file falls through to the
            // direct deletion below. encodeName supplies the file name bytes that the C function
            // needs.
            if (asideReady
                && ::rename(QFile::encodeName(path).constData(),
                            QFile::encodeName(aside + QLatin1Char('/') + name).constData())
                    == 0) {
                movedAside = true;
                continue;
            }
            // Each file is tried even after one stayed.
            if (!FileOperation::removePathsRetry(path, SimpleExceptionHandler::getInstance()))
                removed = false;
        }
        // A folder left by an earlier removal that never got its turn goes with this one.
        if (movedAside || QFileInfo(aside).isDir())
            RasterSweeper::sweep(aside);
        // Asks for the disk state anew after the direct deletions; space held by files that were
        // moved aside may come back later.
        foundation::DiskStatControler::getInstance().refreshStatus();
        if (!listed.isEmpty()) {
            if (removed)
                IfJobTabler::getInstance().showQuietInfo(abEditableDirControlerRegroupText(finishKey, shownName));
            else
                IfJobTabler::getInstance().showWarning(abEditableDirControlerRegroupText(errorKey, shownName));
        }
        result = removed;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Also after an interruption: a job left "being deleted" could never be used again.
    if (previous) {
        // Not necessarily the exact earlier value but what getFirstStatus makes of it. A job that
        // had no status at the start gets none here.
        _setJobStatus(key, JobStatLiteral::getFirstStatus(*previous));
        IfJobTabler::getInstance().changeJobStatus(getMethod(), key);
    }
    return result;
}

// ---- removal -----------------------------------------------------------------------------------

bool AbEditableDirControler::removeLayoutDir(const QString &name)
{
    bool result = false;
    try {
        if (!_isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("layout name [") + name
                                          + QLatin1Char(']'));
        _disposeLayoutDir(name);
        const QString layoutDir = getLayoutDir_();
        if (layoutDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        if (!FileOperation::removePathsLater(layoutDir + name,
                                             SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(layoutDir + name);
        _forgetLayout(name);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Leaves the layout first and deletes the job folder second, so a layout that cannot be updated
// stops the removal while the job is still whole.
bool AbEditableDirControler::removeJob(const QString &key)
{
    bool result = false;
    const std::optional<int> previous = _getJobStatus(key);
    try {
        _setJobStatus(key, JobStatLiteral::IDX_EXEC_REMOVE);
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        // Read now because the warning about a layout that cannot be deleted needs it.
        const QString shownName = dir->getInputFileName();
        // The inner try covers only the layout step. Once the base class has begun to delete,
        // files may be gone, and the earlier status is no longer put back.
        try {
            _leaveLayout(*dir, dir->getLayoutDir(), shownName);
        } catch (...) {
            // Nothing of the job was deleted yet: it stays usable.
            if (previous)
                _setJobStatus(key, JobStatLiteral::getFirstStatus(*previous));
            // Passes the same exception to the outer catch, which sets the result. Swallowed here,
            // it would let the code go on to delete the job folder.
            throw;
        }
        // The qualified name calls the base class version; a plain removeJob(key) would call this
        // method again without end.
        if (!AbDirControler::removeJob(key))
            ExceptionUtil::abnormalReturn(QStringLiteral("job folder ") + key);
        // Raster files of the job still on their way out, or left so by an ended process.
        if (const QString orgDir = getOrgDir_(); !orgDir.isEmpty() && _isSingleComponent(key)) {
            // This sweep does not affect the result: the job counts as removed even if its raster
            // files are still being deleted.
            const QString aside = RasterSweeper::asideFolder(orgDir, key);
            if (QFileInfo(aside).isDir())
                RasterSweeper::sweep(aside);
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Unlike removeJob, a failure in the layout step does not stop the rest: the base class still gets
// its turn, and the result is true only if both parts worked.
bool AbEditableDirControler::removeSpoolErrorJob(const QString &key)
{
    bool layoutDone = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        _leaveLayout(*dir, dir->getLayoutDir(), QString());
        layoutDone = true;
    } catch (...) {
        layoutDone = foundation::SimpleExceptionHandler::handleCurrent();
    }
    const bool moved = AbDirControler::removeSpoolErrorJob(key);
    return layoutDone && moved;
}

// Follows removeSpoolErrorJob, except that a job with an empty layout name skips the layout step
// and counts that part as done. The base class step runs even if the job folder object could not
// be had.
bool AbEditableDirControler::removeIncompleteJob(const QString &key)
{
    bool layoutDone = false;
    try {
        const std::shared_ptr<JobDir> dir = needJob(_getJobDir(key), key);
        // An incomplete job may never have got as far as naming its layout.
        if (!dir->getLayoutDir().isEmpty())
            _leaveLayout(*dir, dir->getLayoutDir(), QString());
        layoutDone = true;
    } catch (...) {
        layoutDone = foundation::SimpleExceptionHandler::handleCurrent();
    }
    const bool moved = AbDirControler::removeIncompleteJob(key);
    return layoutDone && moved;
}

} // namespace kelp::jobstore
