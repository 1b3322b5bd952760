// Process-wide holder of the printer-model controller. The start-up stores the edition's
// ModelControler here before any printer-status or printer-command wrapper, document or profile
// controller is made; storing it also installs it as the foundation's IfModelControler.
#pragma once

namespace kelp::settings {

class AbModelControler;

class Controlers {
public:
    // The installed model controller, or nullptr before start-up stored one.
    static AbModelControler *getModelControler();
    // Stores (or, with nullptr, removes) the model controller. The caller keeps ownership and
    // keeps it alive until it is removed again.
    static void setModelControler(AbModelControler *controler);

private:
    Controlers() = delete;
};

} // namespace kelp::settings
