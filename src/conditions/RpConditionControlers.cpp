/*
 * Keeps the single registry of these controllers and registers a lookup for it by class name.
 */
#include "conditions/RpConditionControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::conditions {

RpConditionControlers &RpConditionControlers::getInstance()
{
    static RpConditionControlers c_snglThis;
    return c_snglThis;
}

void RpConditionControlers::disposeInstance()
{
    getInstance()._clear();
}

bool RpConditionControlers::registerClass()
{
    // The lambda asks getInstance() on every call and captures nothing, so the registration still
    // works after disposeInstance() has emptied the registry.
    return foundation::ClassRegistry::getInstance().registerConditionControlers(
        QStringLiteral("RpConditionControlers"),
        [](int printerNo) -> foundation::AbConditionControler * {
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::conditions
