/*
 * Hands out the logger of the PrinterDriver area from a slot that the first call builds and later
 * calls share.
 */
#include "foundation/logging/PrinterDriverLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *PrinterDriverLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::PrinterDriverLogger"),
                                      IfLogPropertySource::Area::PrinterDriver);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
