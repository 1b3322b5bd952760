// Registry of the print-area preset controllers of the flatbed models: one PrintAreaControler
// per printer model (see AbAdjustControlers). Process-wide singleton; any thread.
#pragma once

#include "printsettings/AbAdjustControlers.h"
#include "printsettings/PrintAreaControler.h"

namespace kelp::printsettings {

class PrintAreaControlers final : public AbAdjustControlers<PrintAreaControler> {
public:
    static PrintAreaControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests, and a new start).
    static void disposeInstance();
    // Lets the printer-bound documents find the printer's controller (IfPrintAreaControler).
    static void install();

private:
    PrintAreaControlers() = default;
};

} // namespace kelp::printsettings
