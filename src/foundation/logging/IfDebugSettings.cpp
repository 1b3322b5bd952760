#include "foundation/logging/IfDebugSettings.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// What a missing debug settings file means: the four printers of a standard installation.
class DefaultDebugSettings final : public IfDebugSettings {
public:
    int getMaxPrinter() const override { return 4; }
};

std::atomic<IfDebugSettings *> c_oIfDebugSettingsInstance{nullptr};

} // namespace

IfDebugSettings &IfDebugSettings::getInstance()
{
    static DefaultDebugSettings c_oDefault;
    IfDebugSettings *installed = c_oIfDebugSettingsInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfDebugSettings::setInstance(IfDebugSettings *settings)
{
    c_oIfDebugSettingsInstance.store(settings, std::memory_order_release);
}

} // namespace kelp::foundation
