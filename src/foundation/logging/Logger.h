// A named logger of the java.util.logging model: a level (or none, then the parent's), outputs,
// and the root logger above every named one. Loggers with the same name are one object while
// anybody holds it. Used from every thread; the outputs serialise their own writing.
#pragma once

#include "foundation/logging/LogLevel.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::foundation {

class LogHandler;
class LogRecord;

class Logger {
public:
    // The logger of this name, created on first request below the root logger. Names are not
    // split into a hierarchy: the loggers of this program (class names, log file paths) never
    // name one another's ancestors.
    static std::shared_ptr<Logger> getLogger(const QString &name);
    // The root: level INFO and, until a logger is configured, one console output.
    static std::shared_ptr<Logger> getRootLogger();
    // Every logger that currently exists, the root included.
    static std::vector<std::shared_ptr<Logger>> getAllLoggers();

    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    const QString &getName() const { return i_sName; }
    // nullptr for the root.
    Logger *getParent() const { return i_pParent; }

    // nullopt: take the parent's level.
    void setLevel(std::optional<LogLevel> level);
    std::optional<LogLevel> getLevel() const;
    bool isLoggable(const LogLevel &level) const;

    void addHandler(std::shared_ptr<LogHandler> handler);
    void removeHandler(const std::shared_ptr<LogHandler> &handler);
    std::vector<std::shared_ptr<LogHandler>> getHandlers() const;

    // Passes the record to this logger's outputs and those of its ancestors when its level is
    // loggable here.
    void log(const LogRecord &record);
    void log(const LogLevel &level, const QString &message);
    // parameters fill the {n} slots of message when an output formats it.
    void log(const LogLevel &level, const QString &message, const QVariantList &parameters);
    // The output appends the exception's stack trace.
    void log(const LogLevel &level, const QString &message, std::exception_ptr thrown);

    // Tests share one process: gives the root its first-start output again.
    static void restoreRootDefaultsForTest();

private:
    Logger(const QString &name, Logger *parent);

    const QString i_sName;
    Logger *const i_pParent;
    mutable std::mutex i_oLock;
    std::optional<LogLevel> i_oLevel;
    std::vector<std::shared_ptr<LogHandler>> i_oHandler_l;
};

} // namespace kelp::foundation
