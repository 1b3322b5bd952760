// The printer-model controller as the foundation asks it: which printer is registered under a
// number. Printer management installs its controller here at start, before any printer-bound
// object is made; until then the built-in default knows no printer. Thread-safe.
#pragma once

#include <memory>

namespace kelp::foundation {

class IfPrinterEnv;

class IfModelControler {
public:
    virtual ~IfModelControler() = default;

    // The registered printer's record, or nullptr for a number no printer is registered under.
    virtual std::shared_ptr<const IfPrinterEnv> getPrinter(int printerNo) const = 0;

    // The installed controller, or the built-in default (no printer registered) while none is.
    static IfModelControler &getInstance();
    // Installs (or, with nullptr, removes) the controller. The caller keeps ownership and keeps
    // it alive until it is removed again.
    static void setInstance(IfModelControler *controler);
};

} // namespace kelp::foundation
