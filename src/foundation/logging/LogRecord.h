// One log request as it travels from a Logger to its outputs (java.util.logging.LogRecord):
// level, message pattern, the parameters for its {n} slots and an attached exception. A value
// type; any thread.
#pragma once

#include "foundation/logging/LogLevel.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <exception>

namespace kelp::foundation {

class LogRecord {
public:
    LogRecord(const LogLevel &level, const QString &message)
        : i_oLevel(level), i_sMessage(message) {}

    const LogLevel &getLevel() const { return i_oLevel; }
    const QString &getMessage() const { return i_sMessage; }
    const QVariantList &getParameters() const { return i_oParameter_l; }
    void setParameters(const QVariantList &parameters) { i_oParameter_l = parameters; }
    std::exception_ptr getThrown() const { return i_oThrown; }
    void setThrown(std::exception_ptr thrown) { i_oThrown = thrown; }
    const QString &getLoggerName() const { return i_sLoggerName; }
    void setLoggerName(const QString &name) { i_sLoggerName = name; }

private:
    LogLevel i_oLevel;
    QString i_sMessage;
    QVariantList i_oParameter_l;
    std::exception_ptr i_oThrown;
    QString i_sLoggerName;
};

} // namespace kelp::foundation
