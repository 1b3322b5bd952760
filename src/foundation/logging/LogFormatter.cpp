/*
 * Fills a record's parameters into its message, but only when the text looks like a pattern.
 */
#include "foundation/logging/LogFormatter.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogRecord.h"

namespace kelp::foundation {

QString LogFormatter::formatMessage(const LogRecord &record) const
{
    const QString &pattern = record.getMessage();
    if (record.getParameters().isEmpty())
        return pattern;
    try {
        // Tests every '{', not just the first: "{x} {0}" passes over "{x" and formats at "{0". A
        // '{' as the last character has no successor and ends the search.
        for (qsizetype i = pattern.indexOf(QLatin1Char('{')); i >= 0 && i + 1 < pattern.size();
             i = pattern.indexOf(QLatin1Char('{'), i + 1)) {
            const QChar next = pattern.at(i + 1);
            if (next >= QLatin1Char('0') && next <= QLatin1Char('9'))
                return JavaMessageFormat::format(pattern, record.getParameters());
        }
    } catch (...) {
    }
    return pattern;
}

} // namespace kelp::foundation
