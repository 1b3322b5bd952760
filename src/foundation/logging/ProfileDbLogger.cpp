/*
 * Supplies the ProfileDb area's logger from one slot, set up when it is first asked for and kept
 * until the process ends.
 */
#include "foundation/logging/ProfileDbLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *ProfileDbLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::ProfileDbLogger"),
                                      IfLogPropertySource::Area::ProfileDb);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
