/*
 * Appends formatted log records to a text area, with the formatter's head before the first one.
 * The text is made before the lock is taken, and a failed format or append goes to reportError().
 */
#include "foundation/TextAreaHandler.h"

#include "foundation/IfTextArea.h"
#include "foundation/LogFormatter.h"
#include "foundation/LogRecord.h"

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
    QString text;
    try {
        if (!formatter)
            throw std::logic_error("no formatter");
        text = formatter->format(record);
    } catch (...) {
        reportError(QString(), std::current_exception(), FORMAT_FAILURE);
        return;
    }
    try {
        std::scoped_lock lock(i_oLock);
        if (!i_bHeaderWrote) {
            i_cmText->append(formatter->getHead(this));
            // Set only after the append returned, so a head that threw is tried again with the
            // next record.
            i_bHeaderWrote = true;
        }
        i_cmText->append(text);
    } catch (...) {
        reportError(QString(), std::current_exception(), WRITE_FAILURE);
    }
}

} // namespace kelp::foundation
