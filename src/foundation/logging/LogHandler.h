// Base of the log outputs (java.util.logging.Handler): level, filter, formatter and error
// reporting. Loggers call publish from any thread; each output serialises its own writing.
#pragma once

#include "foundation/logging/LogLevel.h"

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {

class LogFormatter;
class LogRecord;

class LogHandler {
public:
    // java.util.logging.ErrorManager's codes.
    enum ErrorCode {
        GENERIC_FAILURE = 0,
        WRITE_FAILURE = 1,
        FLUSH_FAILURE = 2,
        CLOSE_FAILURE = 3,
        OPEN_FAILURE = 4,
        FORMAT_FAILURE = 5,
    };
    using ErrorManager =
        std::function<void(const QString &message, std::exception_ptr exception, int code)>;
    using Filter = std::function<bool(const LogRecord &record)>;

    virtual ~LogHandler();

    virtual void publish(const LogRecord &record) = 0;
    virtual void flush() = 0;
    virtual void close() = 0;

    void setFormatter(std::shared_ptr<LogFormatter> formatter);
    std::shared_ptr<LogFormatter> getFormatter() const;
    void setLevel(const LogLevel &level);
    LogLevel getLevel() const;
    void setFilter(Filter filter);
    // An empty manager restores the default, which like Java's prints the first error only.
    void setErrorManager(ErrorManager manager);

    // The record's level reaches the output's level and the filter accepts it.
    virtual bool isLoggable(const LogRecord &record) const;

protected:
    LogHandler() = default;

    void reportError(const QString &message, std::exception_ptr exception, int code);
    // The record as the formatter writes it; nullopt after a format failure was reported.
    std::optional<QString> _formatRecord(const LogRecord &record,
                                         const std::shared_ptr<LogFormatter> &formatter);

private:
    mutable std::mutex i_oLock;
    std::shared_ptr<LogFormatter> i_oFormatter;
    LogLevel i_oLevel = LogLevel::ALL;
    Filter i_oFilter;
    ErrorManager i_oErrorManager;
    bool i_bErrorReported = false;
};

} // namespace kelp::foundation
