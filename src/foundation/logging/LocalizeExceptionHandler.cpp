/*
 * Sorts a caught exception by rethrowing it: a missing resource key becomes a single log line
 * written under the shared lock, and any other exception goes to the base handler.
 */
#include "foundation/logging/LocalizeExceptionHandler.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/lang/MissingResourceException.h"

#include <memory>
#include <optional>
#include <vector>

namespace kelp::foundation {

namespace {

std::optional<QString> missingKey(std::exception_ptr exception)
{
    // An exception_ptr does not show its type, so it is rethrown for the catch clauses to sort. It
    // must not be null, because std::rethrow_exception requires a held exception.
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
    // A failure while formatting or logging ends here, and the caller still gets false.
    try {
        // The key is put in here, so the record carries no parameters.
        _log(LogLevel::WARNING, JavaMessageFormat::format(QStringLiteral("NO RESOURCE [{0}]"), {*key}));
    } catch (...) {
    }
    return false;
}

LocalizeExceptionHandler &LocalizeExceptionHandler::getInstance()
{
    return InstanceHolder<LocalizeExceptionHandler>::get(
        [] { return new LocalizeExceptionHandler; });
}

void LocalizeExceptionHandler::disposeInstance()
{
    InstanceHolder<LocalizeExceptionHandler>::dispose();
}

} // namespace kelp::foundation
