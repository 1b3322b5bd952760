/*
 * Treats an exception as handled after logging its message at INFO level. The handler is made on
 * the first getInstance, and disposeInstance only forgets it, so the next getInstance makes
 * another.
 */
#include "foundation/IgnoreExceptionHandler.h"

#include "foundation/AppLogger.h"
#include "foundation/ExceptionText.h"
#include "foundation/IfAppEnv.h"
#include "foundation/LogLevel.h"
#include "foundation/Logger.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

namespace {

struct IgnoreExceptionHandlerHolder {
    std::mutex oLock;
    // Points into oHandler_l, or is null before the first use and after a disposal.
    IgnoreExceptionHandler *pCurrent = nullptr;
    // Guards on other threads may still be inside a dropped handler, so it is kept.
    std::vector<std::unique_ptr<IgnoreExceptionHandler>> oHandler_l;
};

IgnoreExceptionHandlerHolder &ignoreExceptionHandlerHolder()
{
    static IgnoreExceptionHandlerHolder c_oHolder;
    return c_oHolder;
}

} // namespace

bool IgnoreExceptionHandler::handleException(std::exception_ptr exception)
{
    // Configured before the lock, as in AbLoggingExceptionHandler; no environment, no log.
    if (!IfAppEnv::get())
        return true;
    Logger *logger = AppLogger::getLogger();
    std::scoped_lock lock(i_oLock);
    // Callers such as GuiThreadCall call this from a catch block, where an exception from the
    // logging itself would escape, so it is dropped.
    try {
        logger->log(LogLevel::INFO, QStringLiteral("EXCEPTION WAS IGNORED ({0})"),
                    QVariantList{ExceptionText::getMessage(exception)});
    } catch (...) {
    }
    return true;
}

IgnoreExceptionHandler &IgnoreExceptionHandler::getInstance()
{
    IgnoreExceptionHandlerHolder &held = ignoreExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    if (!held.pCurrent) {
        held.oHandler_l.push_back(
            std::unique_ptr<IgnoreExceptionHandler>(new IgnoreExceptionHandler));
        held.pCurrent = held.oHandler_l.back().get();
    }
    return *held.pCurrent;
}

void IgnoreExceptionHandler::disposeInstance()
{
    IgnoreExceptionHandlerHolder &held = ignoreExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    // The list keeps its entry, so references handed out earlier stay valid until the holder is
    // destroyed at the end of the process.
    held.pCurrent = nullptr;
}

} // namespace kelp::foundation
