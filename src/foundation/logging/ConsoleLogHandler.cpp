/*
 * Writes formatted log records to standard error through an spdlog sink. A record is filtered by
 * level and formatted first, then written under the lock, with the formatter's head ahead of the
 * first one.
 */
#include "foundation/logging/ConsoleLogHandler.h"

#include "foundation/logging/LogFormatter.h"
#include "foundation/logging/LogRecord.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace kelp::foundation {

// The formatter has already built the whole line, separator included, so the sink writes the
// text as it is.
struct ConsoleLogHandler::Sink {
    spdlog::sinks::stderr_sink_mt oSink;

    Sink()
    {
        // The empty end-of-line string matters: spdlog would otherwise append its own line break
        // after the one already in the text.
        oSink.set_formatter(std::make_unique<spdlog::pattern_formatter>(
            "%v", spdlog::pattern_time_type::local, std::string()));
    }

    void write(const QString &text)
    {
        if (text.isEmpty())
            return;
        // The log message only views these bytes, so the array must outlive the call below.
        const QByteArray bytes = text.toUtf8();
        oSink.log(spdlog::details::log_msg(spdlog::string_view_t(), spdlog::level::info,
                                           spdlog::string_view_t(bytes.constData(),
                                                                 static_cast<size_t>(bytes.size()))));
    }
};

ConsoleLogHandler::ConsoleLogHandler() : i_oSink(std::make_unique<Sink>())
{
    setLevel(LogLevel::INFO);
}

ConsoleLogHandler::~ConsoleLogHandler() = default;

void ConsoleLogHandler::publish(const LogRecord &record)
{
    if (!isLoggable(record))
        return;
    // Held in a local so that the record and the head come from the same formatter.
    const std::shared_ptr<LogFormatter> formatter = getFormatter();
    const std::optional<QString> formatted = _formatRecord(record, formatter);
    if (!formatted)
        return;
    const QString &text = *formatted;
    try {
        std::scoped_lock lock(i_oLock);
        if (!i_bHeadWritten) {
            i_oSink->write(formatter->getHead(this));
            // Set after the write, so a head that failed with an exception is tried again with the
            // next record.
            i_bHeadWritten = true;
        }
        i_oSink->write(text);
        i_oSink->oSink.flush();
    } catch (...) {
        // The lock is already released here, as it belongs to the try block.
        reportError(QString(), std::current_exception(), WRITE_FAILURE);
    }
}

void ConsoleLogHandler::flush()
{
    std::scoped_lock lock(i_oLock);
    try {
        i_oSink->oSink.flush();
    } catch (...) {
    }
}

void ConsoleLogHandler::close()
{
    flush();
}

} // namespace kelp::foundation
