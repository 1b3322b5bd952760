/*
 * Hands out loggers from a process-wide registry and passes their records to the outputs. The
 * registry owns the root but holds named loggers weakly, so these live only as long as somebody
 * else holds them. A record is tested against the level in force at the logger it was given to; it
 * then climbs the parent chain and reaches the outputs of each ancestor without a test of that
 * ancestor's level. Outputs are called from a copy of the list, with no logger lock held by this
 * code.
 */
#include "foundation/logging/Logger.h"

#include "foundation/logging/ConsoleLogHandler.h"
#include "foundation/logging/LevelFormatter.h"
#include "foundation/logging/LogRecord.h"

#include <algorithm>
#include <map>

namespace kelp::foundation {

namespace {

// Java's LogManager holds loggers weakly too: a per-job logger goes away with its job folder.
struct Registry {
    // Guards both members below. When a logger's own lock is needed as well, this one is taken
    // first, as in getRootLogger().
    std::mutex oLock;
    std::shared_ptr<Logger> oRoot;
    std::map<QString, std::weak_ptr<Logger>> oLogger_m;
};

// Builds a new output on each call, since restoreRootDefaultsForTest() closes the ones it removes.
std::shared_ptr<LogHandler> makeDefaultConsole()
{
    auto console = std::make_shared<ConsoleLogHandler>();
    console->setFormatter(std::make_shared<LevelFormatter>());
    return console;
}

Registry &registry()
{
    static Registry c_oRegistry;
    return c_oRegistry;
}

} // namespace

Logger::Logger(const QString &name, Logger *parent) : i_sName(name), i_pParent(parent)
{
}

Logger::~Logger() = default;

std::shared_ptr<Logger> Logger::getRootLogger()
{
    Registry &reg = registry();
    // Creation and setup share one lock, so no other thread can obtain the root before it has its
    // level and console.
    std::scoped_lock lock(reg.oLock);
    if (!reg.oRoot) {
        // The constructor is private, so std::make_shared could not call it.
        reg.oRoot = std::shared_ptr<Logger>(new Logger(QString(), nullptr));
        reg.oRoot->setLevel(LogLevel::INFO);
        reg.oRoot->addHandler(makeDefaultConsole());
    }
    return reg.oRoot;
}

std::shared_ptr<Logger> Logger::getLogger(const QString &name)
{
    // Must come before the lock below: getRootLogger() takes the same non-recursive mutex and
    // would deadlock under it.
    const std::shared_ptr<Logger> root = getRootLogger();
    if (name.isEmpty())
        return root;
    Registry &reg = registry();
    std::scoped_lock lock(reg.oLock);
    auto found = reg.oLogger_m.find(name);
    if (found != reg.oLogger_m.end()) {
        // lock() checks and takes ownership in one step. An expired entry yields null and falls
        // through to be replaced by a new logger.
        if (std::shared_ptr<Logger> logger = found->second.lock())
            return logger;
    }
    // Forget the loggers nobody holds any more before the map grows.
    std::erase_if(reg.oLogger_m, [](const auto &entry) { return entry.second.expired(); });
    // The raw parent pointer stays valid because the registry owns the root and never replaces it.
    auto logger = std::shared_ptr<Logger>(new Logger(name, root.get()));
    reg.oLogger_m[name] = logger;
    return logger;
}

std::vector<std::shared_ptr<Logger>> Logger::getAllLoggers()
{
    // Fetched before the registry lock for the same reason as in getLogger(). The strong
    // references in the result keep the loggers alive after the lock is released.
    std::vector<std::shared_ptr<Logger>> all{getRootLogger()};
    Registry &reg = registry();
    std::scoped_lock lock(reg.oLock);
    for (const auto &entry : reg.oLogger_m) {
        if (std::shared_ptr<Logger> logger = entry.second.lock())
            all.push_back(std::move(logger));
    }
    return all;
}

void Logger::restoreRootDefaultsForTest()
{
    const std::shared_ptr<Logger> root = getRootLogger();
    // getHandlers() returns a copy, so removing entries from the logger does not disturb this
    // loop.
    for (const std::shared_ptr<LogHandler> &handler : root->getHandlers()) {
        handler->close();
        root->removeHandler(handler);
    }
    root->setLevel(LogLevel::INFO);
    root->addHandler(makeDefaultConsole());
}

void Logger::setLevel(std::optional<LogLevel> level)
{
    std::scoped_lock lock(i_oLock);
    i_oLevel = level;
}

std::optional<LogLevel> Logger::getLevel() const
{
    std::scoped_lock lock(i_oLock);
    return i_oLevel;
}

bool Logger::isLoggable(const LogLevel &level) const
{
    // The root always has a level, so the walk ends there at the latest.
    LogLevel effective = LogLevel::INFO;
    // The nearest level wins. A named logger without one under an INFO root (800) drops FINE (500)
    // and passes WARNING (900).
    for (const Logger *logger = this; logger; logger = logger->i_pParent) {
        if (const std::optional<LogLevel> own = logger->getLevel()) {
            effective = *own;
            break;
        }
    }
    return level.intValue() >= effective.intValue()
        && effective.intValue() != LogLevel::OFF.intValue();
}

void Logger::addHandler(std::shared_ptr<LogHandler> handler)
{
    // Null is dropped here, so log() can call publish() without a check.
    if (!handler)
        return;
    std::scoped_lock lock(i_oLock);
    // Duplicates are kept: an output added twice gets each record twice and needs two
    // removeHandler() calls.
    i_oHandler_l.push_back(std::move(handler));
}

void Logger::removeHandler(const std::shared_ptr<LogHandler> &handler)
{
    std::shared_ptr<LogHandler> removed;
    {
        std::scoped_lock lock(i_oLock);
        auto found = std::find(i_oHandler_l.begin(), i_oHandler_l.end(), handler);
        if (found == i_oHandler_l.end())
            return;
        removed = std::move(*found);
        i_oHandler_l.erase(found);
    }
    // A detached output that nobody else holds closes here, outside the logger's lock.
}

std::vector<std::shared_ptr<LogHandler>> Logger::getHandlers() const
{
    std::scoped_lock lock(i_oLock);
    return i_oHandler_l;
}

void Logger::log(const LogRecord &record)
{
    if (!isLoggable(record.getLevel()))
        return;
    // The caller's record is const, so the name is set on a copy. Outputs of ancestors also see
    // the name of this logger, not their own.
    LogRecord named(record);
    named.setLoggerName(i_sName);
    for (const Logger *logger = this; logger; logger = logger->i_pParent) {
        for (const std::shared_ptr<LogHandler> &handler : logger->getHandlers())
            handler->publish(named);
    }
}

void Logger::log(const LogLevel &level, const QString &message)
{
    // Testing first avoids building a record for a dropped message; the overload called next tests
    // again.
    if (isLoggable(level))
        log(LogRecord(level, message));
}

void Logger::log(const LogLevel &level, const QString &message, const QVariantList &parameters)
{
    if (!isLoggable(level))
        return;
    LogRecord record(level, message);
    record.setParameters(parameters);
    log(record);
}

void Logger::log(const LogLevel &level, const QString &message, std::exception_ptr thrown)
{
    if (!isLoggable(level))
        return;
    LogRecord record(level, message);
    record.setThrown(thrown);
    log(record);
}

} // namespace kelp::foundation
