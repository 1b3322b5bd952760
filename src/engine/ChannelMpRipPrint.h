// A printer's RIP-and-print channel: its worker waits for the print order, then the RIP and the print semaphores.
// Made and owned by the job channeler; one worker.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::foundation {
class OrderedSemaphore;
}

namespace kelp::engine {

class ChannelMpRipPrint final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    ChannelMpRipPrint(foundation::OrderedSemaphore &ripSemaphore, foundation::OrderedSemaphore &printSemaphore, int printerNo);
    ~ChannelMpRipPrint() override;
};

} // namespace kelp::engine
