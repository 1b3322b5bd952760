/*
 * Serves the PrnStat area's logger; the slot is created on first use, so no start-up order has to
 * be kept.
 */
#include "foundation/logging/PrnStatLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *PrnStatLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::PrnStatLogger"),
                                      IfLogPropertySource::Area::PrnStat);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
