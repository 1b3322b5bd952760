#include "foundation/IfMemoryReclaimer.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// C++ frees memory as it goes; only the memory monitor has something to give back.
class DefaultMemoryReclaimer final : public IfMemoryReclaimer {
public:
    void forceGc() override {}
};

std::atomic<IfMemoryReclaimer *> c_oInstance{nullptr};

} // namespace

IfMemoryReclaimer &IfMemoryReclaimer::getInstance()
{
    static DefaultMemoryReclaimer c_oDefault;
    IfMemoryReclaimer *installed = c_oInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfMemoryReclaimer::setInstance(IfMemoryReclaimer *instance)
{
    c_oInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::foundation
