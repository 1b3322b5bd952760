#include "jobstore/BackupProcessor.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/PropBackupJob.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/BackupCopy.h"
#include "settings/PropPrinter.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/files/JZipOutputStream.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/UnitUtil.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <set>

namespace kelp::jobstore {

namespace {
namespace backupjob {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::ZipUtil;

QString text(const char *key, const QVariantList &arguments = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

void info(const char *key, const QVariantList &arguments = {})
{
    IfJobTabler::getInstance().showQuietInfo(text(key, arguments));
}

void warn(const char *key, const QVariantList &arguments = {})
{
    IfJobTabler::getInstance().showWarning(text(key, arguments));
}

// Shows the warning and ends the backup as failed.
[[noreturn]] void stop(const char *key, const QVariantList &arguments = {})
{
    warn(key, arguments);
    ExceptionUtil::abnormalReturn(QString::fromLatin1(key));
}

bool endsWithNoCase(const QString &name, const char *suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Lock files and backup copies ("bak" with or without a point) never go into an archive.
bool isLockOrBackup(const QString &name)
{
    return endsWithNoCase(name, ".lck") || endsWithNoCase(name, "bak");
}

// The RIP output of an editable job ("*cmyk", "*bin").
bool isRipData(const QString &name)
{
    return endsWithNoCase(name, "cmyk") || endsWithNoCase(name, "bin");
}

// The state of one backup: the layouts handled, the jobs backed up (in set order, also the
// jobs a delete-after-backup removes), the paths to archive (sorted by their text) and the
// input names shown while archiving. Lives on the backup's thread only.
struct Run {
    int iMethod = foundation::MethodLiteral::IDX_UNDEF;
    bool bIncludeRip = false;
    std::set<QString> sLayout_s;
    std::set<QString> sJob_s;
    std::set<QString> sPath_s;
    QStringList sName_l;
    QString sRoot;
    QString sJobRoot;
    QString sTmp;
    BackupProcessor::Progress oProgress;
    int iLastPercent = -1;

    void progress(int percent)
    {
        if (!oProgress)
            return;
        if (percent < 0) {
            iLastPercent = -1;
            oProgress(percent);
        } else if (percent > iLastPercent) {
            // The bar only rises.
            iLastPercent = percent;
            oProgress(percent);
        }
    }
};

// Whether path names a file right inside the installation's temporary folder tmp, through no
// link: the only place a backup writes its archive before it is moved, so the only place a
// backup deletes one.
bool isOwnTemporary(const QString &path, const QString &tmp)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(tmp).canonicalFilePath()
        && FileOperation::isInsideWithoutLinks(path, tmp) && !file.isDir();
}

// Removes a file the backup made in the temporary folder; one that stays is logged, so that a
// leftover is never silent.
void removeLeftover(const QString &path)
{
    if (!FileOperation::removePaths(path, foundation::SimpleExceptionHandler::getInstance())
        || FileOperation::isAnyEntry(path))
        foundation::AppLogger::getLogger()->log(
            foundation::LogLevel::WARNING,
            text("EJ1_FLE002_REMOVE", {QDir::toNativeSeparators(path)}));
}

// Adds the folder's files (not its sub-folders) to paths; ripToo keeps the RIP output.
void listFolder(const QString &folder, bool ripToo, std::set<QString> &paths)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (isLockOrBackup(name) || (!ripToo && isRipData(name)))
            continue;
        if (entry.size() >= BackupProcessor::MAX_FILE_SIZE)
            stop("EJ1_BAK014_TOO_BIG_FILE", {entry.filePath()});
        paths.insert(entry.filePath());
    }
}

// A job whose input stayed where it was gets a copy in its folder first; the job keeps
// reading the copy afterwards.
void copyInputIn(JobDir &job)
{
    if (!job.isDirectReadedJob())
        return;
    const QString input = job.getInputFilePath();
    if (!QFileInfo(input).isFile())
        stop("EJ1_FLE000_READ", {input});
    const QString name = job.getFileName();
    if (!foundation::NameCheck::isSingleComponent(name))
        stop("EJ1_FLE000_READ", {input});
    const QString target = job.getThisDir() + QLatin1Char('/') + name;
    if (!FileOperation::copyFileRetry(input, target))
        ExceptionUtil::abnormalReturn(target);
    job.setInputFilePath(target);
    if (!job.savePropDir())
        ExceptionUtil::abnormalReturn(job.getThisDir());
}

void addPrinterFiles(int printerNo, std::set<QString> &paths)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env || printerNo < 0)
        return;
    paths.insert(env->queryPrinterRootDir_() + settings::PropPrinter::getFileName(printerNo));
    paths.insert(env->queryPrinterEnvDir(printerNo));
}

