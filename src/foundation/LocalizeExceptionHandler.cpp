/*
 * Logs exceptions, turning a missing resource key into one short warning and leaving everything
 * else to the base class handler. One shared instance is created on first request under the
 * holder's lock. Disposing only forgets the current instance, so the next request builds a new one
 * while old references stay usable.
 */
#include "foundation/LocalizeExceptionHandler.h"

#include "foundation/JavaMessageFormat.h"
#include "foundation/LogLevel.h"
#include "foundation/MissingResourceException.h"

#include <memory>
#include <optional>
#include <vector>

namespace kelp::foundation {

namespace {

struct LocalizeExceptionHandlerHolder {
    std::mutex oLock;
    LocalizeExceptionHandler *pCurrent = nullptr;
    // Lookups on other threads may still be inside a dropped handler, so it is kept.
    std::vector<std::unique_ptr<LocalizeExceptionHandler>> oHandler_l;
};

LocalizeExceptionHandlerHolder &localizeExceptionHandlerHolder()
{
    static LocalizeExceptionHandlerHolder c_oHolder;
    return c_oHolder;
}

// The type behind an exception_ptr shows only when it is rethrown; a missing resource yields its
// key, other exceptions yield nullopt.
std::optional<QString> missingKey(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const MissingResourceException &e) {
        return e.getKey();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

bool LocalizeExceptionHandler::handleException(std::exception_ptr exception)
{
    const std::optional<QString> key = missingKey(exception);
    if (!key) {
        AbLoggingExceptionHandler::handleException(exception);
        return false;
    }
    std::scoped_lock lock(_getLock());
    // A failure to format or log is swallowed, so on this path it cannot escape from the handler.
    try {
        // The key is put in here, so the record carries no parameters.
        _log(LogLevel::WARNING, JavaMessageFormat::format(QStringLiteral("NO RESOURCE [{0}]"), {*key}));
    } catch (...) {
    }
    return false;
}

LocalizeExceptionHandler &LocalizeExceptionHandler::getInstance()
{
    LocalizeExceptionHandlerHolder &held = localizeExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    if (!held.pCurrent) {
        // The list owns the object. pCurrent stays valid when the vector grows, because only the
        // unique_ptrs move, not the handlers.
        held.oHandler_l.push_back(
            std::unique_ptr<LocalizeExceptionHandler>(new LocalizeExceptionHandler));
        held.pCurrent = held.oHandler_l.back().get();
    }
    return *held.pCurrent;
}

void LocalizeExceptionHandler::disposeInstance()
{
    LocalizeExceptionHandlerHolder &held = localizeExceptionHandlerHolder();
    std::scoped_lock lock(held.oLock);
    held.pCurrent = nullptr;
}

} // namespace kelp::foundation
