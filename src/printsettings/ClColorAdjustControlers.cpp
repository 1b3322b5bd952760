/*
 * Holds the single registry of these controllers and opens it to the class-by-name factory.
 */
#include "printsettings/ClColorAdjustControlers.h"

#include "settings/ClProfileControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::printsettings {

ClColorAdjustControlers &ClColorAdjustControlers::getInstance()
{
    static ClColorAdjustControlers c_snglThis;
    return c_snglThis;
}

void ClColorAdjustControlers::disposeInstance()
{
    getInstance()._clear();
}

bool ClColorAdjustControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerColorAdjustControlers(
        QStringLiteral("ClColorAdjustControlers"),
        [](int printerNo) -> foundation::IfColorAdjustControler * {
            // The raw pointer does not keep the controller alive; it relies on the registry's own
            // reference, which disposeInstance() drops.
            return getInstance().getControler(printerNo).get();
        });
}

void ClColorAdjustControlers::_prepare(int printerNo)
{
    // Called for its effect only; the returned controller is not needed.
    settings::ClProfileControlers::getInstance().getControler(printerNo);
}

} // namespace kelp::printsettings
