/*
 * Hands out the application log's logger through one static slot, created on the first call and
 * shared by later ones.
 */
#include "foundation/logging/AppLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *AppLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::AppLogger"),
                                      IfLogPropertySource::Area::App);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
