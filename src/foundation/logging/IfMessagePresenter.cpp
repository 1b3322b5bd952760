/*
 * Keeps the process-wide presenter in one atomic pointer and falls back to the message-box
 * presenter while that pointer is null.
 */
#include "foundation/logging/IfMessagePresenter.h"

#include "foundation/logging/ui/DialogMessagePresenter.h"

#include <atomic>

namespace kelp::foundation {

namespace {
std::atomic<IfMessagePresenter *> c_oIfMessagePresenterInstance{nullptr};
}

IfMessagePresenter &IfMessagePresenter::getInstance()
{
    IfMessagePresenter *installed = c_oIfMessagePresenterInstance.load(std::memory_order_acquire);
    return installed ? *installed : DialogMessagePresenter::getInstance();
}

IfMessagePresenter *IfMessagePresenter::setInstance(IfMessagePresenter *instance)
{
    // Swapping in one step means two concurrent installers cannot both get the same previous
    // pointer.
    return c_oIfMessagePresenterInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
