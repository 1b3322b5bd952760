// What the application state reads of the debug settings before the settings store exists. The
// debug settings file installs itself here; until then a built-in default answers. Any thread.
#pragma once

namespace kelp::foundation {

class IfDebugSettings {
public:
    virtual ~IfDebugSettings() = default;

    // Number of printers that may be registered ("MaxPrinter"), read anew on every call so a
    // changed setting applies without a restart.
    virtual int getMaxPrinter() const = 0;

    // The installed debug settings, or the built-in default (MaxPrinter 4) while none is.
    static IfDebugSettings &getInstance();
    // Installs (or, with nullptr, removes) the debug settings. The caller keeps ownership and
    // keeps the object alive until it is removed again.
    static void setInstance(IfDebugSettings *settings);
};

} // namespace kelp::foundation