// A preset the job names: resolved, tested (unless listed already) and listed.
void addReference(Run &run, std::set<QString> &paths, const QString &path, const char *missingKey,
                  const QVariantList &arguments)
{
    if (path.isEmpty() || run.sPath_s.count(path) || paths.count(path))
        return;
    if (!QFileInfo(path).isFile())
        stop(missingKey, arguments);
    paths.insert(path);
}

// A preset or profile that a document names, resolved to path (a null path: nothing to take).
// A name that is not one plain file name would lead out of its folder: it counts as missing.
void addNamedReference(Run &run, std::set<QString> &paths, const QString &name,
                       const QString &path, const char *missingKey, const QVariantList &arguments)
{
    if (name.isEmpty() || path.isNull())
        return;
    if (!foundation::NameCheck::isSingleComponent(name))
        stop(missingKey, arguments);
    addReference(run, paths, path, missingKey, arguments);
}

QString profilePath(const QString &folder, const QString &name)
{
    return name.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

// What the layout's print and area parameters name: the device adjust preset, the print-area
// preset of a flatbed printer and the device profile.
void addLayoutReferences(Run &run, LayoutDir &layout, const QString &layoutName, int printerNo,
                         std::set<QString> &paths)
{
    const jobmodel::XmlPrint *print = layout.getPrintParam();
    if (!print)
        return;
    const jobmodel::IfAdjustPresetRegistry &presets = jobmodel::IfAdjustPresetRegistry::getInstance();
    const QString adjust = print->getDeviceAdjustSet();
    addNamedReference(run, paths, adjust, presets.getDeviceAdjustPath(printerNo, adjust),
                      "EJ2_JOB411_NO_ADJ_DEVICE", {adjust, layoutName});
    if (const auto *area = dynamic_cast<const jobmodel::XmlAreaF *>(layout.getAreaParam())) {
        const QString name = area->getPrintAreaName();
        addNamedReference(run, paths, name, presets.getPrintAreaPath(printerNo, name),
                          "EJ2_JOB412_NO_ADJ_AREA", {name, layoutName});
    }
    const QString profile = print->queryDeviceProfile();
    addNamedReference(run, paths, profile,
                      profilePath(settings::XmlEnv::getInstance()->queryDeviceProfileDir(), profile),
                      "EJ1_JOB422_NO_DEV_PROFILE", {layoutName});
}

void addJobReferences(Run &run, JobDir &job, LayoutDir &layout, std::set<QString> &paths)
{
    const jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit)
        return;
    const jobmodel::XmlPrint *print = layout.getPrintParam();
    const QString profile = print ? print->queryDeviceProfile() : QString();
    const QString shown = job.getInputFileName();
    // A job without a matching profile names none; there is nothing to take then.
    const QString inputDir = settings::XmlEnv::getInstance()->queryInputProfileDir();
    const QString rgb = edit->queryRgbProfile();
    addNamedReference(run, paths, rgb, profilePath(inputDir, rgb), "EJ1_JOB420_NO_RGB_PROFILE",
                      {shown});
    const QString cmyk = edit->queryCmykProfile();
    addNamedReference(run, paths, cmyk, profilePath(inputDir, cmyk), "EJ1_JOB421_NO_CMYK_PROFILE",
                      {shown});
    addReference(run, paths, edit->queryColorAdjustFilePath(profile), "EJ2_JOB410_NO_ADJ_COLOR",
                 {edit->getColorAdjustFile(), shown});
    addReference(run, paths, edit->querySeparationAdjustFilePath(profile),
                 "EJ2_JOB410_NO_ADJ_COLOR", {edit->getSeparationAdjustFile(), shown});
    if (print) {
        addReference(run, paths,
                     edit->queryColorReplaceFilePath(profile, print->querySpecialColorset()),
                     "EJ2_JOB413_NO_ADJ_REPLACE", {edit->getColorReplaceFile(), shown});
        addReference(run, paths, edit->querySpecialColorAdjustFilePath(print),
                     "EJ2_JOB414_NO_ADJ_SPECIAL_COLOR", {edit->getSpecialColorAdjustFile(), shown});
    }
}

