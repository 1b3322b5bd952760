/*
 * Keeps the single registry of the colour controllers and registers a lookup for it by class name.
 * The first request for a printer makes its controller, whose constructor upgrades that printer's
 * stored conditions.
 */
#include "conditions/ClConditionControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::conditions {

ClConditionControlers &ClConditionControlers::getInstance()
{
    static ClConditionControlers c_snglThis;
    return c_snglThis;
}

void ClConditionControlers::disposeInstance()
{
    // Only the contents go; the singleton stays, so references from getInstance() remain valid.
    getInstance()._clear();
}

bool ClConditionControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerConditionControlers(
        QStringLiteral("ClConditionControlers"),
        [](int printerNo) -> foundation::AbConditionControler * {
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::conditions
