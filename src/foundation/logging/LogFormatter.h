// Base of the formatters that turn a log record into text (java.util.logging.Formatter).
// Shared between outputs, so subclasses serialise format(); any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class LogHandler;
class LogRecord;

class LogFormatter {
public:
    // Java's line.separator is CR LF on the original platform; on this one the logs use LF.
    static QString lineSeparator() { return QStringLiteral("\n"); }

    virtual ~LogFormatter() = default;

    virtual QString format(const LogRecord &record) = 0;
    // Texts written before the first and after the last record of an output.
    virtual QString getHead(const LogHandler *handler) { return {}; }
    virtual QString getTail(const LogHandler *handler) { return {}; }

    // The record's message with its parameters put into the {n} slots. Like Java, the pattern is
    // formatted only when there are parameters and a '{' followed by a digit; a pattern that fails
    // to format is returned as it is.
    QString formatMessage(const LogRecord &record) const;
};

} // namespace kelp::foundation
