/*
 * Builds a printer's print channel, whose worker gets the print semaphore and the printer number.
 */
#include "engine/ChannelMpPrint.h"

#include "engine/WorkerMpPrintMethod.h"

namespace kelp::engine {

ChannelMpPrint::ChannelMpPrint(foundation::OrderedSemaphore &printSemaphore, int printerNo) : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(std::make_unique<WorkerMpPrintMethod>(
            QStringLiteral("ChannelMpPrint%1").arg(index), *this, printSemaphore, printerNo));
    // Starting comes after the loop, once the worker is in the list.
    _startWorkers();
}

ChannelMpPrint::~ChannelMpPrint() = default;

} // namespace kelp::engine