void listEditable(Run &run, AbEditableDirControler &controler, const QStringList &keys)
{
    std::set<QString> paths;
    for (qsizetype row = 0; row < keys.size(); ++row) {
        run.progress(int(double(row + 1) / double(keys.size()) * 100));
        const std::shared_ptr<JobDir> selected = controler.getJobDir(keys[row]);
        if (!selected)
            ExceptionUtil::abnormalReturn(keys[row]);
        const QString layoutName = selected->getLayoutDir();
        // The whole group went with the first of its jobs.
        if (!run.sLayout_s.insert(layoutName).second)
            continue;
        const std::shared_ptr<LayoutDir> layout = controler.getLayoutDir(layoutName);
        if (!layout)
            ExceptionUtil::abnormalReturn(layoutName);
        listFolder(layout->getThisDir(), true, paths);
        const jobmodel::XmlLayout *document = layout->getLayoutParam();
        if (!document)
            ExceptionUtil::abnormalReturn(layout->getThisDir());
        // The printer of the group is the one of its first job.
        int printerNo = -1;
        if (document->queryJobCounts() > 0)
            if (const std::shared_ptr<JobDir> first = controler.getJobDir(document->getJobDir(0)))
                printerNo = first->getPrinterNo();
        addLayoutReferences(run, *layout, layoutName, printerNo, paths);
        for (int i = 0; i < document->queryJobCounts(); ++i) {
            const QString key = document->getJobDir(i);
            if (!foundation::NameCheck::isSingleComponent(key))
                ExceptionUtil::abnormalReturn(layout->getThisDir());
            const std::shared_ptr<JobDir> job = controler.getJobDir(key);
            if (!job)
                ExceptionUtil::abnormalReturn(key);
            if (run.sJob_s.insert(key).second)
                run.sName_l.append(job->getInputFileName());
            copyInputIn(*job);
            listFolder(job->getThisDir(), run.bIncludeRip, paths);
            addJobReferences(run, *job, *layout, paths);
            controler.disposeJobDir(key);
        }
        addPrinterFiles(printerNo, paths);
    }
    run.sPath_s.insert(paths.begin(), paths.end());
}

void listCommandFiles(Run &run, AbDirControler &controler, const QStringList &keys)
{
    std::set<QString> paths;
    for (qsizetype row = 0; row < keys.size(); ++row) {
        run.progress(int(double(row + 1) / double(keys.size()) * 100));
        const std::shared_ptr<JobDir> job = controler.getJobDir(keys[row]);
        if (!job)
            ExceptionUtil::abnormalReturn(keys[row]);
        if (run.sJob_s.insert(keys[row]).second)
            run.sName_l.append(job->getInputFileName());
        copyInputIn(*job);
        listFolder(job->getThisDir(), true, paths);
        addPrinterFiles(job->getPrinterNo(), paths);
    }
    run.sPath_s.insert(paths.begin(), paths.end());
}

// Whether path lies below the job root (letter case ignored).
bool isBelowJobRoot(const Run &run, const QString &path)
{
    return path.startsWith(run.sJobRoot + QLatin1Char('/'), Qt::CaseInsensitive);
}

std::int64_t addPath(Run &run, foundation::JZipOutputStream &writer, const QString &path)
{
    if (!foundation::DiskStatControler::getInstance().checkWorkSpace())
        ExceptionUtil::abnormalReturn(QStringLiteral("no work space"));
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    foundation::LONG count;
    bool added = true;
    if (isBelowJobRoot(run, path)) {
        // Job members are named below "Jobs" wherever the job root lies; folders there store
        // nothing of their own.
        if (QFileInfo(path).isFile()) {
            const QString relative = path.mid(run.sJobRoot.size() + 1);
            added = ZipUtil::addOutputStreamEntry(
                writer, path, settings::XmlEnv::getJobRootPrefix() + QLatin1Char('\\') + relative,
                count, handler);
        }
    } else {
        added = ZipUtil::addOutputStream(writer, path, run.sRoot, count, handler);
    }
    if (!added) {
        warn("EJ1_BAK011_COMPRESS", {path});
        stop("EJ1_BAK004_BACKUP", {path});
    }
    return count.longValue();
}

