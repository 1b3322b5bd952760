#include "jobstore/HotFolderObserver.h"

#include "jobstore/HotFolderIntake.h"
#include "jobstore/IntakeTurn.h"
#include "jobstore/JobInput.h"

#include "settings/PropHotFolder.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/GuiThreadCall.h"
#include "foundation/lang/HelperRounds.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace kelp::jobstore {

namespace {

std::atomic<HotFolderObserver::Clock *> c_oHotFolderClock{nullptr};

// Longer than a step of the clock file systems stamp changes with.
constexpr qint64 FRESH_STAMP_NS = 20'000'000;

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

// A name as the operator can read it in a message: control characters (a tab, a line break)
// shown as "\x09" and the like rather than breaking the line.
QString hotFolderShownName(const QString &name)
{
    QString shown;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// The order the files of one look become jobs in: by name, letter case aside as the folder
// listings operators compare with show it, then exactly.
bool hotFolderNameBefore(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

qint64 HotFolderObserver::Clock::now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void HotFolderObserver::Clock::sleep(int msec, const std::function<bool()> &woken)
{
    // Short slices, so a stop request or a change of the folder does not wait for the whole
    // grace.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msec);
    while (std::chrono::steady_clock::now() < deadline && !woken()) {
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(5), deadline - std::chrono::steady_clock::now()));
    }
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
        i_oWatcherThread = std::this_thread::get_id();
    }
    hotFolderShow(foundation::MsgIssue::KIND_INFO,
                  hotFolderText("IJ1_HOT015_START", {_conditionName()}));
    // A file that arrived after the first scan but before the watch was in place reported no
    // change; without this scan it would wait for the next unrelated change.
    _inspectFolder();
}

void HotFolderObserver::notifyStop()
{
    {
        std::scoped_lock scan(i_oScanLock);
        hotFolderShow(foundation::MsgIssue::KIND_INFO,
                      hotFolderText("IJ1_HOT016_STOP", {_conditionName()}));
        _cleanup();
    }
    // The last thing this call does: once waitStop sees the watch ended, the controller may
    // drop the observer, so no lock of it may still be held then.
    std::scoped_lock lock(i_oStateLock);
    i_bWatching = false;
    i_bWatchPending = false;
    i_oWatcherThread = {};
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

std::optional<HotFolderObserver::EntryId> HotFolderObserver::_queryEntryId(const QString &path)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_BTIME, &info)
        != 0)
        return std::nullopt;
    EntryId id;
    id.iDevice = (quint64(info.stx_dev_major) << 32) | info.stx_dev_minor;
    id.iInode = info.stx_ino;
    id.iType = info.stx_mode & S_IFMT;
    if (info.stx_mask & STATX_BTIME)
        id.iBornNs = qint64(info.stx_btime.tv_sec) * 1'000'000'000 + info.stx_btime.tv_nsec;
    return id;
}

bool HotFolderObserver::_isRefused(const QString &path)
{
    const std::optional<EntryId> now = _queryEntryId(path);
    std::scoped_lock lock(i_oStateLock);
    const auto found = std::find_if(i_errPath_l.begin(), i_errPath_l.end(),
                                    [&path](const Refused &r) { return r.sPath == path; });
    if (found == i_errPath_l.end())
        return false;
    if (now && *now == found->oId)
        return true;
    // What was refused is gone: whatever stands there now is looked at as a new drop.
    i_errPath_l.erase(found);
    return false;
}

void HotFolderObserver::_refuse(const QString &path)
{
    const std::optional<EntryId> id = _queryEntryId(path);
    if (!id)
        return;
    std::scoped_lock lock(i_oStateLock);
    const auto found = std::find_if(i_errPath_l.begin(), i_errPath_l.end(),
                                    [&path](const Refused &r) { return r.sPath == path; });
    if (found != i_errPath_l.end())
        found->oId = *id;
    else
        i_errPath_l.push_back({path, *id});
}

