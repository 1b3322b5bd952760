/*
 * Builds a printer's RIP channel around a worker that is handed the RIP semaphore.
 */
#include "engine/ChannelMpRip.h"

#include "engine/WorkerMpNormalMethod.h"

namespace kelp::engine {

ChannelMpRip::ChannelMpRip(foundation::OrderedSemaphore &ripSemaphore) : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(std::make_unique<WorkerMpNormalMethod>(
            QStringLiteral("ChannelMpRip%1").arg(index), *this, ripSemaphore));
    // Starting comes after the loop, once the worker is in the list.
    _startWorkers();
}

ChannelMpRip::~ChannelMpRip() = default;

} // namespace kelp::engine
