/*
 * Ties the spot logger to the settings of the Job area.
 */
#include "foundation/logging/JobLogger.h"

#include "foundation/logging/IfLogPropertySource.h"

namespace kelp::foundation {

JobLogger::JobLogger(const QString &path) : AbSpotLogger(path)
{
    // Virtual calls made from this body reach JobLogger's _getLogProperty(); from the base
    // constructor they would not.
    _init();
}

const IfLogProperty &JobLogger::_getLogProperty() const
{
    return IfLogPropertySource::getInstance().getLogProperty(IfLogPropertySource::Area::Job);
}

} // namespace kelp::foundation