void HotFolderObserver::_forgetRefusedGone(const QString &folder, const QStringList &names)
{
    QSet<QString> listed;
    for (const QString &name : names)
        listed.insert(folder + QLatin1Char('/') + name);
    std::scoped_lock lock(i_oStateLock);
    std::erase_if(i_errPath_l, [&listed](const Refused &r) { return !listed.contains(r.sPath); });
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
            // The program's own copy of a file going back is no client's.
            if (JobInput::isStagingName(name))
                continue;
            const QFileInfo info(folder + QLatin1Char('/') + name);
            // A copy begins as an empty plain file; an empty pipe or socket, or a link, is none.
            if (info.size() != 0 || !foundation::FileOperation::isPlainFile(info.filePath()))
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
    ScanKind kind = ScanKind::BOUNDED;
    {
        std::scoped_lock lock(i_oStateLock);
        if (i_bWatching && std::this_thread::get_id() == i_oWatcherThread) {
            kind = ScanKind::WATCHER;
            i_bWatcherScanning = true;
        } else if (i_bWatcherScanning) {
            // The watcher's scan looks again before it ends; waiting for it here would hold
            // this thread for as long as files keep coming.
            i_bLookAgain = true;
            return;
        }
    }
    _scan(kind);
}

void HotFolderObserver::_scan(ScanKind kind)
{
    HotFolderObserver::Clock &clock = hotFolderClock();
    const auto stopped = [this] { return i_bStop.load(); };
    {
        std::scoped_lock scan(i_oScanLock);
        const qint64 bound = clock.now() + GRACE_MSEC + SAMPLE_MSEC;
        for (bool first = true;;) {
            if (kind == ScanKind::WATCHER) {
                std::scoped_lock lock(i_oStateLock);
                i_bLookAgain = false;
            }
            const Outcome outcome = _look(first);
            first = false;
            if (stopped())
                break;
            const qint64 now = clock.now();
            qint64 wait = 0;
            if (outcome.iNextDue != 0)
                wait = std::clamp<qint64>(outcome.iNextDue - now, 1, SAMPLE_MSEC);
            else if (outcome.bCoping)
                wait = SAMPLE_MSEC;
            else if (outcome.bHeld && kind == ScanKind::WATCHER)
                wait = ROOM_POLL_MSEC;
            if (kind == ScanKind::BOUNDED) {
                if (wait == 0 || now >= bound)
                    break;
                wait = std::min(wait, bound - now);
            } else if (wait == 0) {
                // The decision to end and the end are one step, so a look asked for meanwhile
                // is never lost.
                std::scoped_lock lock(i_oStateLock);
                if (!i_bLookAgain) {
                    i_bWatcherScanning = false;
                    break;
                }
                // Asked for by another thread: a scan of its own, with its notices.
                first = true;
                continue;
            }
            // The sleep ends early once the folder's names change, though no sooner than a
            // look's own time after this one: a file dropped meanwhile starts its grace then.
            const qint64 changeLookFrom =
                clock.now() + std::max<qint64>(CHANGE_LOOK_MSEC, outcome.iListMs);
            const auto woken = [&] {
                if (stopped())
                    return true;
                if (outcome.iFolderStamp == 0 || clock.now() < changeLookFrom)
                    return false;
                return outcome.bFolderFresh
                       || foundation::FileOperation::changeStampNs(outcome.sFolder)
                              != outcome.iFolderStamp;
            };
            clock.sleep(int(wait), woken);
            if (stopped())
                break;
        }
    }
    if (kind == ScanKind::WATCHER) {
        std::scoped_lock lock(i_oStateLock);
        i_bWatcherScanning = false;
    }
    foundation::MemStatControler::getInstance().invokeGc(1);
}

