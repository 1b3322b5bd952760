/*
 * Gives the printer-driver base its starting state: three empty folder texts and the
 * printer-driver logger, which notifyLog and notifyError then use.
 */
#include "foundation/native/AbPsDriver.h"

#include "foundation/logging/PrinterDriverLogger.h"

namespace kelp::foundation {

AbPsDriver::AbPsDriver()
{
    i_sSrcPath = QString(QLatin1String(""));
    i_sJobDir = QString(QLatin1String(""));
    i_sJobWorkDir = QString(QLatin1String(""));
    i_oLogger = PrinterDriverLogger::getLogger();
}

} // namespace kelp::foundation
