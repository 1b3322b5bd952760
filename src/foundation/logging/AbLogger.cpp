/*
 * Turns log settings into handlers and a level on a logger, and gives each area its logger on
 * demand. A slot creates its logger at OFF, claims the configuration under its own lock by moving
 * from UNCONFIGURED to CONFIGURING, runs _initLogger outside that lock and then publishes
 * CONFIGURED, after which calls take no lock. Live slots are listed in a process-wide registry,
 * through which resetForTest sends them back to UNCONFIGURED. Where both locks are needed, the
 * registry's is taken before the slot's.
 */
#include "foundation/logging/AbLogger.h"

#include "foundation/logging/ConsoleLogHandler.h"
#include "foundation/logging/DateFormatter.h"
#include "foundation/logging/FileLogHandler.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfLogProperty.h"
#include "foundation/logging/LevelFormatter.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kelp::foundation {

namespace {

// One formatter of each kind serves every output; each serialises its own format().
std::shared_ptr<LevelFormatter> levelFormatter()
{
    static const auto c_oFormatter = std::make_shared<LevelFormatter>();
    return c_oFormatter;
}

std::shared_ptr<DateFormatter> dateFormatter()
{
    static const auto c_oFormatter = std::make_shared<DateFormatter>();
    return c_oFormatter;
}

// The level texts the log settings files accept, compared exactly.
std::optional<LogLevel> settingsLevel(const QString &text)
{
    // OFF is left out on purpose of the lookup: "OFF" yields nullopt like a misspelling, and
    // _initLogger then tells the two apart.
    static const std::array<LogLevel, 8> c_aAccepted = {
        LogLevel::ALL, LogLevel::CONFIG, LogLevel::FINE, LogLevel::FINER,
        LogLevel::FINEST, LogLevel::INFO, LogLevel::SEVERE, LogLevel::WARNING};
    for (const LogLevel &level : c_aAccepted) {
        if (text == level.getName())
            return level;
    }
    return std::nullopt;
}

// Registry of the living slots. The pointers do not own; a slot adds and removes itself under
// oLock.
struct Slots {
    std::mutex oLock;
    std::vector<AbLogger::AreaSlot *> oSlot_l;
};

Slots &areaSlots()
{
    // Built inside the first slot's constructor, so it is complete before that slot is and, for
    // static slots, is destroyed after them; their destructors can still use it.
    static Slots c_oSlots;
    return c_oSlots;
}

void detachAll(Logger &logger)
{
    for (const std::shared_ptr<LogHandler> &handler : logger.getHandlers())
        logger.removeHandler(handler);
}

void closeAll(Logger &logger)
{
    for (const std::shared_ptr<LogHandler> &handler : logger.getHandlers()) {
        handler->close();
        logger.removeHandler(handler);
    }
}

} // namespace

void AbLogger::_initLogger(Logger &logger, const IfLogProperty &settings, const QString &path)
{
    try {
        // Outputs are detached, not closed: another logger may still hold them. Clearing the
        // root too means every record is written by its own logger's outputs only.
        for (Logger *current = &logger; current; current = current->getParent())
            detachAll(*current);
        if (settings.isConsoleOutput()) {
            auto console = std::make_shared<ConsoleLogHandler>();
            console->setFormatter(levelFormatter());
            logger.addHandler(console);
        }
        // If creating the file output throws, setLevel below is skipped: an area logger then stays
        // at OFF although its console output is already attached.
        if (settings.isFileOutput()) {
            auto file = std::make_shared<FileLogHandler>(path, settings.getFileSize(),
                                                         settings.getFileCount(), true);
            file->setFormatter(dateFormatter());
            logger.addHandler(file);
        }
        // "FINE" sets FINE; "fine" fails the exact comparison, so the log goes OFF with a console
        // warning; "OFF" goes OFF silently.
        const QString levelText = settings.getLevel();
        if (const std::optional<LogLevel> level = settingsLevel(levelText)) {
            logger.setLevel(*level);
        } else {
            logger.setLevel(LogLevel::OFF);
            // A misspelt level would otherwise silence a log without a trace.
            if (levelText != LogLevel::OFF.getName()) {
                // A temporary handler is published to directly, because the logger itself is
                // already OFF and would drop the record.
                ConsoleLogHandler console;
                console.setFormatter(levelFormatter());
                console.publish(LogRecord(
                    LogLevel::WARNING,
                    QStringLiteral("Log level \"%1\" of %2 is not recognised; the log is switched off")
                        .arg(levelText, logger.getName())));
            }
        }
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

void AbLogger::resetForTest()
{
    {
        Slots &all = areaSlots();
        std::scoped_lock lock(all.oLock);
        for (AreaSlot *slot : all.oSlot_l)
            slot->_reset();
    }
    Logger::restoreRootDefaultsForTest();
}

AbLogger::AreaSlot::AreaSlot(const QString &name, IfLogPropertySource::Area area)
    : i_sName(name), i_eArea(area)
{
    Slots &all = areaSlots();
    std::scoped_lock lock(all.oLock);
    all.oSlot_l.push_back(this);
}

// Waits for the registry lock, so a slot cannot disappear while resetForTest is walking the list.
AbLogger::AreaSlot::~AreaSlot()
{
    Slots &all = areaSlots();
    std::scoped_lock lock(all.oLock);
    std::erase(all.oSlot_l, this);
}

Logger *AbLogger::AreaSlot::getLogger()
{
    // The acquire load pairs with the release store of CONFIGURED below: whoever sees that state
    // also sees the pointer and the finished set-up.
    if (i_iState.load(std::memory_order_acquire) == CONFIGURED)
        return i_pLogger.load(std::memory_order_acquire);
    std::shared_ptr<Logger> logger;
    {
        std::scoped_lock lock(i_oLock);
        if (!i_oLggr) {
            i_oLggr = Logger::getLogger(i_sName);
            i_oLggr->setLevel(LogLevel::OFF);
            i_pLogger.store(i_oLggr.get(), std::memory_order_release);
        }
        // Covers a configuration running or finished on another thread as well as a missing
        // environment. In the last case the state stays UNCONFIGURED, so a later call tries again.
        if (i_iState.load(std::memory_order_relaxed) != UNCONFIGURED || !IfAppEnv::get())
            return i_oLggr.get();
        i_iState.store(CONFIGURING, std::memory_order_relaxed);
        logger = i_oLggr;
    }
    // Runs without i_oLock, which is not recursive: a report from inside the configuration that
    // asks for this same logger finds CONFIGURING and returns at once.
    try {
        const IfLogProperty &settings = IfLogPropertySource::getInstance().getLogProperty(i_eArea);
        AbLogger::_initLogger(*logger, settings, settings.getLogfilePath());
    } catch (...) {
        // The logger keeps the state reached, at least the level OFF.
    }
    // Stored after a failure too, so a broken configuration is not attempted again on every log
    // call.
    i_iState.store(CONFIGURED, std::memory_order_release);
    return logger.get();
}

// Keeps the Logger object and closes just its outputs, so pointers handed out earlier by getLogger
// stay valid.
void AbLogger::AreaSlot::_reset()
{
    std::scoped_lock lock(i_oLock);
    if (i_oLggr) {
        closeAll(*i_oLggr);
        i_oLggr->setLevel(LogLevel::OFF);
    }
    i_iState.store(UNCONFIGURED, std::memory_order_release);
}

} // namespace kelp::foundation
