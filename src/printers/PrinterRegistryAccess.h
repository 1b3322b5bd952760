// The printer registry the printer windows work on: the registry installed as the process's
// model controller, else the process-wide one. Any thread.
#pragma once

namespace kelp::settings {
class ModelControler;
}

namespace kelp::printers {

class PrinterRegistryAccess {
public:
    static settings::ModelControler &get();
};

} // namespace kelp::printers
