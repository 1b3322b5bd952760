#include "jobstore/AbDirControler.h"

#include "jobstore/JobDir.h"
#include "jobstore/JobRunNote.h"
#include "jobstore/RasterSweeper.h"

#include "jobmodel/XmlRip.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/ClassUtil.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/Logger.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

AbDirControler::AbDirControler(int method) : i_idxMethod(method) {}

AbDirControler::~AbDirControler() = default;

QString AbDirControler::getOrgDir_() const
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    return env ? env->getOrgDir_(i_idxMethod) : QString();
}

// ---- status ------------------------------------------------------------------------------------

std::optional<int> AbDirControler::_getJobStatus(const QString &key) const
{
    std::scoped_lock guard(i_oJobStatLock);
    const auto found = i_jobStat_m.find(key);
    if (found == i_jobStat_m.end())
        return std::nullopt;
    return found->second;
}

bool AbDirControler::_setJobStatus(const QString &key, int code)
{
    bool result = false;
    try {
        std::scoped_lock guard(i_oLock);
        const std::optional<int> current = _getJobStatus(key);
        if (!current)
            ExceptionUtil::abnormalReturn(QStringLiteral("no status of job ") + key);
        int state = code;
        if (state == JobStatLiteral::IDX_JOB_STANDBY && _isPrinted(key))
            state = JobStatLiteral::IDX_JOB_PRINTED;
        // The power-off mark survives every state change until it is reset on purpose.
        const int value = state | JobStatLiteral::getSecondStatus(*current);
        bool spooling = false;
        {
            std::scoped_lock mapGuard(i_oJobStatLock);
            const auto found = i_jobStat_m.find(key);
            if (found == i_jobStat_m.end())
                ExceptionUtil::abnormalReturn(QStringLiteral("job removed meanwhile ") + key);
            found->second = value;
            // A job whose spool fails or is cancelled is not listed again (its folder goes to
            // the error folder): it is in its spool until the spool has ended well.
            const int first = JobStatLiteral::getFirstStatus(value);
            if (first >= JobStatLiteral::IDX_SPOOL_WAIT && first < JobStatLiteral::IDX_JOB_STANDBY)
                i_sSpooling_s.insert(key);
            else if (!JobRunNote::isKept(value) && first != JobStatLiteral::IDX_CANCELING)
                i_sSpooling_s.erase(key);
            spooling = i_sSpooling_s.count(key) != 0;
        }
        result = true;
        // The note is written or removed under the controller's lock only, the status map free.
        if (!spooling)
            _keepRunOutcome(key, *current, value);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbDirControler::_keepRunOutcome(const QString &key, int before, int after)
{
    const bool wasKept = JobRunNote::isKept(before);
    const bool isKept = JobRunNote::isKept(after);
    if (!isKept && !wasKept)
        return;
    if (isKept && JobStatLiteral::getFirstStatus(before) == JobStatLiteral::getFirstStatus(after))
        return;
    const QString orgDir = getOrgDir_();
    if (orgDir.isEmpty() || !_isSingleComponent(key))
        return;
    // The status in memory is the operator's; a note that cannot be written or removed only
    // changes what the list reads after a restart, and is logged.
    const bool done = isKept ? JobRunNote::write(orgDir + key, after)
                             : JobRunNote::clear(orgDir + key);
    if (!done) {
        try {
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::WARNING,
                QStringLiteral("The note of the job's last run could not be kept [{0}]."),
                QVariantList{orgDir + key});
        } catch (...) {
        }
    }
}

int AbDirControler::_listedStatus(const QString &key, bool printed) const
{
    const QString orgDir = getOrgDir_();
    if (!orgDir.isEmpty() && _isSingleComponent(key))
        if (const std::optional<int> kept = JobRunNote::read(orgDir + key))
            return *kept;
    return printed ? JobStatLiteral::IDX_JOB_PRINTED : JobStatLiteral::IDX_JOB_STANDBY;
}

void AbDirControler::_addJobStatus(const QString &key)
{
    try {
        std::scoped_lock guard(i_oLock);
        // A new job (made, copied, imported or restored) starts from its documents: a note its
        // folder came with is not its own run's.
        const QString orgDir = getOrgDir_();
        if (!orgDir.isEmpty() && _isSingleComponent(key))
            (void)JobRunNote::clear(orgDir + key);
        const int value =
            _isPrinted(key) ? JobStatLiteral::IDX_JOB_PRINTED : JobStatLiteral::IDX_JOB_STANDBY;
        std::scoped_lock mapGuard(i_oJobStatLock);
        i_jobStat_m[key] = value;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbDirControler::_fileJobStatus(const QString &key, bool printed)
{
    // The note is read before the locks: the listing files many jobs on several threads.
    const int value = _listedStatus(key, printed);
    std::scoped_lock guard(i_oLock);
    std::scoped_lock mapGuard(i_oJobStatLock);
    i_jobStat_m[key] = value;
}

void AbDirControler::_fileListedStatuses(const QStringList &keys)
{
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < keys.size(); i = next++)
            fileListedStatus(keys.at(i));
    };
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // A reader that meets a damaged document tells the operator, which is answered on the GUI
    // thread: when the listing runs there, that thread serves such calls while it waits.
    foundation::GuiThreadCall::whileServing([&] {
        std::vector<std::jthread> helpers;
        for (unsigned n = 1; n < cores && qsizetype(n) < keys.size(); ++n)
            helpers.emplace_back(work);
        work();
    });
}

void AbDirControler::_removeJobStatus(const QString &key)
{
    std::scoped_lock guard(i_oJobStatLock);
    i_jobStat_m.erase(key);
    i_sSpooling_s.erase(key);
}

bool AbDirControler::setJobStatus(const QString &key, int code)
{
    std::scoped_lock guard(i_oLock);
    return _setJobStatus(key, code);
}

bool AbDirControler::setJobPowerOff(const QString &key)
{
    bool result = false;
    try {
        std::scoped_lock guard(i_oLock);
        std::scoped_lock mapGuard(i_oJobStatLock);
        const auto found = i_jobStat_m.find(key);
        if (found == i_jobStat_m.end())
            ExceptionUtil::abnormalReturn(QStringLiteral("no status of job ") + key);
        found->second |= JobStatLiteral::IDX_JOB_WAIT_OFF;
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbDirControler::resetJobPowerOff(const QString &key)
{
    bool result = false;
    try {
        std::scoped_lock guard(i_oLock);
        std::scoped_lock mapGuard(i_oJobStatLock);
        const auto found = i_jobStat_m.find(key);
        if (found == i_jobStat_m.end())
            ExceptionUtil::abnormalReturn(QStringLiteral("no status of job ") + key);
        found->second &= JobStatLiteral::MASK_1ST_STAT;
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

int AbDirControler::getJobStatus(const QString &key)
{
    int result = 0;
    try {
        const std::optional<int> value = _getJobStatus(key);
        if (!value)
            ExceptionUtil::abnormalReturn(QStringLiteral("no status of job ") + key);
        result = *value;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbDirControler::_testStatus(const QString &key, bool (*test)(int))
{
    bool result = false;
    try {
        // One look-up of the filed state: a change in progress is seen before or after, whole.
        const std::optional<int> value = _getJobStatus(key);
        if (!value)
            ExceptionUtil::abnormalReturn(QStringLiteral("no status of job ") + key);
        result = test(*value);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbDirControler::isJobStandby(const QString &key)
{
    return _testStatus(key, [](int value) {
        const int state = JobStatLiteral::getFirstStatus(value);
        return state == JobStatLiteral::IDX_FAILED || state == JobStatLiteral::IDX_CANCEL
            || state == JobStatLiteral::IDX_JOB_STANDBY || state == JobStatLiteral::IDX_JOB_PRINTED;
    });
}

bool AbDirControler::isJobSpooling(const QString &key)
{
    return _testStatus(key, [](int value) {
        const int state = JobStatLiteral::getFirstStatus(value);
        return state >= 10 && state <= 19;
    });
}

bool AbDirControler::isJobPowerOffSpecifing(const QString &key)
{
    return _testStatus(key, [](int value) {
        return JobStatLiteral::getSecondStatus(value) == JobStatLiteral::IDX_JOB_WAIT_OFF;
    });
}

bool AbDirControler::isJobEditing(const QString &key)
{
    return _testStatus(key, [](int value) {
        return JobStatLiteral::getFirstStatus(value) == JobStatLiteral::IDX_JOB_EDIT;
    });
}

// ---- registry ----------------------------------------------------------------------------------

QStringList AbDirControler::getJobKeySet() const
{
    return i_jobDir_m.keys();
}

int AbDirControler::getJobCount() const
{
    return i_jobDir_m.size();
}

bool AbDirControler::checkJobCount() const
{
    std::scoped_lock count(i_oCountLock);
    return getJobCount() + i_iIntakes.load() < MAX_JOB_COUNT;
}

void AbDirControler::_putJobKey(const QString &key)
{
    i_jobDir_m.putKey(key);
}

void AbDirControler::_putIntakeJobKey(const QString &key)
{
    std::scoped_lock count(i_oCountLock);
    i_jobDir_m.putKey(key);
    --i_iIntakes;
}

void AbDirControler::_markMaking(const QString &key)
{
    std::scoped_lock guard(i_oMakingLock);
    i_sMaking_s.insert(key);
}

void AbDirControler::_unmarkMaking(const QString &key)
{
    std::scoped_lock guard(i_oMakingLock);
    i_sMaking_s.erase(key);
}

bool AbDirControler::_isMaking(const QString &key) const
{
    std::scoped_lock guard(i_oMakingLock);
    return i_sMaking_s.count(key) != 0;
}

void AbDirControler::_forgetJob(const QString &key)
{
    i_jobDir_m.erase(key);
    _removeJobStatus(key);
}

bool AbDirControler::_isJobRegistered(const QString &key) const
{
    return i_jobDir_m.contains(key);
}

std::shared_ptr<JobDir> AbDirControler::getJobDir(const QString &key)
{
    return _getJobDir(key);
}

std::shared_ptr<JobDir> AbDirControler::_getJobDir(const QString &key)
{
    bool registered = false;
    if (std::shared_ptr<JobDir> held = i_jobDir_m.find(key, &registered))
        return held;
    const QString orgDir = getOrgDir_();
    if (orgDir.isEmpty())
        return nullptr;
    // Made outside the map's lock: the constructor reads the property file and may report.
    std::shared_ptr<JobDir> made;
    try {
        made = std::make_shared<JobDir>(i_idxMethod, orgDir + key);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        return nullptr;
    }
    if (!registered) {
        // A key nobody registered must not enter the key set through a mere look-up: it would
        // be listed without a status.
        return made;
    }
    // A key removed meanwhile stays out.
    return i_jobDir_m.adopt(key, std::move(made), true);
}

void AbDirControler::_getJobDirs()
{
    for (const QString &key : getJobKeySet())
        _getJobDir(key);
}

bool AbDirControler::getDirs()
{
    _getJobDirs();
    return true;
}

void AbDirControler::_disposeJobDir(const QString &key)
{
    if (const std::shared_ptr<JobDir> handle = i_jobDir_m.take(key))
        handle->disposeAll();
}

void AbDirControler::disposeJobDir(const QString &key)
{
    _disposeJobDir(key);
}

void AbDirControler::_disposeJobDirs()
{
    i_jobDir_m.dropAll();
}

void AbDirControler::disposeDirs()
{
    _disposeJobDirs();
}

// ---- listing -----------------------------------------------------------------------------------

std::optional<QStringList> AbDirControler::_listDateDirs(const QString &folder)
{
    // A method folder that was never made simply holds no jobs yet.
    if (!QFileInfo(folder).isDir())
        return QStringList();
    // One read of the folder: its entries are classified by the type that read gave.
    QStringList links;
    std::optional<QStringList> names = foundation::FileOperation::getDateDirList(
        folder, SimpleExceptionHandler::getInstance(), links);
    if (!names)
        return names;
    // A linked folder is no job: removing or moving it would reach outside the job root.
    for (const QString &name : links) {
        try {
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::WARNING,
                QStringLiteral("Linked job folder skipped [{0}]."),
                QVariantList{QDir(folder).filePath(name)});
        } catch (...) {
        }
    }
    return names;
}

std::optional<QStringList> AbDirControler::_listupJobKeys()
{
    std::optional<QStringList> names;
    try {
        const QString orgDir = getOrgDir_();
        if (orgDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        names = _listDateDirs(orgDir);
        if (!names)
            ExceptionUtil::abnormalReturn(orgDir);
        // A job still being made is the intake's to register, once it is on the disk.
        names->erase(std::remove_if(names->begin(), names->end(),
                                    [this](const QString &name) { return _isMaking(name); }),
                     names->end());
        for (const QString &name : *names)
            _putJobKey(name);
        // The keys are what the disk holds: a folder removed behind the program's back leaves.
        // One made since the folder was read is there and stays.
        const QSet<QString> listed(names->cbegin(), names->cend());
        for (const QString &key : i_jobDir_m.keys())
            if (!listed.contains(key) && !foundation::FileOperation::isAnyEntry(orgDir + key))
                _forgetJob(key);
        // Old raster files an ended process had moved aside but not yet deleted.
        RasterSweeper::sweepLeftovers(orgDir);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        names.reset();
    }
    return names;
}

bool AbDirControler::_listupJobDir()
{
    bool result = false;
    try {
        const std::optional<QStringList> names = _listupJobKeys();
        if (!names)
            return false;
        // Each job's documents are its own: the printed states are read and filed on several
        // threads.
        _fileListedStatuses(*names);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbDirControler::listupDirs()
{
    // Every job's documents are read: one reclaim after them, not one per file.
    const foundation::MemoryReclaimScope reclaimOnce;
    // Each folder is looked at once for what a killed save left, not once per document.
    const foundation::DurableFile::LeftoverScope leftoversOnce;
    return _listupJobDir();
}

bool AbDirControler::listupJobKeys()
{
    return _listupJobKeys().has_value();
}

void AbDirControler::fileListedStatus(const QString &key)
{
    bool printed = false;
    try {
        printed = _isPrinted(key);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _fileJobStatus(key, printed);
}

// ---- folder tests ------------------------------------------------------------------------------

bool AbDirControler::isCompleteDir(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        if (!dir->isExistDirProperty())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no folder property file"));
        if (!_isExistOrMakeDir(dir->getWrkDir()))
            ExceptionUtil::abnormalReturn(dir->getWrkDir());
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbDirControler::_isExistOrMakeDir(const QString &path)
{
    using Scope = foundation::DurableFile::LeftoverScope;
    // During a listing the read of the job's folder answers.
    if (Scope::entryOf(path) == Scope::Entry::Folder || QFileInfo(path).isDir())
        return true;
    const bool made = QDir().mkpath(path);
    Scope::changed(path);
    return made;
}

std::shared_ptr<JobDir> AbDirControler::_requireJobDir(const QString &key)
{
    std::shared_ptr<JobDir> dir = _getJobDir(key);
    if (!dir)
        ExceptionUtil::abnormalReturn(key);
    return dir;
}

const jobmodel::XmlRip *AbDirControler::_findRipInfo(JobDir &dir, const QString &key)
{
    if (!dir.isExistRipInfo())
        return nullptr;
    const jobmodel::XmlRip *rip = dir.getRipInfo();
    if (!rip)
        ExceptionUtil::abnormalReturn(key + QStringLiteral(": RIP document unreadable"));
    return rip;
}

void AbDirControler::_makeOwnDir(const QString &path, bool &made)
{
    if (QFileInfo::exists(path) ||
        !foundation::FileOperation::makeDirsRetry(path, SimpleExceptionHandler::getInstance()))
        ExceptionUtil::abnormalReturn(path);
    made = true;
}

void AbDirControler::_removeOwnDir(const QString &path, bool made)
{
    // Clean-up of a failed step; a folder that stays was reported.
    if (made)
        (void)foundation::FileOperation::removePathsLater(path,
                                                          SimpleExceptionHandler::getInstance());
}

bool AbDirControler::_isSingleComponent(const QString &name)
{
    return foundation::NameCheck::isSingleComponent(name);
}

// ---- intake defaults ---------------------------------------------------------------------------

bool AbDirControler::createJob(int, const QString &path, foundation::STRING &, bool)
{
    try {
        ExceptionUtil::abnormalReturn(QStringLiteral("no intake without a print condition: ") +
                                      path);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

std::optional<QString> AbDirControler::importJob(int, const QString &sourceJobDir)
{
    try {
        ExceptionUtil::abnormalReturn(QStringLiteral("no single job folder restore: ") +
                                      sourceJobDir);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return std::nullopt;
}

AbDirControler *AbDirControler::forMethod(int method)
{
    foundation::IfDirControler *found = foundation::ClassUtil::getDirControlerInstance(method);
    auto *controler = dynamic_cast<AbDirControler *>(found);
    if (found != nullptr && controler == nullptr) {
        try {
            ExceptionUtil::abnormalReturn(QStringLiteral("no job-store controller for method ") +
                                          QString::number(method));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    return controler;
}

} // namespace kelp::jobstore
