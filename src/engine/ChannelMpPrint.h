// A printer's print channel: its worker waits for the print order, then the print semaphore.
// Made and owned by the job channeler; one worker.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::foundation {
class OrderedSemaphore;
}

namespace kelp::engine {

class ChannelMpPrint final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    ChannelMpPrint(foundation::OrderedSemaphore &printSemaphore, int printerNo);
    ~ChannelMpPrint() override;
};

} // namespace kelp::engine
