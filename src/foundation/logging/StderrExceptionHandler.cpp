/*
 * Prints exceptions to the standard error stream, one report at a time under a lock so that
 * reports from several threads do not mix.
 */
#include "foundation/logging/StderrExceptionHandler.h"

#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/LogFormatter.h"

#include <cstdio>

namespace kelp::foundation {

bool StderrExceptionHandler::handleException(std::exception_ptr exception)
{
    std::scoped_lock lock(i_oLock);
    // The whole text is built before anything is written. A failure in here is swallowed, as the
    // handler itself must not throw.
    try {
        const QString separator = LogFormatter::lineSeparator();
        const QString text = QStringLiteral("EXCEPTION WAS HANDLED") + separator
            + ExceptionText::stackTrace(exception, separator);
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    } catch (...) {
    }
    return false;
}

StderrExceptionHandler &StderrExceptionHandler::getInstance()
{
    static StderrExceptionHandler c_hndrExcptn;
    return c_hndrExcptn;
}

} // namespace kelp::foundation
