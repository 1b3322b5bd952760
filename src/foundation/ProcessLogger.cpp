/*
 * Hands out the Process area's logger through one static slot, built on the first call.
 */
#include "foundation/ProcessLogger.h"

#include "foundation/AbLogger.h"

namespace kelp::foundation {

Logger *ProcessLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::ProcessLogger"),
                                      IfLogPropertySource::Area::Process);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
