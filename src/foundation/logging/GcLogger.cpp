/*
 * Hands out the Gc area's logger; its slot is a function-local static, so concurrent first callers
 * still build just one.
 */
#include "foundation/logging/GcLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *GcLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::GcLogger"),
                                      IfLogPropertySource::Area::Gc);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
