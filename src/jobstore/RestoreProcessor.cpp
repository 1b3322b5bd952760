/*
 * Restores jobs from zip archives into the job store, one archive after the other under one lock.
 * restoreJob drives the run; for each archive _restoreArchive checks the names, extracts into a
 * fresh temporary folder, picks a printer by the job's model and lets the method's directory
 * controller import the jobs. Rip methods also need their layouts and profiles present, and take
 * over adjust presets once a job was restored. The counters and flags in the members describe the
 * current run and are reset or set at its start. Extracted folders are collected in a list, so
 * that restoreJob can delete them however the archive ended.
 */
#include "jobstore/RestoreProcessor.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/VersionUpProcessor.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfAppVersion.h"
#include "jobmodel/PropBackupJob.h"
#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbModelControler.h"
#include "settings/AbTextProperty.h"
#include "settings/BeanXmlScan.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"
#include "settings/ProfileUtil.h"
#include "settings/PropAppValue.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppStat.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/lang/TimeCalc.h"
#include "foundation/values/UnitUtil.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <map>
#include <optional>
#include <set>

namespace kelp::jobstore {

namespace {
namespace restorejob {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::ZipUtil;

QString text(const char *key, const QVariantList &arguments = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

void info(const QString &line)
{
    IfJobTabler::getInstance().showQuietInfo(line);
}

void warn(const QString &line)
{
    IfJobTabler::getInstance().showWarning(line);
}

// Sets the application's job-restoring flag (hot folders skip intake meanwhile) for a scope.
class RestoringFlag {
public:
    // The flag goes up here and down in the destructor, so an exception or an early return can't
    // leave it set.
    RestoringFlag() { foundation::AppStat::getInstance().setJobRestoring(true); }
    ~RestoringFlag() { foundation::AppStat::getInstance().setJobRestoring(false); }
    // Not copyable: the destructor of a copy would clear the flag while the restore is still
    // running.
    RestoringFlag(const RestoringFlag &) = delete;
    RestoringFlag &operator=(const RestoringFlag &) = delete;
};

// A folder below tmp named after the archive that does not exist yet, so an extraction never
// mixes with what an earlier one left behind.
QString freshFolder(const QString &tmp, const QString &archiveName)
{
    // Only the last extension is cut: "a.b.luaj2" gives "a.b". A base that can't serve as one
    // folder name is replaced by "Restore".
    QString base = QFileInfo(archiveName).completeBaseName();
    if (!foundation::NameCheck::isSingleComponent(base))
        base = QStringLiteral("Restore");
    QString folder = tmp + QLatin1Char('/') + base;
    // Tries base, base_1, base_2 and so on until a name is free. The link test is needed besides
    // exists(), which follows links and so reports false for a link whose target is gone.
    for (int n = 1; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = tmp + QLatin1Char('/') + base + QLatin1Char('_') + QString::number(n);
    return folder;
}

// Archive member names are matched without regard to letter case, since "jobs/" and "Jobs/" may
// both occur.
bool startsWithNoCase(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// The printer an extracted job goes to: printerNo when above 0, else the first registered
// printer of the job's model (-1, warned about, when there is none). False when the job's
// property file or the model controller is missing.
bool choosePrinter(int method, const QString &jobPath, int &printerNo, QString &modelName)
{
    // The model is identified by three codes from the job's own property file. They give both the
    // model name for messages and, when the caller brought no printer number, the printer.
    const JobDir job(method, jobPath);
    const jobmodel::PropJobDir *property = job.getPropDir();
    settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (!property || !models)
        return false;
    auto value = [property](const char *key) { return property->getString(QString::fromLatin1(key)); };
    const QString code = value(jobmodel::PropJobDir::KEY_MODEL_CODE);
    const QString subCode = value(jobmodel::PropJobDir::KEY_MODEL_SUB_CODE);
    const QString innerCode = value(jobmodel::PropJobDir::KEY_MODEL_INNER_CODE);
    modelName = models->getModelName(code, subCode, innerCode);
    if (printerNo <= 0)
        printerNo = models->getFirstPrinterNo(code, subCode, innerCode);
    // A model without a name is shown by its codes joined together: "12" and "3" appear as "123".
    if (printerNo < 0)
        warn(text("EJ1_RST013_NO_PRN", {modelName.isEmpty() ? code + subCode : modelName}));
    // Still true when no printer was found. The caller must test printerNo for a negative value
    // itself, as one caller skips the layout and the other gives up on the job.
    return true;
}

QString productName()
{
    // Messages may be built before a version object exists, so peekInstance can give null and the
    // default product name steps in.
    const settings::PropVersion *version = settings::PropVersion::peekInstance();
    return version ? version->getProductName()
                   : QString::fromLatin1(settings::PropVersion::DEFAULT_PRODUCT);
}

using PresetKind = jobmodel::IfAdjustPresetRegistry::PresetKind;

// The presets the archive's documents name, by kind, in lower case: the edit documents of its
// jobs name the colour, separation, replacement and special colour presets, the print
// documents of its layouts the device adjust preset, their area documents the print area.
std::map<PresetKind, std::set<QString>> namedPresets(const QString &folder,
                                                      const QStringList &members)
{
    // One row ties a bean property in one kind of document to the preset kind its value names.
    struct Source {
        const char *document; // file name, or its start ("AreaParam.")
        const char *javaClass;
        const char *property;
        PresetKind kind;
    };
    // The edit document has four rows because it names four presets; the loop below tests every
    // row against each file.
    static const Source sources[] = {
        {jobmodel::XmlEdit::MY_FILE_NAME, jobmodel::XmlEdit::JAVA_NAME, "colorAdjustFile",
         PresetKind::ColorAdjust},
        {jobmodel::XmlEdit::MY_FILE_NAME, jobmodel::XmlEdit::JAVA_NAME, "separationAdjustFile",
         PresetKind::SeparationAdjust},
        {jobmodel::XmlEdit::MY_FILE_NAME, jobmodel::XmlEdit::JAVA_NAME, "colorReplaceFile",
         PresetKind::ColorReplace},
        {jobmodel::XmlEdit::MY_FILE_NAME, jobmodel::XmlEdit::JAVA_NAME, "specialColorAdjustFile",
         PresetKind::SpecialColorAdjust},
        {jobmodel::XmlPrint::MY_FILE_NAME, jobmodel::XmlPrint::JAVA_NAME, "deviceAdjustSet",
         PresetKind::DeviceAdjust},
        {"AreaParam.", jobmodel::XmlAreaF::JAVA_NAME, "printAreaName", PresetKind::PrintArea},
    };
    std::map<PresetKind, std::set<QString>> names;
    for (const QString &member : members) {
        if (!startsWithNoCase(member, QStringLiteral("Jobs/")))
            continue;
        const QString file = member.section(QLatin1Char('/'), -1);
        // Filled at the first matching row and reused by the others, so an edit document is read
        // once for its four properties.
        std::optional<QByteArray> bytes;
        for (const Source &source : sources) {
            const QString document = QString::fromLatin1(source.document);
            // A document name ending in "." is a prefix, any other must match whole: "AreaParam.2"
            // fits "AreaParam.", while the edit document's name with something appended fits no
            // row.
            const bool match = document.endsWith(QLatin1Char('.'))
                ? file.startsWith(document, Qt::CaseInsensitive)
                : file.compare(document, Qt::CaseInsensitive) == 0;
            if (!match)
                continue;
            if (!bytes)
                bytes = FileOperation::readWholeFile(folder + QLatin1Char('/') + member);
            // An unreadable document ends the rows for this member; its presets then count as not
            // named and are not installed.
            if (!bytes)
                break;
            const QString property = QString::fromLatin1(source.property);
            const auto values = settings::BeanXmlScan::topValues(
                *bytes, QString::fromLatin1(source.javaClass), {property});
            if (!values)
                continue;
            const auto value = values->constFind(property);
            // An empty value names no preset. Names are kept in lower case because
            // _restoreAdjustFile looks them up by a lower-cased file name.
            if (value != values->cend() && !value->sText.isEmpty())
                names[source.kind].insert(value->sText.toLower());
        }
    }
    return names;
}

} // namespace restorejob
} // namespace

// What one archive holds: its checked member names ("/" between components), sorted, the
// method, the job folders and the layouts with the extracted job folders of each.
struct RestoreProcessor::Archive {
    QString sName;
    QString sFolder;
    // Files only; folder entries of the archive are left out.
    QStringList sMember_l;
    std::int64_t iTotal = 0;
    // Undefined until the first member below Jobs/Org has been looked at. orgDir and layoutDir
    // build their paths from it and must not be called earlier.
    int iMethod = foundation::MethodLiteral::IDX_UNDEF;
    std::set<QString> sJob_s;
    // Layout folder name to the paths of its jobs. The keys are entered from the member names
    // before extraction, with empty lists; the paths are added after it, when the property files
    // can be read.
    std::map<QString, QStringList> oLayout_m;

    QString orgDir() const
    {
        return sFolder + QStringLiteral("/Jobs/Org/")
            + foundation::MethodLiteral::getMethodPrefix(iMethod);
    }
    QString layoutDir() const
    {
        return sFolder + QStringLiteral("/Jobs/Layout/")
            + foundation::MethodLiteral::getMethodPrefix(iMethod);
    }
};

RestoreProcessor &RestoreProcessor::getInstance()
{
    return foundation::InstanceHolder<RestoreProcessor>::get([] { return new RestoreProcessor(); });
}

void RestoreProcessor::disposeInstance()
{
    foundation::InstanceHolder<RestoreProcessor>::dispose();
}

void RestoreProcessor::setProgress(Progress progress)
{
    // restoreJob holds the same lock for its whole run, so a callback set from another thread
    // takes effect only after the current restore has ended.
    std::scoped_lock guard(i_oLock);
    i_oProgress = std::move(progress);
}

void RestoreProcessor::setQuestion(Question question)
{
    std::scoped_lock guard(i_oLock);
    i_oQuestion = std::move(question);
}

void RestoreProcessor::_progress(int percent)
{
    // Negative values start a new phase: they reset the last percentage and are passed on. Other
    // values are passed on only when they rise, so 10, 10, 9, 12 reaches the callback as 10, 12.
    if (percent < 0)
        i_iLastPercent = -1;
    else if (percent <= i_iLastPercent)
        return;
    else
        i_iLastPercent = percent;
    if (i_oProgress)
        i_oProgress(percent);
}

// Called back by the extraction, which gets this object as its listener. It takes no lock, as the
// extraction runs inside restoreJob, which holds it.
void RestoreProcessor::notifyPercentChanged(int percent)
{
    _progress(percent);
    foundation::DiskStatControler::getInstance().refreshStatus();
}

void RestoreProcessor::setFreeSpaceReader(FreeSpaceReader reader)
{
    std::scoped_lock guard(i_oLock);
    i_oFreeSpace = std::move(reader);
}

bool RestoreProcessor::_hasRoomFor(const QString &folder, std::int64_t bytes)
{
    using namespace restorejob;
    // A folder not made yet is measured at the nearest one that exists, on the same drive.
    QString measured = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs to the parent until a folder exists. At the root, path() returns the same string, and
    // the second test ends the loop there even if the drive is absent.
    while (!QFileInfo(measured).isDir() && QFileInfo(measured).path() != measured)
        measured = QFileInfo(measured).path();
    // The reader set by setFreeSpaceReader takes precedence over the native query.
    auto freeSpace = [this](const QString &path) {
        return i_oFreeSpace ? i_oFreeSpace(path)
                            : foundation::NativeFileIo::getInstance().getDiskFreeSpace(path);
    };
    // The backup's own question: the operator may free some room and measure again.
    while (freeSpace(measured) <= bytes) {
        if (!_ask(foundation::MsgIssue::concat(
                text("EJ1_BAK005_CAPACITY", {foundation::UnitUtil::getFileSizeString(bytes)}),
                text("CJ0_MSC001_RETRY"))))
            return false;
    }
    return true;
}

bool RestoreProcessor::_ask(const QString &question)
{
    // A question callback replaces the message box, so a restore can run without a dialog. Both
    // the free-space retry and the overwrite question come through here.
    if (i_oQuestion)
        return i_oQuestion(question);
    return foundation::MsgIssue::infoYesNo(question) == foundation::MsgIssue::YES_OPTION;
}

bool RestoreProcessor::restoreJob(const QStringList &archives, bool restoreRipData)
{
    using namespace restorejob;
    // One restore at a time: the counters and flags below belong to the run. The restoring flag is
    // declared after the guard and so is cleared before the lock is released, which keeps it from
    // wiping the flag of a restore that waited for the lock.
    std::scoped_lock guard(i_oLock);
    RestoringFlag restoring;
    i_iRestored = 0;
    i_bMaxOver = false;
    bool result = true;
    // Kept apart from result because a refused archive doesn't stop the run: the next archives are
    // still tried, and the refusal is counted at the end.
    bool refused = false;
    QStringList extracted;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const bool deleteTmp = settings::PropAppValue::getInstance().getBoolean(
        QStringLiteral("DeleteTmpAfterRestore"));
    // Tells _restoreArchive that the extraction will be deleted anyway, which is what lets it open
    // a link scope on the extracted job files.
    i_bTakeExtracted = deleteTmp;
    try {
        for (const QString &archive : archives) {
            // False means that no later archive is tried. Its folder, if it was extracted, is
            // still in the list and is removed after the loop.
            if (!_restoreArchive(archive, restoreRipData, extracted, refused)) {
                result = false;
                break;
            }
            // Removed before the next archive is extracted, so that the extractions don't pile up
            // on the drive. The list then holds at most this one folder; it is empty when the
            // archive was refused before or during extraction.
            if (deleteTmp && !extracted.isEmpty()) {
                _progress(-1);
                foundation::DiskStatControler::getInstance().refreshStatus();
                info(text("IJ1_RST010_REMOVE"));
                // Extracted copies only; one that stays was reported.
                (void)FileOperation::removePathsLater(extracted.takeLast(), handler);
            }
            foundation::DiskStatControler::getInstance().refreshStatus();
        }
    } catch (...) {
        // An exception ends the whole run but not the clean-up below, which still finds the folder
        // in the list.
        handler.handleException(std::current_exception());
        result = false;
    }
    // A refused archive is a failed restore, even when the archives after it were restored; so
    // is one the job limit stopped short.
    if (refused || i_bMaxOver)
        result = false;
    _progress(-1);
    // Reached with a folder left only when the loop was cut short by a false return or an
    // exception. With deletion switched off, the extractions stay where they are.
    if (deleteTmp && !extracted.isEmpty()) {
        info(text("IJ1_RST010_REMOVE"));
        for (const QString &folder : std::as_const(extracted)) {
            // Extracted copies only; one that stays was reported.
            (void)FileOperation::removePathsLater(folder, handler);
            foundation::DiskStatControler::getInstance().refreshStatus();
        }
    }
    if (result)
        info(text("IJ0_RST011_SUCCESS"));
    else
        warn(text("EJ0_RST012_FAILED"));
    _progress(-2);
    return result;
}

// Returns whether the run goes on with the next archive. An archive that can't be restored sets
// refused and mostly still returns true; false is for reasons that end the run, such as no room, a
// linked temporary folder or an archive that needs a newer version.
bool RestoreProcessor::_restoreArchive(const QString &path, bool restoreRipData,
                                       QStringList &extracted, bool &refused)
{
    using namespace restorejob;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
    _progress(-1);
    Archive archive;
    archive.sName = QFileInfo(path).fileName();
    info(text("IJ1_RST001_EXAMINE", {archive.sName}));

    QStringList names;
    foundation::LONG total;
    // Reads only names and sizes; nothing has been written yet.
    if (!ZipUtil::getArchiveInfo(path, names, total, handler)) {
        warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
        refused = true;
        return true;
    }
    archive.iTotal = total.longValue();
    // Every name is checked before anything is written: an archive with one name that would
    // lead outside its folder is not extracted at all.
    for (const QString &name : std::as_const(names)) {
        const QString safe = ZipUtil::querySafeEntryPath(name);
        if (safe.isNull()) {
            warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
            refused = true;
            return true;
        }
        // Folder entries end with "/" and carry no data, so they don't become members.
        if (!safe.endsWith(QLatin1Char('/')))
            archive.sMember_l.append(safe);
    }
    archive.sMember_l.sort();

    const QString orgPrefix = QStringLiteral("Jobs/Org/");
    for (const QString &member : std::as_const(archive.sMember_l)) {
        // The method comes from the first member below Jobs/Org in sorted order and holds for the
        // whole archive.
        if (!startsWithNoCase(member, orgPrefix))
            continue;
        const QStringList parts = member.split(QLatin1Char('/'));
        if (archive.iMethod == foundation::MethodLiteral::IDX_UNDEF) {
            archive.iMethod = foundation::MethodLiteral::getMethodIndex(parts.value(2));
            if (archive.iMethod == foundation::MethodLiteral::IDX_UNDEF) {
                warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
                refused = true;
                return true;
            }
        }
        // "Jobs/Org/M/0001/file" splits into five parts, with the method at index 2 and the job at
        // index 3. A file directly in the method's folder gives four parts and makes no job. Jobs
        // of another method are passed over. The set reduces the many files of a job to one name.
        if (parts.size() >= 5
            && parts[2] == foundation::MethodLiteral::getMethodPrefix(archive.iMethod))
            archive.sJob_s.insert(parts[3]);
    }
    // An archive without a job restores nothing: that is no success.
    if (archive.sJob_s.empty()) {
        warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
        refused = true;
        return true;
    }
    AbDirControler *controler = AbDirControler::forMethod(archive.iMethod);
    if (!controler) {
        warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
        refused = true;
        return true;
    }
    const bool editable = foundation::MethodLiteral::isRipMethod(archive.iMethod);
    if (editable) {
        const QString layoutPrefix = QStringLiteral("Jobs/Layout/")
            + foundation::MethodLiteral::getMethodPrefix(archive.iMethod) + QLatin1Char('/');
        // Four slashes are the same depth as five parts, so "Jobs/Layout/M/L1/file" enters the
        // layout L1. The bare subscript creates the key with an empty list, or leaves an existing
        // one alone.
        for (const QString &member : std::as_const(archive.sMember_l))
            if (startsWithNoCase(member, layoutPrefix) && member.count(QLatin1Char('/')) >= 4)
                archive.oLayout_m[member.split(QLatin1Char('/'))[3]];
    }

    info(text("IJ2_RST016_ARCV_INFO",
              {int(archive.sJob_s.size()), foundation::UnitUtil::getFileSizeString(archive.iTotal)}));
    info(text("IJ1_RST003_EXTRACT", {archive.sName}));
    // Nothing bounds an archive's data but the sizes it states; the extraction holds every
    // entry to its stated size, so their sum must fit on the drive before anything is written.
    // The extraction goes into the installation's own temporary folder, never through a link
    // in its place.
    if (!FileOperation::isOwnFolderInside(env->queryTmpDir(), env->getRootDirectory())) {
        warn(text("EJ1_DIR002_LINKED", {QDir::toNativeSeparators(env->queryTmpDir())}));
        warn(text("EJ1_RST004_EXTRACT", {archive.sName}));
        refused = true;
        return false;
    }
    if (!_hasRoomFor(env->queryTmpDir(), archive.iTotal)) {
        // The operator declined to make room: the restore ends here, no later archive is tried.
        warn(text("EJ1_RST004_EXTRACT", {archive.sName}));
        refused = true;
        return false;
    }
    archive.sFolder = freshFolder(env->queryTmpDir(), archive.sName);
    // Without rip data, entries matching these names are left out. iTotal still counts them, so
    // the space check above then asks for more than the extraction writes.
    const QStringList excluded = restoreRipData
        ? QStringList()
        : QStringList{QStringLiteral("cmyk"), QStringLiteral("bin")};
    // On failure the folder is removed right here, whatever the delete setting, because it isn't
    // in the extracted list yet and restoreJob wouldn't know of it.
    if (!ZipUtil::extractArchive(path, archive.sFolder, excluded, archive.iTotal, this, handler)) {
        // A refused or broken archive leaves no folder of its own behind.
        if (QFileInfo(archive.sFolder).isDir())
            (void)FileOperation::removePathsLater(archive.sFolder, handler);
        warn(text("EJ1_RST004_EXTRACT", {archive.sName}));
        refused = true;
        return true;
    }
    // From here on the folder is restoreJob's to delete, so none of the returns below cleans up.
    extracted.append(archive.sFolder);

    _progress(-1);
    // Checked after extraction because the version is stated in a file inside the archive.
    if (!_isRestorable(archive.sFolder))
        return false;

    int printerNo = -1;
    if (editable) {
        auto *layouts = dynamic_cast<AbEditableDirControler *>(controler);
        if (!layouts) {
            refused = true;
            return true;
        }
        // Every job goes with the layout its property file names. An archive refused here
        // stages none of its profiles: only one that can be restored once they are installed
        // leaves them for the operator.
        for (const QString &job : archive.sJob_s) {
            const QString jobPath = archive.orgDir() + QLatin1Char('/') + job;
            const QString layout = JobDir(archive.iMethod, jobPath).getLayoutDir();
            // The name must match a layout folder of the archive exactly. One job without its
            // layout refuses the whole archive, before any job has been imported.
            const auto found = archive.oLayout_m.find(layout);
            if (found == archive.oLayout_m.end()) {
                warn(text("EJ1_RST002_EXAMINE", {archive.sName}));
                refused = true;
                return true;
            }
            found->second.append(jobPath);
        }
        // Missing profiles refuse the archive before any import; the operator can install the
        // staged ones and restore it again.
        if (!_restoreProfile(archive)) {
            refused = true;
            return true;
        }
        // Resets the percentage: the extraction has counted up already, and without this the lower
        // job percentages would be dropped.
        _progress(-2);
        // The extracted job files are not written a second time when the extraction goes.
        std::optional<FileOperation::LinkScope> link;
        if (i_bTakeExtracted)
            link.emplace(archive.sFolder + QStringLiteral("/Jobs"));
        i_iJobs = int(archive.sJob_s.size());
        int done = 0;
        // i_iRestored runs on over all archives. After 3 jobs from earlier archives, before is 3,
        // and the presets are installed only if this archive raises the count to 4 or more.
        const int before = i_iRestored;
        // The presets go to the registries of the model of the last layout's printer.
        int lastPrinterNo = -1;
        for (const auto &[layout, jobPaths] : archive.oLayout_m) {
            // A layout in the archive that no job names is not imported.
            if (jobPaths.isEmpty())
                continue;
            // A layout is imported with all its jobs in one call, so all must fit: with MAX_JOBS -
            // 2 jobs present, a layout of 3 comes to MAX_JOBS + 1 and stops here.
            if (controler->getJobCount() + jobPaths.size() > MAX_JOBS) {
                warn(text(AbDirControler::MSG_MAX_OVER));
                i_bMaxOver = true;
                break;
            }
            // Reset for each layout, because choosePrinter keeps a number above 0 and would send
            // this layout to the printer of the one before.
            printerNo = -1;
            const bool goOn = _restoreEditableLayout(archive, layout, jobPaths, printerNo, done);
            // A layout skipped for want of a printer doesn't overwrite the number of an earlier
            // one.
            if (printerNo > 0)
                lastPrinterNo = printerNo;
            if (!goOn)
                break;
        }
        // Ended before the presets are installed, so the scope covers the job imports only.
        link.reset();
        if (i_iRestored > before)
            _restoreAdjustFile(archive, lastPrinterNo);
    } else {
        _progress(-2);
        std::optional<FileOperation::LinkScope> link;
        if (i_bTakeExtracted)
            link.emplace(archive.sFolder + QStringLiteral("/Jobs"));
        i_iJobs = int(archive.sJob_s.size());
        int i = 0;
        for (const QString &job : archive.sJob_s) {
            // The second of 4 jobs reports 50. i_iJobs can't be 0, as an archive without jobs was
            // refused above.
            _progress(int(double(++i) / double(i_iJobs) * 100));
            if (!foundation::DiskStatControler::getInstance().checkWorkSpace())
                break;
            // Asked before every job, since each import adds one to the store.
            if (!controler->checkJobCount()) {
                warn(text(AbDirControler::MSG_MAX_OVER));
                i_bMaxOver = true;
                break;
            }
            printerNo = -1;
            if (!_restoreVqxJob(archive, archive.orgDir() + QLatin1Char('/') + job, printerNo))
                break;
        }
    }
    return true;
}

bool RestoreProcessor::_isRestorable(const QString &folder)
{
    using namespace restorejob;
    const QString tmp = folder + QStringLiteral("/Tmp");
    // An archive without this file states no version requirement and is accepted.
    if (!QFileInfo(tmp + QLatin1Char('/') + jobmodel::PropBackupJob::getFileName()).isFile())
        return true;
    const jobmodel::PropBackupJob versions(tmp);
    const float archived =
        versions.getFloat(QString::fromLatin1(jobmodel::PropBackupJob::KEY_RESTORABLE_VERSION));
    // An equal version passes: with 3.5 running, 3.5 is accepted and 3.6 is not. The message shows
    // the product version stored beside this number, not the number itself.
    if (archived <= jobmodel::IfAppVersion::getInstance().getAppVersion())
        return true;
    const QString product = productName();
    warn(foundation::MsgIssue::concat(
        text("EJ1_RST014_NEW_VER_1", {product}),
        text("AJ2_RST015_NEW_VER_2",
             {product, versions.getString(QString::fromLatin1(
                           jobmodel::PropBackupJob::KEY_RESTORABLE_PRODUCT_VERSION))})));
    return false;
}

// Returns true only if every profile in the archive is installed. It doesn't stop at the first
// missing one, so the operator gets the full list in one run.
bool RestoreProcessor::_restoreProfile(const Archive &archive)
{
    using namespace restorejob;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    int missing = 0;
    for (const QString &member : archive.sMember_l) {
        const bool input = startsWithNoCase(member, QStringLiteral("Profile/Input"));
        const bool device = startsWithNoCase(member, QStringLiteral("Profile/Device"));
        if (!input && !device)
            continue;
        // Installed profiles are looked up by file name alone; the folders below Profile play no
        // part.
        const QString name = QFileInfo(member).fileName();
        if (input ? settings::ProfileUtil::isExistInputProfile(name)
                  : settings::ProfileUtil::isExistDeviceProfile(name))
            continue;
        // Staged in Tmp for the operator to install; a file staged before stays. Never through
        // a link there, which would carry the member anywhere.
        const QString tmpDir = env->queryTmpDir();
        const QString staged = tmpDir + QLatin1Char('/') + member;
        // Two conditions: no link on the way from the temporary folder to the file, and the
        // temporary folder itself being the installation's own. The copy below runs only if both
        // hold.
        const bool stageable = FileOperation::isInsideWithoutLinks(staged, tmpDir)
            && FileOperation::isOwnFolderInside(tmpDir, env->getRootDirectory());
        const bool isStaged =
            stageable &&
            (QFileInfo::exists(staged) ||
             FileOperation::copyFileRetry(archive.sFolder + QLatin1Char('/') + member, staged));
        // The two heading lines appear once, before the first missing profile; the counter also
        // gives the return value.
        if (missing++ == 0) {
            warn(text("EJ0_RST017_NO_PROFILE"));
            warn(text("AJ1_RST007_PROFILE", {productName()}));
        }
        if (!stageable) {
            warn(text("EJ1_RST006_FILE", {staged}));
            continue;
        }
        // A profile that could not be staged is named, not given a path that holds nothing.
        warn(foundation::JavaMessageFormat::format(
            QStringLiteral("    {0}"), QVariantList{isStaged ? QDir::toNativeSeparators(staged)
                                                             : name}));
    }
    return missing == 0;
}

// Imports one layout with its jobs. False ends the loop over this archive's layouts; true goes on
// with the next, also when this one was skipped. done counts the jobs imported so far across
// layouts and carries the percentage on.
bool RestoreProcessor::_restoreEditableLayout(const Archive &archive, const QString &layout,
                                              const QStringList &jobPaths, int &printerNo,
                                              int &done)
{
    using namespace restorejob;
    // The caller has already tested this cast with the pointer form; the reference form would
    // throw if it failed.
    auto &controler = dynamic_cast<AbEditableDirControler &>(
        *AbDirControler::forMethod(archive.iMethod));
    if (!foundation::DiskStatControler::getInstance().checkWorkSpace())
        return false;
    if (!controler.checkJobCount()) {
        warn(text(AbDirControler::MSG_MAX_OVER));
        i_bMaxOver = true;
        return false;
    }
    QString modelName;
    // The first job's property file decides the printer for all jobs of the layout.
    if (!choosePrinter(archive.iMethod, jobPaths.first(), printerNo, modelName))
        return false;
    // Without a printer of its model this layout is skipped; the next one may have one.
    if (printerNo < 0)
        return true;
    // Returns the keys of the imported jobs; an empty list means nothing was imported.
    const QStringList keys = controler.importJob(
        printerNo, archive.layoutDir() + QLatin1Char('/') + layout, jobPaths);
    if (keys.isEmpty())
        return false;
    QString newLayout;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // With 2 jobs done before, the first of this layout out of 4 in total gives (2 + 0 + 1) /
        // 4, so 75. The max keeps the divisor above 0.
        _progress(int(double(done + i + 1) / double(std::max(i_iJobs, 1)) * 100));
        _showRestored(archive.iMethod, keys[i], modelName, printerNo);
        // The layout has a name of its own in the store, read from the first imported job that can
        // be opened; the archive's name must not be used for the upgrade.
        if (newLayout.isEmpty())
            if (const std::shared_ptr<JobDir> job = controler.getJobDir(keys[i]))
                newLayout = job->getLayoutDir();
        // Comes last, as _showRestored and the lookup above still need the job under this key.
        controler.disposeJobDir(keys[i]);
    }
    done += int(keys.size());
    // Upgraded once for the layout, after all its jobs have been imported.
    if (!newLayout.isEmpty())
        VersionUpProcessor::getInstance().upgradeRestoreLayout(newLayout, controler);
    return true;
}

bool RestoreProcessor::_restoreVqxJob(const Archive &archive, const QString &jobPath,
                                      int &printerNo)
{
    using namespace restorejob;
    AbDirControler &controler = *AbDirControler::forMethod(archive.iMethod);
    QString modelName;
    // Unlike a layout without a printer, a job without one returns false, which ends the loop over
    // this archive's jobs. choosePrinter has already warned about a missing printer.
    if (!choosePrinter(archive.iMethod, jobPath, printerNo, modelName) || printerNo < 0)
        return false;
    const std::optional<QString> key = controler.importJob(printerNo, jobPath);
    if (!key)
        return false;
    // Shown before it is disposed, because the message reads the input file name from the job.
    _showRestored(archive.iMethod, *key, modelName, printerNo);
    controler.disposeJobDir(*key);
    return true;
}

void RestoreProcessor::_showRestored(int method, const QString &key, const QString &modelName,
                                     int printerNo)
{
    using namespace restorejob;
    AbDirControler &controler = *AbDirControler::forMethod(method);
    // The key is what is shown when the job can't be opened or has no input file name. A model
    // name is added in brackets: "a.tif" and "M1" become "a.tif (M1)".
    QString shown = key;
    if (const std::shared_ptr<JobDir> job = controler.getJobDir(key)) {
        const QString input = job->getInputFileName();
        if (!input.isEmpty())
            shown = input;
    }
    if (!modelName.isEmpty())
        shown = foundation::JavaMessageFormat::format(QStringLiteral("{0} ({1})"),
                                                      QVariantList{shown, modelName});
    // The table gets the real key; the text built above is for the message only.
    IfJobTabler::getInstance().addJob(method, key);
    QString printerName;
    // Without a model controller or printer environment the name stays empty, and the job is
    // reported all the same.
    if (settings::AbModelControler *models = settings::Controlers::getModelControler())
        if (const auto env = models->getPrinterEnv(printerNo))
            printerName = env->getPrinterName();
    info(foundation::JavaMessageFormat::format(
        QStringLiteral("{0} --> {1}"), QVariantList{text("IJ1_RST008_JOB", {shown}), printerName}));
    // _restoreArchive compares this count before and after its layouts to decide whether the
    // presets are installed.
    ++i_iRestored;
}

// Installs the presets that the restored archive's documents name. A file that is new is copied,
// an identical one is left alone, and a different one is replaced only if the operator agrees. A
// file that fails is reported and the loop goes on. printerNo selects the model whose registries
// are told.
void RestoreProcessor::_restoreAdjustFile(const Archive &archive, int printerNo)
{
    using namespace restorejob;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const QString adjustRoot = env->queryAdjustRootDir();
    using Registry = jobmodel::IfAdjustPresetRegistry;
    const std::map<PresetKind, std::set<QString>> named =
        namedPresets(archive.sFolder, archive.sMember_l);
    const QString suffix = QLatin1Char('.') + QLatin1String(settings::AbTextProperty::FILE_EXTENSION);
    for (const QString &member : archive.sMember_l) {
        const qsizetype slash = member.indexOf(QLatin1Char('/'));
        // The whole first component must be "Adjust", so "AdjustOld/x" is passed over. compare
        // returns 0 on a match, hence any other value skips the member.
        if (slash <= 0 || member.left(slash).compare(QLatin1String("Adjust"), Qt::CaseInsensitive))
            continue;
        // Only a preset file that a restored document names is installed; anything else the
        // archive carries below Adjust stays in the extraction folder.
        const std::optional<Registry::PresetKind> kind = Registry::presetKindOf(member.mid(slash + 1));
        const QString file = member.section(QLatin1Char('/'), -1);
        // A path of no known preset kind ends up like a kind that no document names: both give the
        // end iterator and are rejected below.
        const auto names = kind ? named.find(*kind) : named.end();
        // The order matters: the end iterator must be ruled out before names is dereferenced, and
        // the suffix confirmed before its length is cut off.
        if (names == named.end() || !file.endsWith(suffix, Qt::CaseInsensitive)
            || !names->second.count(file.chopped(suffix.size()).toLower())) {
            try {
                // Thrown and caught on the spot, so that the skipped member goes through the
                // exception handler while the loop carries on.
                ExceptionUtil::abnormalReturn(QStringLiteral("not a preset the jobs name: ") + member);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
            continue;
        }
        // The member's place below the installation's Adjust folder, never through a link.
        const QString source = archive.sFolder + QLatin1Char('/') + member;
        // For "Adjust/A/x" slash is 6, so "/A/x" is appended to adjustRoot. The archive's own
        // spelling of "Adjust" is dropped.
        const QString target = adjustRoot + member.mid(slash);
        if (!FileOperation::isInsideWithoutLinks(target, adjustRoot)) {
            warn(text("EJ1_RST006_FILE", {target}));
            continue;
        }
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            foundation::BOOLEAN same;
            // False means that the comparison itself failed, and the installed file then stays.
            // Whether the files are equal comes back in same.
            if (!FileOperation::compareFile(source, target, same, handler)) {
                warn(text("EJ1_FLE000_READ", {source}));
                continue;
            }
            if (same.booleanValue())
                continue;
            const QFileInfo sourceInfo(source);
            using foundation::LiteralLocalizer;
            // {0} is the question, {1} to {6} describe the installed file and {7} to {12} the one
            // from the archive, each with path, date and size.
            const QString question = foundation::JavaMessageFormat::format(
                QStringLiteral("{0}\n\n    {1} : {2}\n        {3} : {4} , {5} : {6}\n\n"
                               "    {7} : {8}\n        {9} : {10} , {11} : {12}"),
                QVariantList{text("CJ0_FLE005_OVERWRITE"),
                             LiteralLocalizer::getString(QStringLiteral("c855")), target,
                             LiteralLocalizer::getString(QStringLiteral("c829")),
                             foundation::TimeCalc::getListDateString(targetInfo.lastModified()),
                             LiteralLocalizer::getString(QStringLiteral("c831")),
                             foundation::UnitUtil::getFileSizeString(targetInfo.size()),
                             LiteralLocalizer::getString(QStringLiteral("c856")), source,
                             LiteralLocalizer::getString(QStringLiteral("c829")),
                             foundation::TimeCalc::getListDateString(sourceInfo.lastModified()),
                             LiteralLocalizer::getString(QStringLiteral("c831")),
                             foundation::UnitUtil::getFileSizeString(sourceInfo.size())});
            // A no keeps the installed preset and isn't counted as a failure.
            if (!_ask(question))
                continue;
        }
        // The registry that owns the preset forgets its loaded copy, and lists its folder again
        // when the file is new there.
        const Registry &registry = Registry::getInstance();
        // Taken before the copy, since afterwards the file exists in either case.
        const bool created = !targetInfo.exists();
        if (kind)
            registry.disposePreset(printerNo, *kind, QFileInfo(target).completeBaseName());
        if (FileOperation::copyFileRetry(source, target)) {
            // A replaced file is in the registry's list already, so only a new one needs the
            // folder listed again, and only after the copy has put it there.
            if (kind && created)
                registry.listupPresets(printerNo, *kind);
            info(text("IJ1_RST005_FILE", {target}));
        } else {
            warn(text("EJ1_RST006_FILE", {target}));
        }
    }
}

} // namespace kelp::jobstore
