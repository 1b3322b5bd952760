#include "jobstore/HotFolderObserver.h"

#include "jobstore/HotFolderPath.h"
#include "jobstore/IfSpoolStarter.h"

#include "settings/PropHotFolder.h"
#include "settings/XmlEnv.h"

#include "foundation/AppLogger.h"
#include "foundation/AppStat.h"
#include "foundation/DiskStatControler.h"
#include "foundation/FileOperation.h"
#include "foundation/IfMainWindowHolder.h"
#include "foundation/LogLevel.h"
#include "foundation/Logger.h"
#include "foundation/MemStatControler.h"
#include "foundation/MsgIssue.h"
#include "foundation/MsgLocalizer.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace kelp::jobstore {

namespace {

std::atomic<HotFolderObserver::Clock *> c_oHotFolderClock{nullptr};

HotFolderObserver::Clock &hotFolderClock()
{
    if (HotFolderObserver::Clock *clock = c_oHotFolderClock.load(std::memory_order_acquire))
        return *clock;
    static HotFolderObserver::Clock c_oReal;
    return c_oReal;
}

// The observer's notices go to the main window's guidance pane once it exists; before that they
// are left out.
void hotFolderShow(int kind, const QString &text)
{
    foundation::IfMainWindowHolder &window = foundation::IfMainWindowHolder::getInstance();
    if (!window.exists())
        return;
    if (kind == foundation::MsgIssue::KIND_WARNING)
        window.showWarning(text);
    else if (kind == foundation::MsgIssue::KIND_ADVICE)
        window.showAdvice(text);
    else
        window.showInfo(text);
}

void hotFolderLog(const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(foundation::LogLevel::INFO, text);
}

QString hotFolderText(const char *key, const QVariantList &arguments)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

// The ignore words, compiled once a scan. A word that is no valid expression is left out with a
// log line rather than ending every scan of the folder.
std::vector<std::pair<QString, QRegularExpression>> hotFolderIgnoreWords()
{
    std::vector<std::pair<QString, QRegularExpression>> compiled;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const auto words = env ? env->getIgnoreHotDetectionWords() : nullptr;
    if (!words)
        return compiled;
    for (const QString &word : *words) {
        QRegularExpression expression(word);
        if (!expression.isValid()) {
            hotFolderLog(QStringLiteral("Hot Folder ignore word [%1] is no valid expression: %2")
                             .arg(word, expression.errorString()));
            continue;
        }
        compiled.emplace_back(word, std::move(expression));
    }
    return compiled;
}

struct HotFolderFileStamp {
    qint64 iSize = -1;
    qint64 iModified = 0;
    bool operator==(const HotFolderFileStamp &) const = default;
};

HotFolderFileStamp hotFolderStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

} // namespace

qint64 HotFolderObserver::Clock::now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool HotFolderObserver::Clock::sleep(int msec, const std::function<bool()> &stopped)
{
    // Short slices, so a stop request does not wait for the whole grace.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msec);
    while (std::chrono::steady_clock::now() < deadline) {
        if (stopped())
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(50), deadline - std::chrono::steady_clock::now()));
    }
    return stopped();
}

HotFolderObserver::Clock *HotFolderObserver::setClock(Clock *clock)
{
    return c_oHotFolderClock.exchange(clock, std::memory_order_acq_rel);
}

HotFolderObserver::HotFolderObserver(int printerNo, int hotFolderNo, SettingsLookup settings)
    : i_nmPrn(printerNo), i_nmPort(hotFolderNo), i_oSettings(std::move(settings))
{
    _inspectFolder();
}

HotFolderObserver::~HotFolderObserver() = default;

void HotFolderObserver::update()
{
    _inspectFolder();
}

void HotFolderObserver::inspectFolder()
{
    _inspectFolder();
}

