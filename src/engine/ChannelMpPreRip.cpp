/*
 * Builds a printer's pre-RIP channel around a worker that is handed the pre-RIP semaphore.
 */
#include "engine/ChannelMpPreRip.h"

#include "engine/WorkerMpNormalMethod.h"

namespace kelp::engine {

ChannelMpPreRip::ChannelMpPreRip(foundation::OrderedSemaphore &preRipSemaphore) : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(std::make_unique<WorkerMpNormalMethod>(
            QStringLiteral("ChannelMpPreRip%1").arg(index), *this, preRipSemaphore));
    // Starting comes after the loop, once the worker is in the list.
    _startWorkers();
}

ChannelMpPreRip::~ChannelMpPreRip() = default;

} // namespace kelp::engine
