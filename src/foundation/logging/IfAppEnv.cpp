/*
 * Keeps the installed environment pointer in one atomic; the release store publishes the finished
 * object to acquiring readers.
 */
#include "foundation/logging/IfAppEnv.h"

#include <atomic>

namespace kelp::foundation {

namespace {
std::atomic<IfAppEnv *> c_oEnv{nullptr};
}

IfAppEnv *IfAppEnv::get()
{
    return c_oEnv.load(std::memory_order_acquire);
}

void IfAppEnv::install(IfAppEnv *env)
{
    c_oEnv.store(env, std::memory_order_release);
}

} // namespace kelp::foundation
