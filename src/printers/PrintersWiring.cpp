#include "printers/PrintersWiring.h"

#include "printers/ui/StatusViewMaker.h"

namespace kelp::printers {

void PrintersWiring::install()
{
    // Each printer's status panel, which the main window asks the printer's status controller for.
    settings::PrnStatControler::setStatusViewMaker(&StatusViewMaker::getInstance());
}

} // namespace kelp::printers