HotFolderObserver::Outcome HotFolderObserver::_look(bool first)
{
    Outcome outcome;
    try {
        HotFolderIntake *intake = HotFolderIntake::getInstance();
        const auto settings = i_oSettings ? i_oSettings(i_nmPort) : nullptr;
        // Without an engine or settings nothing can become a job: the files wait.
        if (!intake || !settings)
            return outcome;
        const bool noSpace = foundation::DiskStatControler::getInstance().isNoMoreWorkSpace();
        const auto ignoreWords = hotFolderIgnoreWords();
        const QString folder = settings->queryHotFolderName();
        const int method = settings->getInteger(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD));
        const QString condition =
            settings->getString(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION));
        // The folder's stamp before its listing: a name that comes during the listing brings
        // another look.
        const qint64 listStart = hotFolderClock().now();
        outcome.sFolder = folder;
        outcome.iFolderStamp = foundation::FileOperation::changeStampNs(folder);
        // The file system stamps a change with a coarse clock: a name that comes in the same
        // step as the stamp, after the listing, leaves it as it was. A stamp that recent
        // brings one more look anyway.
        const qint64 wallNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        outcome.bFolderFresh = wallNs - outcome.iFolderStamp < FRESH_STAMP_NS;
        // While a client copy is under way nothing is handed on, said or marked; the graces of
        // the other files still run.
        const bool coping = _isOsxCoping(folder);
        outcome.bCoping = coping;
        // Folders and links are listed too: they are said once and left where they are.
        const std::optional<QStringList> listing =
            foundation::FileOperation::getNameList(folder, foundation::SimpleExceptionHandler::getInstance());
        QStringList names = listing.value_or(QStringList());
        // A mark lasts as long as its entry: a name that went and comes back is a new drop.
        if (listing)
            _forgetRefusedGone(folder, names);
        std::sort(names.begin(), names.end(), hotFolderNameBefore);
        const qint64 now = hotFolderClock().now();
        const auto due = [&outcome](qint64 at) {
            outcome.iNextDue = outcome.iNextDue == 0 ? at : std::min(outcome.iNextDue, at);
        };
        // Only what this look still sees keeps its sighting.
        std::map<QString, Sighting> seen;
        std::vector<Ready> ready;
        bool full = false;
        for (const QString &name : std::as_const(names)) {
            if (i_bStop)
                break;
            const QString path = folder + QLatin1Char('/') + name;
            if (_isRefused(path))
                continue;
            // A file on its way back from a job is written here under a name of the program's
            // own until it is whole: never taken, said or marked (the next start removes what
            // a killed give-back left).
            if (JobInput::isStagingName(name))
                continue;
            const auto ignored = std::find_if(ignoreWords.begin(), ignoreWords.end(),
                                              [&name](const auto &word) {
                                                  return word.second.match(name).hasMatch();
                                              });
            // A hot folder is often shared: only plain files that lie in it are taken. A link
            // would have the program read a file elsewhere that the client chose; it stays,
            // like a folder, a pipe or a socket, and is said once (unless the name is one the
            // operator asked not to hear about, or it went meanwhile).
            if (!foundation::FileOperation::isPlainFile(path)) {
                if (coping || ignored != ignoreWords.end()
                    || !(QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
                    continue;
                hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                              hotFolderText("EJ1_HOT026_NOT_PLAIN", {hotFolderShownName(name)}));
                _refuse(path);
                continue;
            }
            const QFileInfo info(path);
            if (noSpace && !coping) {
                // Said on every scan, not on every look of one.
                outcome.bHeld = true;
                if (!first)
                    continue;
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
            if (ignored != ignoreWords.end()) {
                if (coping)
                    continue;
                hotFolderShow(foundation::MsgIssue::KIND_ADVICE,
                              QStringLiteral("%1 <-- [%2]")
                                  .arg(hotFolderText("EJ1_HOT014_IGNORE", {name}), ignored->first));
                _refuse(path);
                continue;
            }
            // A name a job cannot keep (a control character, a backslash) stays in the folder
            // rather than the job losing the file under it.
            if (!foundation::NameCheck::isSingleComponent(name)) {
                if (coping)
                    continue;
                hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                              hotFolderText("EJ1_HOT025_NAME", {hotFolderShownName(name)}));
                _refuse(path);
                continue;
            }
            if (info.size() == 0)
                continue;
            // A file some client still writes (or holds) is not complete yet; its grace begins
            // once it is let go.
            if (!foundation::FileOperation::isMovable(path)) {
                due(now + SAMPLE_MSEC);
                continue;
            }
            Sighting sighting{info.size(), info.lastModified().toMSecsSinceEpoch(), now};
            // A clock set back starts the grace again rather than stretching it.
            if (const auto before = i_oSeen_m.find(path); before != i_oSeen_m.end()
                && before->second.iSize == sighting.iSize
                && before->second.iModified == sighting.iModified && before->second.iSince <= now)
                sighting.iSince = before->second.iSince;
            if (now - sighting.iSince < GRACE_MSEC) {
                seen.emplace(path, sighting);
                due(sighting.iSince + GRACE_MSEC);
                continue;
            }
            if (coping) {
                seen.emplace(path, sighting);
                due(now + SAMPLE_MSEC);
                continue;
            }
            // Unchanged for a whole grace. Without room in the job list it waits here, unmarked,
            // for a job to leave.
            if (full || !intake->hasRoom(method)) {
                full = true;
                outcome.bHeld = true;
                seen.emplace(path, sighting);
                continue;
            }
            ready.push_back({name, path, sighting});
        }
        // What is ready becomes jobs side by side: each intake's wait for the disk then joins
        // the others', instead of one wait after another.
        outcome.iListMs = std::max<qint64>(0, hotFolderClock().now() - listStart);
        const std::vector<Handed> handed = _handOn(*intake, method, condition, ready);
        for (size_t i = 0; i < ready.size(); ++i) {
            // No room (another intake took the last place meanwhile), or the watch ends.
            if (handed[i] == Handed::HELD) {
                full = true;
                outcome.bHeld = true;
                seen.emplace(ready[i].sPath, ready[i].oSighting);
            }
        }
        i_oSeen_m.swap(seen);
        // Said once for as long as files wait for room, not each time one more could go.
        if (full && !i_bFullShown)
            hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                          hotFolderText("EJ1_HOT024_HOLD", {condition}));
        i_bFullShown = full;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return outcome;
}

