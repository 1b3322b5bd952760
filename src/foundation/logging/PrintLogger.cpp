/*
 * Ties the spot logger to the log settings of the Print area, asking the property source at each
 * request.
 */
#include "foundation/logging/PrintLogger.h"

#include "foundation/logging/IfLogPropertySource.h"

namespace kelp::foundation {

PrintLogger::PrintLogger(const QString &path) : AbSpotLogger(path)
{
    // Run from this constructor because virtual calls made during the base constructor would not
    // reach this class's overrides.
    _init();
}

const IfLogProperty &PrintLogger::_getLogProperty() const
{
    return IfLogPropertySource::getInstance().getLogProperty(IfLogPropertySource::Area::Print);
}

} // namespace kelp::foundation
