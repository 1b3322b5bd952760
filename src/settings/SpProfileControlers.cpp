/*
 * Holds the single registry of separation-profile controllers and offers it to the class-by-name
 * factory, which then reaches controllers by printer number.
 */
#include "settings/SpProfileControlers.h"

#include "settings/AbDeviceProfileControlersImpl.h"
#include "settings/SpProfileControler.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::settings {

template class AbDeviceProfileControlers<SpProfileControler>;

SpProfileControlers &SpProfileControlers::getInstance()
{
    static SpProfileControlers c_oSpProfileControlersInstance;
    return c_oSpProfileControlersInstance;
}

void SpProfileControlers::resetForTest()
{
    getInstance()._clear();
}

bool SpProfileControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerProfileControlers(
        QStringLiteral("SpProfileControlers"),
        [](int printerNo) -> foundation::IfDeviceProfileControler * {
            // Hands out a bare pointer; ownership stays with the registry, so _clear ends its
            // validity.
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::settings
