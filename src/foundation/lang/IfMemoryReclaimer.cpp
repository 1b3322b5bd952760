#include "foundation/lang/IfMemoryReclaimer.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// C++ frees memory as it goes; only the memory monitor has something to give back.
class DefaultMemoryReclaimer final : public IfMemoryReclaimer {
public:
    void forceGc() override {}
};

std::atomic<IfMemoryReclaimer *> c_oIfMemoryReclaimerInstance{nullptr};

} // namespace

IfMemoryReclaimer &IfMemoryReclaimer::getInstance()
{
    static DefaultMemoryReclaimer c_oDefault;
    IfMemoryReclaimer *installed = c_oIfMemoryReclaimerInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfMemoryReclaimer::setInstance(IfMemoryReclaimer *instance)
{
    c_oIfMemoryReclaimerInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::foundation
