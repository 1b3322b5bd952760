/*
 * Keeps the settings that the log outputs share and guards them with one mutex. The filter and the
 * error manager are copied under the lock and called after its release, so either may call back
 * into this handler without a deadlock. A failure to format a record passes through reportError,
 * which hands it to the installed manager or else prints to stderr.
 */
#include "foundation/logging/LogHandler.h"

#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/LogFormatter.h"
#include "foundation/logging/LogRecord.h"

#include <cstdio>
#include <stdexcept>

namespace kelp::foundation {

LogHandler::~LogHandler() = default;

void LogHandler::setFormatter(std::shared_ptr<LogFormatter> formatter)
{
    std::scoped_lock lock(i_oLock);
    i_oFormatter = std::move(formatter);
}

std::shared_ptr<LogFormatter> LogHandler::getFormatter() const
{
    std::scoped_lock lock(i_oLock);
    // The returned copy shares ownership, so the formatter stays alive for the caller even if
    // another thread replaces it.
    return i_oFormatter;
}

void LogHandler::setLevel(const LogLevel &level)
{
    std::scoped_lock lock(i_oLock);
    i_oLevel = level;
}

LogLevel LogHandler::getLevel() const
{
    std::scoped_lock lock(i_oLock);
    return i_oLevel;
}

void LogHandler::setFilter(Filter filter)
{
    std::scoped_lock lock(i_oLock);
    i_oFilter = std::move(filter);
}

void LogHandler::setErrorManager(ErrorManager manager)
{
    std::scoped_lock lock(i_oLock);
    i_oErrorManager = std::move(manager);
}

bool LogHandler::isLoggable(const LogRecord &record) const
{
    Filter filter;
    {
        std::scoped_lock lock(i_oLock);
        // OFF needs its own test: a record that itself has level OFF equals the threshold and
        // would pass the first comparison.
        if (record.getLevel().intValue() < i_oLevel.intValue()
            || i_oLevel.intValue() == LogLevel::OFF.intValue())
            return false;
        filter = i_oFilter;
    }
    return !filter || filter(record);
}

void LogHandler::reportError(const QString &message, std::exception_ptr exception, int code)
{
    ErrorManager manager;
    {
        std::scoped_lock lock(i_oLock);
        manager = i_oErrorManager;
        // The flag is touched only while no manager is installed and is never cleared. Once the
        // default has printed, installing a manager and removing it again does not allow a second
        // print.
        if (!manager) {
            // java.util.logging.ErrorManager reports once per output, so a broken log file does
            // not flood the console.
            if (i_bErrorReported)
                return;
            i_bErrorReported = true;
        }
    }
    if (manager) {
        manager(message, exception, code);
        return;
    }
    QString text = QStringLiteral("ErrorManager: ") + QString::number(code);
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    text += LogFormatter::lineSeparator();
    if (exception)
        text += ExceptionText::stackTrace(exception, LogFormatter::lineSeparator());
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace kelp::foundation

namespace kelp::foundation {

std::optional<QString> LogHandler::_formatRecord(const LogRecord &record,
                                                 const std::shared_ptr<LogFormatter> &formatter)
{
    try {
        // A missing formatter is thrown so that it takes the same path as a failing one: a
        // FORMAT_FAILURE report, then nullopt.
        if (!formatter)
            throw std::logic_error("no formatter");
        return formatter->format(record);
    } catch (...) {
        reportError(QString(), std::current_exception(), FORMAT_FAILURE);
        return std::nullopt;
    }
}

} // namespace kelp::foundation
