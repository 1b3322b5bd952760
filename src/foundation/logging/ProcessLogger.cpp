/*
 * Gives access to the Process area's logger through a single slot, which is built on the first
 * call and then reused.
 */
#include "foundation/logging/ProcessLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *ProcessLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::ProcessLogger"),
                                      IfLogPropertySource::Area::Process);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
