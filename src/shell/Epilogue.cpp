/*
 * Ends the running process through one of two sequences built from individually guarded steps.
 * Both exit and abort pass a hot-folder check and a one-time flag, then _request decides which
 * thread runs the sequence. Work is refused and stopped first, the native libraries are released
 * after that, and the process end comes last. The installed hooks are shared between threads, so
 * each is copied out under the lock and used after the lock is released.
 */
#include "shell/Epilogue.h"

#include "shell/MainWindowHolder.h"
#include "shell/Prologue.h"
#include "shell/ServiceControler.h"

#include "engine/JobControler.h"
#include "foundation/AbHotControler.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/monitors/CpuStatControler.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/LoggerUtil.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeLibraryOrder.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"
#include "foundation/files/ZipUtil.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropSvcSiroccoRip.h"
#include "settings/XmlEnv.h"

#include <QtCore/QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace kelp::shell {

namespace {

using foundation::MsgIssue;
using foundation::MsgLocalizer;

QString epilogueProductText(const char *key)
{
    return MsgLocalizer::getFormatString(
        QString::fromLatin1(key), {foundation::IfProductInfo::getInstance().getProductName()});
}

// Each step of a sequence runs on its own: a failure is handed to the handler and the
// sequence goes on, so the process always reaches its end.
template <typename Step> void epilogueGuarded(Step step)
{
    try {
        step();
    } catch (...) {
        // The handler may throw as well; the inner catch swallows that, so no exception leaves a
        // step and skips those after it.
        try {
            foundation::SimpleExceptionHandler::handleCurrent();
        } catch (...) {
        }
    }
}

// quick_exit runs no static destructors, which other threads may still be using, so it is safe
// from the shut-down thread; the log outputs are closed first so their lock files go.
void epilogueEndProcess(int status)
{
    foundation::LoggerUtil::closeAllLoggers();
    // Flushed by hand because quick_exit is not guaranteed to write out buffered C streams.
    std::fflush(nullptr);
    std::quick_exit(status);
}

} // namespace

Epilogue &Epilogue::getInstance()
{
    static Epilogue c_snglThis;
    return c_snglThis;
}

Epilogue::Epilogue() : i_fnEnder(&epilogueEndProcess) {}

void Epilogue::setEnder(Ender ender)
{
    std::scoped_lock guard(i_oLock);
    // An empty function falls back to the default end, so i_fnEnder is callable at all times and
    // endProcess needs no check.
    i_fnEnder = ender ? std::move(ender) : Ender(&epilogueEndProcess);
}

void Epilogue::setLibraryOrder(foundation::NativeLibraryOrder *order)
{
    std::scoped_lock guard(i_oLock);
    i_pLibraries = order;
}

void Epilogue::setWindowDisabler(std::function<void()> disabler)
{
    std::scoped_lock guard(i_oLock);
    i_fnDisableWindows = std::move(disabler);
}

void Epilogue::resetForTest()
{
    // Clears only the accepted flag and the finalizing mark; an installed ender, library order or
    // window disabler stays in place.
    i_bAccepted.store(false);
    // A sequence run marked the program as ending: jobs, spools and hot folders refuse work.
    foundation::AppStat::getInstance().setFinalizing(false);
}

QList<Epilogue::Archive> Epilogue::queryArchives()
{
    QList<Archive> archives;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // Without an environment there are no paths to build, so the list is empty and callers have
    // nothing to pack.
    if (!env)
        return archives;
    // File names are appended directly, so this form of the folder must bring its own trailing
    // separator. The log archive, for instance, becomes the prefix followed by LOGs.lmare.
    const QString prefix = env->queryBackupDir_();
    const QString extension = QLatin1Char('.') + QLatin1String(BACKUP_EXTENSION);
    archives.append({prefix + QStringLiteral("ENVs") + extension, env->queryEnvDir()});
    archives.append({prefix + QStringLiteral("ADJUSTs") + extension, env->queryAdjustRootDir()});
    archives.append({prefix + QStringLiteral("ProfileDB") + extension,
                     env->queryProfileDir_() + QStringLiteral("Profile.mdb")});
    archives.append({prefix + QStringLiteral("LOGs") + extension, env->queryAppLogDir()});
    // The printers' folder belongs to this edition's package.
    if (foundation::AppStat::getInstance().getPackage() == 1)
        archives.append({prefix + QStringLiteral("PRINTERs") + extension,
                         env->queryPrinterRootDir()});
    return archives;
}

