#include "printsettings/PrintAreaControlers.h"

namespace kelp::printsettings {

PrintAreaControlers &PrintAreaControlers::getInstance()
{
    static PrintAreaControlers c_snglThis;
    return c_snglThis;
}

void PrintAreaControlers::disposeInstance()
{
    getInstance()._clear();
}

void PrintAreaControlers::install()
{
    // The registry keeps every controller it made for the life of the process, so the
    // documents may hold the plain pointer.
    settings::IfPrintAreaControler::setLookup(
        [](int printerNo) -> settings::IfPrintAreaControler * {
            return getInstance().getControler(printerNo).get();
        });
}

} // namespace kelp::printsettings
