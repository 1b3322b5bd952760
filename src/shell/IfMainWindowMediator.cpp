/*
 * Holds the installed mediator in one atomic pointer, without owning it.
 */
#include "shell/IfMainWindowMediator.h"

#include <atomic>

namespace kelp::shell {

namespace {
std::atomic<IfMainWindowMediator *> c_oMainWindowMediator{nullptr};
}

IfMainWindowMediator *IfMainWindowMediator::getInstance()
{
    return c_oMainWindowMediator.load(std::memory_order_acquire);
}

IfMainWindowMediator *IfMainWindowMediator::setInstance(IfMainWindowMediator *mediator)
{
    // Swapping in one step hands back the previous mediator, so a caller can restore it later.
    return c_oMainWindowMediator.exchange(mediator, std::memory_order_acq_rel);
}

} // namespace kelp::shell