bool Epilogue::_isTerminable()
{
    // A hot folder in the middle of a change blocks both kinds of ending. The operator is told in
    // the main window, or the log gets a warning when no window exists.
    if (!foundation::AppStat::getInstance().isHotFolderChanging())
        return true;
    const QString text = epilogueProductText("AJ1_APP009_CANT_EXIT_HOT");
    if (MainWindowHolder::getInstance().exists())
        MainWindowHolder::getInstance().showAdvice(text);
    else
        foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING, text);
    return false;
}

bool Epilogue::_accept()
{
    bool expected = false;
    // When two threads ask at once, the exchange succeeds for exactly one. The strong form is
    // needed because a spurious failure would drop the only request.
    return i_bAccepted.compare_exchange_strong(expected, true);
}

void Epilogue::exit(bool orderly)
{
    // The order matters: a request refused for a hot folder must not use up the single acceptance,
    // so that a later one can still succeed.
    if (!_isTerminable() || !_accept())
        return;
    // exit(true) with memory left runs the orderly sequence; exit(true) after memory ran out runs
    // the abort sequence and ends with status 1.
    _request(!orderly || foundation::AppStat::getInstance().isOutOfMemory());
}

void Epilogue::abort()
{
    if (!_isTerminable() || !_accept())
        return;
    _request(true);
}

void Epilogue::_request(bool abnormal)
{
    if (!MainWindowHolder::getInstance().exists()) {
        _run(abnormal);
        return;
    }
    // The requester (often the GUI thread) returns at once and the event loop keeps painting.
    // The shut-down thread is owned like every background thread; without one the sequence runs
    // here rather than not at all.
    _disableWindows();
    // The flag is captured by value because the requester may have returned before the thread
    // reads it. The stop token is ignored, so a stop request does not cut the sequence short.
    if (!foundation::ThreadOwner::getInstance().start(
            [this, abnormal](std::stop_token) { _run(abnormal); }))
        _run(abnormal);
}

void Epilogue::_run(bool abnormal)
{
    if (abnormal)
        _abort();
    else
        _exit();
}

void Epilogue::_disableWindows()
{
    std::function<void()> disabler;
    {
        std::scoped_lock guard(i_oLock);
        // Copied so the call happens outside the lock; the mutex is not recursive, and a disabler
        // that called one of the setters would otherwise deadlock.
        disabler = i_fnDisableWindows;
    }
    if (disabler)
        epilogueGuarded(disabler);
}

void Epilogue::_stopRunning(bool cancelJobs)
{
    // Set before anything is stopped, so that new work is already refused while the steps below
    // wind down what is running.
    epilogueGuarded([] { foundation::AppStat::getInstance().setFinalizing(true); });
    epilogueGuarded([] {
        // Existence is asked first, so getInstance is not called during the shutdown for a
        // controller that was never made. The printer status controllers below follow the same
        // rule.
        if (foundation::CpuStatControler::isExistInstance())
            foundation::CpuStatControler::getInstance().stopPeriodicalUpdate();
    });
    epilogueGuarded([] {
        if (settings::PrnStatControlers::isExistInstance())
            settings::PrnStatControlers::getInstance().stopPeriodicalUpdate();
    });
    // Only the orderly exit asks for this; the abort sequence leaves the jobs uncancelled.
    if (cancelJobs)
        epilogueGuarded([] { engine::JobControler::getInstance().cancelAllJobs(); });
}

void Epilogue::_stopHotFolders()
{
    epilogueGuarded([] {
        foundation::AbHotControler *hot = Prologue::queryHotControler();
        if (!hot)
            return;
        QObject *guidance = MainWindowHolder::getInstance().getGuidance();
        // The message appears only if folders were being monitored and there is a pane to show it,
        // while the stop below is requested either way.
        if (guidance && hot->isMonitoring())
            MsgIssue::quietInfo(guidance, MsgLocalizer::getString(QStringLiteral("IJ0_HOT003_STOP")));
        hot->stopAllFolder();
    });
}

void Epilogue::_exit()
{
    // Jobs and hot folders are stopped before the backup, so the files are packed after those
    // requests. The libraries are released last, once no later step of the sequence could still
    // need them.
    _stopRunning(true);
    _stopHotFolders();
    epilogueGuarded([this] { _startSirocco(); });
    epilogueGuarded([this] { _backupFiles(); });
    epilogueGuarded([this] { _dllFinalize(); });
    _end(0, true);
}

