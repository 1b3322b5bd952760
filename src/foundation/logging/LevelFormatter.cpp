/*
 * Builds the console text of a record piece by piece under a lock.
 */
#include "foundation/logging/LevelFormatter.h"

#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/LogRecord.h"

namespace kelp::foundation {

QString LevelFormatter::format(const LogRecord &record)
{
    std::scoped_lock lock(i_oLock);
    QString text;
    try {
        // The prefix is assembled before it is appended, so a failure here leaves the text empty,
        // without a lone bracket.
        text += QLatin1Char('[') + record.getLevel().getLocalizedName() + QStringLiteral("] ");
        text += formatMessage(record);
        text += lineSeparator();
        if (record.getThrown())
            text += ExceptionText::stackTrace(record.getThrown(), lineSeparator());
    } catch (...) {
    }
    return text;
}

} // namespace kelp::foundation
