/*
 * Builds a printer's combined channel, whose one worker gets both semaphores and the printer
 * number.
 */
#include "engine/ChannelMpRipPrint.h"

#include "engine/WorkerMpRipPrintMethod.h"

namespace kelp::engine {

ChannelMpRipPrint::ChannelMpRipPrint(foundation::OrderedSemaphore &ripSemaphore, foundation::OrderedSemaphore &printSemaphore, int printerNo) : AbMethodChannel(MAX_WORKER)
{
    // Semaphores are passed RIP first, then print; swapping them would still compile.
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(std::make_unique<WorkerMpRipPrintMethod>(
            QStringLiteral("ChannelMpRipPrint%1").arg(index), *this, ripSemaphore, printSemaphore, printerNo));
    _startWorkers();
}

ChannelMpRipPrint::~ChannelMpRipPrint() = default;

} // namespace kelp::engine
