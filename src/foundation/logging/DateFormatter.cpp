#include "foundation/logging/DateFormatter.h"

#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/lang/TimeCalc.h"

namespace kelp::foundation {

QString DateFormatter::format(const LogRecord &record)
{
    std::scoped_lock lock(i_oLock);
    QString text;
    try {
        text += QLatin1Char('[') + record.getLevel().getLocalizedName() + QStringLiteral("] ");
        // The time of formatting, not of the request: the file shows when the line was written.
        text += TimeCalc::getLogDateString() + QLatin1Char(' ');
        text += formatMessage(record);
        text += lineSeparator();
        if (record.getThrown())
            text += ExceptionText::stackTrace(record.getThrown(), lineSeparator());
    } catch (...) {
    }
    return text;
}

} // namespace kelp::foundation
