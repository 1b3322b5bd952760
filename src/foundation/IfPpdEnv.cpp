/*
 * Holds one process-wide pointer to the environment document, read and swapped atomically without
 * a lock and never deleted here.
 */
#include "foundation/IfPpdEnv.h"

#include <atomic>

namespace kelp::foundation {

namespace {

std::atomic<IfPpdEnv *> c_oIfPpdEnvInstalled{nullptr};

} // namespace

IfPpdEnv *IfPpdEnv::get()
{
    return c_oIfPpdEnvInstalled.load(std::memory_order_acquire);
}

IfPpdEnv *IfPpdEnv::install(IfPpdEnv *env)
{
    return c_oIfPpdEnvInstalled.exchange(env, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