std::vector<HotFolderObserver::Handed>
HotFolderObserver::_handOn(HotFolderIntake &intake, int method, const QString &condition,
                           const std::vector<Ready> &ready)
{
    std::vector<Handed> handed(ready.size(), Handed::HELD);
    // Files are taken in name order, and their jobs get keys in that order however the intakes
    // fall; a file goes only while the job list has room.
    IntakeTurn turn(ready.size());
    const auto work = [&](size_t i) {
        const IntakeTurn::Place place(turn, i);
        if (i_bStop || !intake.hasRoom(method))
            return;
        try {
            hotFolderLog(QStringLiteral("Hot Folder [%1]-[%2] : Detected")
                             .arg(condition, ready[i].sName));
            if (intake.takeFile(i_nmPrn, ready[i].sPath, method, condition, false, place.seat()))
                handed[i] = Handed::STARTED;
            else if (intake.hasRoom(method))
                handed[i] = Handed::FAILED;
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
            handed[i] = Handed::FAILED;
        }
        // Said and marked at once, as the file is turned down.
        if (handed[i] == Handed::FAILED) {
            hotFolderShow(foundation::MsgIssue::KIND_WARNING,
                          hotFolderText("EJ1_HOT014_IGNORE", {ready[i].sName}));
            _refuse(ready[i].sPath);
        }
    };
    const size_t intakes = size_t(std::max(1, intake.queryRoomLeft(method)));
    // An intake that asks the operator is answered on the GUI thread, should a look run there.
    foundation::GuiThreadCall::whileServing([&] { i_oIntakes.run(ready.size(), work, intakes); });
    return handed;
}

void HotFolderObserver::_cleanup()
{
    // The watching period ends: its marks and sightings go, the files stay. A file that was not
    // taken is never deleted: it may be one a client still copies in under a passing name, or
    // one that waits for room in the job list.
    {
        std::scoped_lock lock(i_oStateLock);
        i_errPath_l.clear();
    }
    i_oSeen_m.clear();
    i_bFullShown = false;
}

} // namespace kelp::jobstore
