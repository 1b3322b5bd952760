// The debug setting "EnablePrinterServerPort" as the native start-up and shut-down orders read
// it, before the settings store exists. The debug settings file installs itself here; until then
// a built-in default answers false. Any thread.
#pragma once

namespace kelp::foundation {

class IfPrinterServerPortSetting {
public:
    virtual ~IfPrinterServerPortSetting() = default;

    // true: the start-up opens the network print-server port and the shut-down closes it.
    virtual bool isEnablePrinterServerPort() const = 0;

    // The installed setting, or the built-in default (false) while none is.
    static IfPrinterServerPortSetting &getInstance();
    // Installs (or, with nullptr, removes) the setting. The caller keeps ownership and keeps the
    // object alive until it is removed again.
    static void setInstance(IfPrinterServerPortSetting *setting);
};

} // namespace kelp::foundation
