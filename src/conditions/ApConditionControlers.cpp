/*
 * Keeps the single registry of these controllers and registers a lookup for it by class name, so a
 * controller can be reached from a printer number alone.
 */
#include "conditions/ApConditionControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::conditions {

ApConditionControlers &ApConditionControlers::getInstance()
{
    static ApConditionControlers c_snglThis;
    return c_snglThis;
}

void ApConditionControlers::disposeInstance()
{
    getInstance()._clear();
}

bool ApConditionControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerConditionControlers(
        QStringLiteral("ApConditionControlers"),
        [](int printerNo) -> foundation::AbConditionControler * {
            // The bare pointer carries no ownership, so a caller must not keep it across
            // disposeInstance().
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::conditions
