/*
 * Answers whether the print-server port may open, from the installed setting or, while the pointer
 * is null, from a default that says no.
 */
#include "foundation/native/IfPrinterServerPortSetting.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// A missing debug settings file keeps the print-server port closed.
class PortClosed final : public IfPrinterServerPortSetting {
public:
    bool isEnablePrinterServerPort() const override { return false; }
};

std::atomic<IfPrinterServerPortSetting *> c_oIfPrinterServerPortSettingInstance{nullptr};

} // namespace

IfPrinterServerPortSetting &IfPrinterServerPortSetting::getInstance()
{
    static PortClosed c_oDefault;
    IfPrinterServerPortSetting *installed = c_oIfPrinterServerPortSettingInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfPrinterServerPortSetting::setInstance(IfPrinterServerPortSetting *setting)
{
    // Only the pointer changes here; storing nullptr makes the next getInstance() call return the
    // closed default again.
    c_oIfPrinterServerPortSettingInstance.store(setting, std::memory_order_release);
}

} // namespace kelp::foundation