void HotFolderObserver::setStop()
{
    // Not under the scan lock: a scan in its grace sleep notices the request and ends, so a stop
    // never waits for the sleep or for the files still to come.
    std::scoped_lock lock(i_oStateLock);
    i_bStop = true;
    i_sCleanPath_l.append(i_errPath_l);
    i_errPath_l.clear();
}

bool HotFolderObserver::queryStop()
{
    return i_bStop;
}

void HotFolderObserver::notifyStart()
{
    {
        std::scoped_lock lock(i_oStateLock);
        i_bWatching = true;
    }
    hotFolderShow(foundation::MsgIssue::KIND_INFO,
                  hotFolderText("IJ1_HOT015_START", {_conditionName()}));
    // A file that arrived after the first scan but before the watch was in place reported no
    // change; without this scan it would wait for the next unrelated change.
    _inspectFolder();
}

void HotFolderObserver::notifyStop()
{
    std::scoped_lock scan(i_oScanLock);
    hotFolderShow(foundation::MsgIssue::KIND_INFO,
                  hotFolderText("IJ1_HOT016_STOP", {_conditionName()}));
    _cleanup();
    std::scoped_lock lock(i_oStateLock);
    i_bWatching = false;
    i_bWatchPending = false;
    i_oStateChanged.notify_all();
}

void HotFolderObserver::notifyWatchRequested()
{
    std::scoped_lock lock(i_oStateLock);
    i_bWatchPending = true;
}

void HotFolderObserver::waitStop()
{
    std::unique_lock lock(i_oStateLock);
    while (i_bWatching || i_bWatchPending)
        i_oStateChanged.wait_for(lock, std::chrono::milliseconds(WAIT_STOP_MSEC));
}

bool HotFolderObserver::_isRefused(const QString &path)
{
    std::scoped_lock lock(i_oStateLock);
    return i_errPath_l.contains(path);
}

void HotFolderObserver::_refuse(const QString &path)
{
    std::scoped_lock lock(i_oStateLock);
    if (!i_errPath_l.contains(path))
        i_errPath_l.append(path);
}

QString HotFolderObserver::_conditionName()
{
    const auto settings = i_oSettings ? i_oSettings(i_nmPort) : nullptr;
    return settings ? settings->getString(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION))
                    : QString();
}

