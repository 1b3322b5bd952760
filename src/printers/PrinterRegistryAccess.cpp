/*
 * Looks the printer registry up afresh at each call, so a controller installed later is picked up.
 */
#include "printers/PrinterRegistryAccess.h"

#include "settings/Controlers.h"
#include "settings/ModelControler.h"

namespace kelp::printers {

settings::ModelControler &PrinterRegistryAccess::get()
{
    // A null or differently typed controller fails the cast and falls through.
    if (auto *installed = dynamic_cast<settings::ModelControler *>(settings::Controlers::getModelControler()))
        return *installed;
    return settings::ModelControler::getInstance();
}

} // namespace kelp::printers
