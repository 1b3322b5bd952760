/*
 * Formats each loggable record and appends it to the text area; without a text area it does
 * nothing. Formatting runs before the lock is taken, which guards only the header flag and the
 * appends.
 */
#include "foundation/logging/TextAreaHandler.h"

#include "foundation/logging/IfTextArea.h"
#include "foundation/logging/LogFormatter.h"
#include "foundation/logging/LogRecord.h"

#include <stdexcept>

namespace kelp::foundation {

TextAreaHandler::TextAreaHandler(IfTextArea *textArea) : i_cmText(textArea)
{
}

void TextAreaHandler::publish(const LogRecord &record)
{
    if (!i_cmText || !isLoggable(record))
        return;
    const std::shared_ptr<LogFormatter> formatter = getFormatter();
    const std::optional<QString> formatted = _formatRecord(record, formatter);
    if (!formatted)
        return;
    const QString &text = *formatted;
    try {
        std::scoped_lock lock(i_oLock);
        if (!i_bHeaderWrote) {
            i_cmText->append(formatter->getHead(this));
            // Set only after the append succeeded: if the head fails, this record is reported as a
            // write failure and the next one tries the head again.
            i_bHeaderWrote = true;
        }
        i_cmText->append(text);
    } catch (...) {
        reportError(QString(), std::current_exception(), WRITE_FAILURE);
    }
}

} // namespace kelp::foundation
