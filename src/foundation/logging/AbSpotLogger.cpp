#include "foundation/logging/AbSpotLogger.h"

#include "foundation/logging/AbLogger.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::foundation {

AbSpotLogger::AbSpotLogger(const QString &path) : i_sPath(path), i_oLggr(Logger::getLogger(path))
{
}

void AbSpotLogger::_init()
{
    // Unlike an area logger the level is not set to OFF first: the settings set it.
    try {
        AbLogger::_initLogger(*i_oLggr, _getLogProperty(), i_sPath);
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::foundation
