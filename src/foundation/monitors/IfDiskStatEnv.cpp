/*
 * Answers from the installed environment through one atomic pointer, or from a default built on
 * first use while that pointer is null.
 */
#include "foundation/monitors/IfDiskStatEnv.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// The environment document's defaults: no job root chosen yet, 1 GB kept free.
class DefaultDiskStatEnv final : public IfDiskStatEnv {
public:
    QString getJobRootDirectory() const override { return {}; }
    QString getJobDrive() const override { return {}; }
    int getDiskKeepGb() const override { return 1; }
};

std::atomic<IfDiskStatEnv *> c_oIfDiskStatEnvInstance{nullptr};

} // namespace

IfDiskStatEnv &IfDiskStatEnv::getInstance()
{
    static DefaultDiskStatEnv c_oDefault;
    // Pairs with the release half of the exchange in setInstance(), so a thread that sees the
    // pointer also sees what was written to the object before it was installed.
    IfDiskStatEnv *installed = c_oIfDiskStatEnvInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfDiskStatEnv *IfDiskStatEnv::setInstance(IfDiskStatEnv *env)
{
    return c_oIfDiskStatEnvInstance.exchange(env, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
