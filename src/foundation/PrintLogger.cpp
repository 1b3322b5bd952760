/*
 * Logs to the given path with the settings of the Print area, looked up on each _getLogProperty()
 * call.
 */
#include "foundation/PrintLogger.h"

#include "foundation/IfLogPropertySource.h"

namespace kelp::foundation {

PrintLogger::PrintLogger(const QString &path) : AbSpotLogger(path)
{
    _init();
}

const IfLogProperty &PrintLogger::_getLogProperty() const
{
    return IfLogPropertySource::getInstance().getLogProperty(IfLogPropertySource::Area::Print);
}

} // namespace kelp::foundation
