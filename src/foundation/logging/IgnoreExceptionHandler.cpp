/*
 * Records an exception that the program chooses to carry on from and reports it as handled,
 * whether or not the log entry could be written.
 */
#include "foundation/logging/IgnoreExceptionHandler.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ExceptionText.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

bool IgnoreExceptionHandler::handleException(std::exception_ptr exception)
{
    // Configured before the lock, as in AbLoggingExceptionHandler; no environment, no log.
    if (!IfAppEnv::get())
        return true;
    Logger *logger = AppLogger::getLogger();
    std::scoped_lock lock(i_oLock);
    try {
        // The message text is also built inside the try, so a failure to describe the exception is
        // dropped like a failed write.
        logger->log(LogLevel::INFO, QStringLiteral("EXCEPTION WAS IGNORED ({0})"),
                    QVariantList{ExceptionText::getMessage(exception)});
    } catch (...) {
    }
    return true;
}

IgnoreExceptionHandler &IgnoreExceptionHandler::getInstance()
{
    // The constructor is private, so the creating lambda has to stand inside a member of this
    // class.
    return InstanceHolder<IgnoreExceptionHandler>::get([] { return new IgnoreExceptionHandler; });
}

void IgnoreExceptionHandler::disposeInstance()
{
    InstanceHolder<IgnoreExceptionHandler>::dispose();
}

} // namespace kelp::foundation
