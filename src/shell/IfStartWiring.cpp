/*
 * Holds the installed wiring in one atomic pointer, without owning it.
 */
#include "shell/IfStartWiring.h"

#include <atomic>

namespace kelp::shell {

namespace {
std::atomic<IfStartWiring *> c_oStartWiring{nullptr};
}

IfStartWiring *IfStartWiring::getInstance()
{
    return c_oStartWiring.load(std::memory_order_acquire);
}

IfStartWiring *IfStartWiring::setInstance(IfStartWiring *wiring)
{
    // The exchange returns the previous wiring, which a caller can put back.
    return c_oStartWiring.exchange(wiring, std::memory_order_acq_rel);
}

} // namespace kelp::shell
