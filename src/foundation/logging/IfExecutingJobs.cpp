/*
 * Answers how many jobs execute, from the installed object or a default that reports 0.
 */
#include "foundation/logging/IfExecutingJobs.h"

#include <atomic>

namespace kelp::foundation {

namespace {

class DefaultExecutingJobs final : public IfExecutingJobs {
public:
    int getExecutingJobCount() const override { return 0; }
};

std::atomic<IfExecutingJobs *> c_oIfExecutingJobsInstance{nullptr};

} // namespace

IfExecutingJobs &IfExecutingJobs::getInstance()
{
    static DefaultExecutingJobs c_oDefault;
    // Loaded once into a local, so a concurrent setInstance(nullptr) cannot turn the pointer null
    // between the test and the dereference.
    IfExecutingJobs *installed = c_oIfExecutingJobsInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfExecutingJobs::setInstance(IfExecutingJobs *instance)
{
    c_oIfExecutingJobsInstance.store(instance, std::memory_order_release);
}

} // namespace kelp::foundation
