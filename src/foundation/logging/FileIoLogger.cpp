/*
 * Hands out the FileIo area's logger through one function-local slot, built on the first call even
 * when threads race.
 */
#include "foundation/logging/FileIoLogger.h"

#include "foundation/logging/AbLogger.h"

namespace kelp::foundation {

Logger *FileIoLogger::getLogger()
{
    static AbLogger::AreaSlot c_oLggr(QStringLiteral("kelp::foundation::FileIoLogger"),
                                      IfLogPropertySource::Area::FileIo);
    return c_oLggr.getLogger();
}

} // namespace kelp::foundation
