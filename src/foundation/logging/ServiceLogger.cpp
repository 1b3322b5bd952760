/*
 * Hands out the Service area's logger through a function-local static slot, built once on the
 * first call even when threads race.
 */
#include "foundation/logging/ServiceLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *ServiceLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::ServiceLogger"),
                                      IfLogPropertySource::Area::Service);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
