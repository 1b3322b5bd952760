// Start-up wiring of the printer windows: the management window, the printer and port dialogs
// and each printer's status panel are made here and installed behind the seams the main window
// and the status controllers call. The program's wiring calls install() once at start.
#pragma once

namespace kelp::printers {

class PrintersWiring {
public:
    static void install();
};

} // namespace kelp::printers
