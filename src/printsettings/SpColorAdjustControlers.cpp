/*
 * Keeps the process-wide registry of separation adjust controllers and offers it by class name, so
 * a caller needs only a printer number to reach one.
 */
#include "printsettings/SpColorAdjustControlers.h"

#include "settings/SpProfileControlers.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::printsettings {

SpColorAdjustControlers &SpColorAdjustControlers::getInstance()
{
    static SpColorAdjustControlers c_snglThis;
    return c_snglThis;
}

void SpColorAdjustControlers::disposeInstance()
{
    getInstance()._clear();
}

bool SpColorAdjustControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerColorAdjustControlers(
        QStringLiteral("SpColorAdjustControlers"),
        [](int printerNo) -> foundation::IfColorAdjustControler * {
            // The caller gets a bare pointer without ownership and must not delete it.
            return getInstance().getControler(printerNo).get();
        });
}

void SpColorAdjustControlers::_prepare(int printerNo)
{
    // Called only so that the profile controller exists; the result is dropped.
    settings::SpProfileControlers::getInstance().getControler(printerNo);
}

} // namespace kelp::printsettings
