// Registry of the print-area preset controllers of the printers' models (flatbed models). The
// print-settings subsystem installs the factory that makes them; until then none exists, and
// the printer-bound documents simply hold no print-area controller. Process-wide; any thread.
#pragma once

#include <functional>
#include <memory>

namespace kelp::settings {

class PrintAreaControler;

class PrintAreaControlers {
public:
    // One controller per model: the factory may hand printers of one model the same controller.
    using Factory = std::function<std::shared_ptr<PrintAreaControler>(int printerNo)>;

    static PrintAreaControlers &getInstance();

    // The printer's controller, made by the factory on the first request and kept; nullptr
    // when no factory is installed or it makes none.
    PrintAreaControler *getControler(int printerNo);
    // Installs the factory (nullptr removes it) and drops the controllers made so far; answers
    // the previous factory so tests can put it back. Documents hold the controllers they were
    // bound to, so this runs at start-up (or in tests) before any document is bound.
    Factory setFactory(Factory factory);

private:
    PrintAreaControlers();
    ~PrintAreaControlers();
    struct Impl;
    std::unique_ptr<Impl> i_pImpl;
};

} // namespace kelp::settings
