/*
 * Closes outputs and detaches them from their loggers, either along one parent chain or for all
 * existing loggers.
 */
#include "foundation/logging/LoggerUtil.h"

#include "foundation/logging/LogHandler.h"
#include "foundation/logging/Logger.h"

namespace kelp::foundation {

namespace {

void closeOutputs(Logger &logger)
{
    for (const std::shared_ptr<LogHandler> &handler : logger.getHandlers()) {
        // Closed explicitly, because detaching alone would leave open an output that somebody else
        // still holds.
        handler->close();
        logger.removeHandler(handler);
    }
}

} // namespace

void LoggerUtil::disposeLogger(Logger *logger)
{
    for (Logger *current = logger; current; current = current->getParent())
        closeOutputs(*current);
}

void LoggerUtil::closeAllLoggers()
{
    for (const std::shared_ptr<Logger> &logger : Logger::getAllLoggers())
        closeOutputs(*logger);
}

} // namespace kelp::foundation
