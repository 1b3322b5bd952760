/*
 * Keeps the one registry object and, through _prepare, requests the printer's profile controller.
 */
#include "printsettings/ColorReplaceControlers.h"

#include "settings/ClProfileControlers.h"

namespace kelp::printsettings {

ColorReplaceControlers &ColorReplaceControlers::getInstance()
{
    static ColorReplaceControlers c_snglThis;
    return c_snglThis;
}

void ColorReplaceControlers::disposeInstance()
{
    getInstance()._clear();
}

void ColorReplaceControlers::_prepare(int printerNo)
{
    // The returned controller is dropped; the request itself is what matters.
    settings::ClProfileControlers::getInstance().getControler(printerNo);
}

} // namespace kelp::printsettings
