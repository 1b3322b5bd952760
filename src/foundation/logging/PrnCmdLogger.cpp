/*
 * Serves the PrnCmd area's logger from a function-local static slot, whose construction C++
 * guarantees to happen once even with concurrent callers.
 */
#include "foundation/logging/PrnCmdLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *PrnCmdLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::PrnCmdLogger"),
                                      IfLogPropertySource::Area::PrnCmd);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
