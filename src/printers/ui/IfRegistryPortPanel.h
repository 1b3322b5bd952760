// A port panel one of whose values lives in the machine-wide registry rather than in the port
// settings file: the port dialog's OK asks it to write that value.
#pragma once

namespace kelp::printers {

class IfRegistryPortPanel {
public:
    virtual ~IfRegistryPortPanel() = default;
    // Writes the panel's registry value; false (reported) when the registry refused it.
    virtual bool forceUpdateRegistry() = 0;
};

} // namespace kelp::printers