// Moves the finished archive from the Tmp folder to where the operator chose; while the target's
// drive has no more room than the archive takes, the operator may free some and measure again.
void moveArchive(const QString &tempPath, const QString &backPath,
                 const BackupProcessor::FreeSpaceReader &freeSpace,
                 const BackupProcessor::Question &ask)
{
    const std::int64_t size = QFileInfo(tempPath).size();
    if (size <= 0)
        stop("EJ1_FLE000_READ", {tempPath});
    const QString targetFolder = QFileInfo(backPath).absolutePath();
    while (freeSpace(targetFolder) <= size) {
        const QString question = foundation::MsgIssue::concat(
            text("EJ1_BAK005_CAPACITY", {foundation::UnitUtil::getFileSizeString(size)}),
            text("CJ0_MSC001_RETRY"));
        if (!ask(question))
            ExceptionUtil::abnormalReturn(QStringLiteral("no room for the archive"));
    }
    if (!FileOperation::moveFileRetry(tempPath, backPath))
        stop("EJ2_BAK007_MOVE", {tempPath, backPath});
}

} // namespace backupjob
} // namespace

BackupProcessor &BackupProcessor::getInstance()
{
    return foundation::InstanceHolder<BackupProcessor>::get([] { return new BackupProcessor(); });
}

void BackupProcessor::disposeInstance()
{
    foundation::InstanceHolder<BackupProcessor>::dispose();
}

void BackupProcessor::setProgress(Progress progress)
{
    std::scoped_lock guard(i_oLock);
    i_oProgress = std::move(progress);
}

void BackupProcessor::setQuestion(Question question)
{
    std::scoped_lock guard(i_oLock);
    i_oQuestion = std::move(question);
}

void BackupProcessor::setFreeSpaceReader(FreeSpaceReader reader)
{
    std::scoped_lock guard(i_oLock);
    i_oFreeSpace = std::move(reader);
}

