/*
 * Holds the process-wide registry of special colour adjust controllers and, in its preparation
 * step, requests the printer's colour profile controller, which the presets' ink set lookup
 * depends on.
 */
#include "printsettings/SpecialColorAdjustControlers.h"

#include "settings/ClProfileControlers.h"

namespace kelp::printsettings {

SpecialColorAdjustControlers &SpecialColorAdjustControlers::getInstance()
{
    static SpecialColorAdjustControlers c_snglThis;
    return c_snglThis;
}

void SpecialColorAdjustControlers::disposeInstance()
{
    getInstance()._clear();
}

void SpecialColorAdjustControlers::_prepare(int printerNo)
{
    settings::ClProfileControlers::getInstance().getControler(printerNo);
}

} // namespace kelp::printsettings
