/*
 * Keeps one command controller per printer in a map under a single mutex. Keys come from
 * PrnStatControlers::queryPrinterKey, so both registries name a printer alike. The pointer handed
 * out is not owning: it stays valid only until that controller is disposed of.
 */
#include "settings/PrnCmdControlers.h"

#include "settings/PrnCmdControler.h"
#include "settings/PrnStatControlers.h"

namespace kelp::settings {

PrnCmdControlers &PrnCmdControlers::getInstance()
{
    static PrnCmdControlers c_snglThis;
    return c_snglThis;
}

void PrnCmdControlers::disposeInstance()
{
    PrnCmdControlers &registry = getInstance();
    std::scoped_lock guard(registry.i_oLock);
    registry.i_ctlrPrnCmd_m.clear();
}

PrnCmdControler *PrnCmdControlers::getControler(int printerNo)
{
    if (printerNo <= 0)
        return nullptr;
    std::scoped_lock guard(i_oLock);
    const QString key = PrnStatControlers::queryPrinterKey(printerNo);
    // The lookup inserts an empty slot for a new key, which is filled under the same lock, so
    // concurrent first requests get one controller.
    auto &slot = i_ctlrPrnCmd_m[key];
    if (!slot)
        slot = std::make_shared<PrnCmdControler>(printerNo);
    return slot.get();
}

bool PrnCmdControlers::isExistControler(int printerNo) const
{
    std::scoped_lock guard(i_oLock);
    return i_ctlrPrnCmd_m.contains(PrnStatControlers::queryPrinterKey(printerNo));
}

void PrnCmdControlers::disposeControler(int printerNo)
{
    std::scoped_lock guard(i_oLock);
    i_ctlrPrnCmd_m.remove(PrnStatControlers::queryPrinterKey(printerNo));
}

} // namespace kelp::settings