bool BackupProcessor::backupJob(int method, const QStringList &keys, const QString &backPath,
                                const QString &tempPath, bool includeRipData, bool deleteJobs)
{
    using namespace backupjob;
    std::scoped_lock guard(i_oLock);
    bool result = false;
    Run run;
    run.iMethod = method;
    run.bIncludeRip = includeRipData;
    run.oProgress = i_oProgress;
    const FreeSpaceReader freeSpace = i_oFreeSpace ? i_oFreeSpace : [](const QString &path) {
        return foundation::NativeFileIo::getInstance().getDiskFreeSpace(path);
    };
    // No lock is held while the operator answers.
    const Question ask = [this, question = i_oQuestion](const QString &text) {
        foundation::RecursiveLock::Released released(i_oLock);
        if (question)
            return question(text);
        return foundation::MsgIssue::warningYesNo(text) == foundation::MsgIssue::YES_OPTION;
    };
    std::unique_ptr<foundation::JZipOutputStream> writer;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    bool inTmp = false;  // tempPath was found to lie in the temporary folder
    QStringList versionFiles;  // the version file and its backup copy, where this run made them
    try {
        info("IJ0_BAK012_INSPECTING");
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        AbDirControler *controler = AbDirControler::forMethod(method);
        if (!env || !controler)
            ExceptionUtil::abnormalReturn(QStringLiteral("no job store"));
        run.sRoot = QDir::cleanPath(env->getRootDirectory());
        run.sJobRoot = QDir::cleanPath(env->getJobRootDirectory_());
        run.sTmp = env->queryTmpDir();
        if (foundation::MethodLiteral::isRipMethod(method)) {
            auto *editable = dynamic_cast<AbEditableDirControler *>(controler);
            if (!editable)
                ExceptionUtil::abnormalReturn(QStringLiteral("no layouts"));
            listEditable(run, *editable, keys);
        } else {
            listCommandFiles(run, *controler, keys);
        }
        run.progress(PROGRESS_INDETERMINATE);
        run.sPath_s.insert(env->queryEnvDir());
        run.sPath_s.insert(env->queryAppLogDir());

        // The temporary folder is used only as a real folder of the installation: a link in
        // its place would carry the archive, its deletion and the version file elsewhere.
        if (!FileOperation::isOwnFolderInside(run.sTmp, run.sRoot)) {
            warn("EJ1_DIR002_LINKED", {QDir::toNativeSeparators(run.sTmp)});
            stop("EJ1_BAK001_CREATE", {tempPath});
        }
        // The archive is made in the temporary folder and nowhere else: what stands at its
        // name there is an earlier backup's leftover, and only that is deleted.
        if ((!QFileInfo(run.sTmp).isDir() && !FileOperation::makeDirsRetry(run.sTmp, handler))
            || !isOwnTemporary(tempPath, run.sTmp)
            || (QFileInfo::exists(tempPath) && !FileOperation::removePathsRetry(tempPath, handler)))
            stop("EJ1_BAK001_CREATE", {tempPath});
        inTmp = true;
        writer = ZipUtil::openOutputStream(tempPath, handler);
        if (!writer)
            stop("EJ1_BAK001_CREATE", {tempPath});
        info("IJ1_BAK003_BACKKING", {run.sName_l.join(QStringLiteral(", "))});

        // The version member comes first, so a reader learns early whether it may go on. A
        // version file this run makes (and its backup copy) goes again when the run ends.
        const QString versionFile =
            run.sTmp + QLatin1Char('/') + jobmodel::PropBackupJob::getFileName();
        versionFiles = {versionFile, settings::BackupCopy::pathOf(versionFile)};
        versionFiles.removeIf([](const QString &file) { return FileOperation::isAnyEntry(file); });
        const jobmodel::PropBackupJob versions(run.sTmp);
        std::int64_t total = addPath(run, *writer, versionFile);
        run.progress(PROGRESS_CLEAR);
        std::int64_t done = 0;
        for (const QString &path : run.sPath_s) {
            total += addPath(run, *writer, path);
            run.progress(int(double(++done) / double(run.sPath_s.size()) * 100));
        }
        if (!ZipUtil::closeOutputStream(*writer, handler))
            stop("EJ1_BAK002_SAVE", {tempPath});
        writer.reset();

        run.progress(PROGRESS_INDETERMINATE);
        info("IJ0_BAK006_MOVE");
        moveArchive(tempPath, backPath, freeSpace, ask);
        i_iRestoreSize = 2 * total;
        result = true;

        if (deleteJobs && !run.sJob_s.empty()) {
            run.progress(PROGRESS_CLEAR);
            info("IJ0_BAK008_REMOVE");
            done = 0;
            // A job that cannot be deleted is reported by the controller; the archive stands.
            for (const QString &key : run.sJob_s) {
                controler->removeJob(key);
                run.progress(int(double(++done) / double(run.sJob_s.size()) * 100));
            }
        }
    } catch (...) {
        handler.handleException(std::current_exception());
    }
    // An unfinished writer removes its partial file here; an archive that was finished but
    // could not be moved to its target (no room there, the operator gave up) goes too.
    writer.reset();
    if (!result && inTmp && QFileInfo::exists(tempPath) && isOwnTemporary(tempPath, run.sTmp))
        removeLeftover(tempPath);
    for (const QString &file : std::as_const(versionFiles))
        if (FileOperation::isAnyEntry(file) && isOwnTemporary(file, run.sTmp))
            removeLeftover(file);
    foundation::DiskStatControler::getInstance().refreshStatus();
    if (result) {
        info("IJ1_BAK009_SUCCESS",
             {foundation::UnitUtil::getFileSizeString(QFileInfo(backPath).size())});
        info("IJ1_BAK013_RESTORE_SIZE", {foundation::UnitUtil::getFileSizeString(i_iRestoreSize)});
    } else {
        warn("EJ0_BAK010_FAILED");
    }
    run.progress(PROGRESS_CLEAR);
    return result;
}

} // namespace kelp::jobstore
