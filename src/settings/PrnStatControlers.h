// Registry of the printers' status controllers. Printer management installs the factory that
// makes a printer's controller; until then no controller exists. Process-wide; any thread.
#pragma once

#include <functional>
#include <memory>

namespace kelp::settings {

class AbPrnStatControler;

class PrnStatControlers {
public:
    using Factory = std::function<std::unique_ptr<AbPrnStatControler>(int printerNo)>;

    // Whether the registry has been made (getInstance called at least once).
    static bool isExistInstance();
    static PrnStatControlers &getInstance();

    // The printer's controller, made by the factory on the first request and kept; nullptr
    // when no factory is installed or it makes none.
    AbPrnStatControler *getControler(int printerNo);
    // Installs the factory (nullptr removes it) and drops the controllers made so far; answers
    // the previous factory so tests can put it back. Documents hold the controllers they were
    // bound to, so this runs at start-up (or in tests) before any document is bound.
    Factory setFactory(Factory factory);

private:
    PrnStatControlers();
    ~PrnStatControlers();
    struct Impl;
    std::unique_ptr<Impl> i_pImpl;
};

} // namespace kelp::settings