bool HotFolderObserver::_isOsxCoping(const QString &folder)
{
    try {
        const qint64 now = hotFolderClock().now();
        const auto names =
            foundation::FileOperation::getFileList(folder, foundation::SimpleExceptionHandler::getInstance());
        if (!names)
            return false;
        for (const QString &name : *names) {
            const QFileInfo info(folder + QLatin1Char('/') + name);
            if (info.size() != 0)
                continue;
            const qint64 modified = foundation::FileOperation::lastModified(info.filePath());
            const qint64 age = now - modified;
            if (modified != 0 && age >= 0 && age < CLIENT_COPY_MSEC)
                return true;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

void HotFolderObserver::_inspectFolder()
{
    const foundation::AppStat &state = foundation::AppStat::getInstance();
    if (state.isFinalizing() || state.isJobRestoring() || state.isOutOfMemory())
        return;
    std::scoped_lock scan(i_oScanLock);
    try {
        IfSpoolStarter *spool = IfSpoolStarter::getInstance();
        const auto settings = i_oSettings ? i_oSettings(i_nmPort) : nullptr;
        // Without an engine or settings nothing can become a job: the files wait.
        if (!spool || !settings)
            return;
        const bool noSpace = foundation::DiskStatControler::getInstance().isNoMoreWorkSpace();
        const auto ignoreWords = hotFolderIgnoreWords();
        const QString folder = settings->queryHotFolderName();
        const int method = settings->getInteger(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD));
        const QString condition =
            settings->getString(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION));
        if (_isOsxCoping(folder))
            return;
        const auto names =
            foundation::FileOperation::getFileList(folder, foundation::SimpleExceptionHandler::getInstance());
        int handedOn = 0;
        bool slept = false;
        for (const QString &name : names.value_or(QStringList())) {
            if (i_bStop)
                break;
            const QString path = folder + QLatin1Char('/') + name;
            const QFileInfo info(path);
            if (info.isDir() || _isRefused(path))
                continue;
            if (noSpace) {
                const settings::XmlEnv *env = settings::XmlEnv::getInstance();
                const QString drive = env ? env->getJobDrive() : QString();
                const int reserveGb = env ? env->queryDiskKeepGb() : 0;
                hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                              foundation::MsgIssue::connect(
                                  hotFolderText("EJ2_APP012_NO_MORE_DISKSPACE", {drive, reserveGb}),
                                  foundation::MsgLocalizer::getString(
                                      QStringLiteral("AJ0_APP013_EXPAND_DISPSPACE"))));
                hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                              hotFolderText("EJ1_HOT014_IGNORE", {name}));
                continue;
            }
            const auto ignored = std::find_if(ignoreWords.begin(), ignoreWords.end(),
                                              [&name](const auto &word) {
                                                  return word.second.match(name).hasMatch();
                                              });
            if (ignored != ignoreWords.end()) {
                hotFolderShow(foundation::MsgIssue::KIND_ADVICE,
                              QStringLiteral("%1 <-- [%2]")
                                  .arg(hotFolderText("EJ1_HOT014_IGNORE", {name}), ignored->first));
                _refuse(path);
                continue;
            }
            if (info.size() == 0)
                continue;
            // A file some client still writes (or holds) is not complete yet.
            if (!foundation::FileOperation::isMovable(path)) {
                if (handedOn == 0)
                    continue;
                break;
            }
            const HotFolderFileStamp seen = hotFolderStamp(path);
            if (!slept) {
                slept = true;
                if (hotFolderClock().sleep(SCAN_SLEEP_MSEC, [this] { return i_bStop.load(); }))
                    break;
            }
            // Still there, still closed and unchanged since it was looked at: a writer that came
            // back during the grace is waited for (its next close brings another scan).
            if (!QFileInfo::exists(path))
                continue;
            if (!foundation::FileOperation::isMovable(path) || hotFolderStamp(path) != seen) {
                if (handedOn == 0)
                    continue;
                break;
            }
            hotFolderLog(QStringLiteral("Hot Folder [%1]-[%2] : Detected").arg(condition, name));
            if (!spool->startSpool(i_nmPrn, path, method, condition, false)) {
                hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                              hotFolderText("EJ1_HOT014_IGNORE", {name}));
                _refuse(path);
            }
            ++handedOn;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    foundation::MemStatControler::getInstance().invokeGc(1);
}

void HotFolderObserver::_cleanup()
{
    try {
        QStringList refused;
        {
            std::scoped_lock lock(i_oStateLock);
            refused = i_sCleanPath_l + i_errPath_l;
            i_sCleanPath_l.clear();
            i_errPath_l.clear();
        }
        const auto settings = i_oSettings ? i_oSettings(i_nmPort) : nullptr;
        // Deletes only inside a folder that really lies below the hot root, whatever the
        // settings file says.
        const auto folder = settings ? HotFolderPath::checkedHotDir(settings->queryHotFolderName())
                                     : std::nullopt;
        if (!folder)
            return;
        const QString condition =
            settings->getString(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION));
        for (const QString &path : refused) {
            const QFileInfo info(path);
            if (!info.isFile() || QFileInfo(info.absolutePath()).canonicalFilePath() != *folder)
                continue;
            if (!foundation::FileOperation::isMovable(path))
                continue;
            if (!foundation::FileOperation::removePathsLater(
                    path, foundation::SimpleExceptionHandler::getInstance()))
                continue;
            hotFolderLog(
                QStringLiteral("Hot Folder [%1]-[%2] : Deleted").arg(condition, info.fileName()));
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::jobstore