void Epilogue::_abort()
{
    // Compared with the orderly exit, this leaves out the job cancelling, the service start and
    // the backup, and it ends with status 1.
    _stopRunning(false);
    _stopHotFolders();
    epilogueGuarded([this] { _dllFinalize(); });
    _end(1, false);
}

void Epilogue::_startSirocco()
{
    if (!foundation::AppStat::getInstance().isSiroccoExist())
        return;
    ServiceControler &services = ServiceControler::getInstance();
    settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
    const QString display = services.getServiceDisplayName(rip);
    QObject *guidance = MainWindowHolder::getInstance().getGuidance();
    if (guidance)
        MsgIssue::quietInfo(guidance, MsgLocalizer::getFormatString(
                                          QStringLiteral("IJ1_SVC002_START_SERVICE"), {display}));
    // A failed start is only reported, in the guidance pane or else in the log; the exit continues
    // with the backup.
    if (services.startService(rip))
        return;
    const QString text =
        MsgLocalizer::getFormatString(QStringLiteral("EJ1_SVC003_START_SERVICE"), {display});
    if (guidance)
        MsgIssue::error(guidance, text);
    else
        foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING, text);
}

void Epilogue::_backupFiles()
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        return;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const QString folder = env->queryBackupDir();
    if (!QFileInfo(folder).isDir()) {
        // false also when another process made it meanwhile: whether it is there is what counts.
        (void)foundation::FileOperation::makeDirs(folder, handler);
        // Without a folder nothing can be written, so a single warning names the folder instead of
        // one for each archive.
        if (!QFileInfo(folder).isDir()) {
            _warnNotBackedUp(folder);
            return;
        }
    }
    foundation::AppLogger::getLogger()->log(
        foundation::LogLevel::INFO, MsgLocalizer::getString(QStringLiteral("IJ0_BAK000_BACKKING")));
    // The environment document is copied under its own file name, next to the archives and not
    // inside one.
    const QString copy = env->queryBackupDir_() + settings::XmlEnv::getFileName();
    // Stays false when copyFile throws, since the guard swallows the exception; the one check
    // below covers both a false result and a throw.
    bool copied = false;
    epilogueGuarded(
        [&] { copied = foundation::FileOperation::copyFile(env->getXmlPath(), copy); });
    if (!copied)
        _warnNotBackedUp(copy);
    const QString root = env->getRootDirectory();
    for (const Archive &archive : queryArchives()) {
        // Each archive stands alone: one that fails does not keep the next from being written.
        // The handler may answer "go on" to a failed step, so the archive itself is looked at.
        bool written = false;
        // The same pattern as the copy above: written turns true only if makeArchive reports
        // success and the file is then found. The count is required by the call but not used here.
        epilogueGuarded([&] {
            foundation::LONG count;
            written = foundation::ZipUtil::makeArchive(archive.sName, archive.sSource, root,
                                                       count, handler) &&
                      QFileInfo(archive.sName).isFile();
        });
        if (!written)
            _warnNotBackedUp(archive.sName);
    }
}

void Epilogue::_warnNotBackedUp(const QString &path)
{
    foundation::AppLogger::getLogger()->log(
        foundation::LogLevel::WARNING,
        MsgLocalizer::getFormatString(QStringLiteral("EJ1_BAK015_SETTINGS_BACKUP"), {path}));
}

void Epilogue::_dllFinalize()
{
    // An order installed through setLibraryOrder takes precedence; otherwise the shared instance
    // does the cleaning. The lock covers only the pointer read, not the release itself.
    foundation::NativeLibraryOrder *order = nullptr;
    {
        std::scoped_lock guard(i_oLock);
        order = i_pLibraries;
    }
    (order ? *order : foundation::NativeLibraryOrder::getInstance()).cleaningAll();
}

void Epilogue::endProcess(int status)
{
    // Running a copy outside the lock lets an ender that returns, as a test's may, call setEnder
    // without deadlocking.
    Ender ender;
    {
        std::scoped_lock guard(i_oLock);
        ender = i_fnEnder;
    }
    ender(status);
}

void Epilogue::_end(int status, bool orderly)
{
    // Logged before endProcess because the default ender closes the loggers. The guard keeps a
    // failed log call from preventing the end.
    epilogueGuarded([orderly] {
        foundation::AppLogger::getLogger()->log(
            orderly ? foundation::LogLevel::INFO : foundation::LogLevel::WARNING,
            epilogueProductText("IJ1_APP000_EXIT"));
    });
    endProcess(status);
}

} // namespace kelp::shell
