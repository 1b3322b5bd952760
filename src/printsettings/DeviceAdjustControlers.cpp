/*
 * Holds the registry in a function-local static, built on first use; disposeInstance empties it
 * without destroying it.
 */
#include "printsettings/DeviceAdjustControlers.h"

namespace kelp::printsettings {

DeviceAdjustControlers &DeviceAdjustControlers::getInstance()
{
    static DeviceAdjustControlers c_snglThis;
    return c_snglThis;
}

void DeviceAdjustControlers::disposeInstance()
{
    getInstance()._clear();
}

} // namespace kelp::printsettings
