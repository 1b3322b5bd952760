/*
 * Keeps the single registry of the printer-command controllers and registers a lookup for it by
 * class name, through which a printer number leads to its controller.
 */
#include "conditions/VqConditionControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::conditions {

VqConditionControlers &VqConditionControlers::getInstance()
{
    static VqConditionControlers c_snglThis;
    return c_snglThis;
}

void VqConditionControlers::disposeInstance()
{
    getInstance()._clear();
}

bool VqConditionControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerConditionControlers(
        QStringLiteral("VqConditionControlers"),
        [](int printerNo) -> foundation::AbConditionControler * {
            // The result is a borrowed pointer; disposeInstance() makes the registry give up its
            // controllers.
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::conditions
