// A printer's RIP channel: its worker takes the RIP semaphore.
// Made and owned by the job channeler; one worker.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::foundation {
class OrderedSemaphore;
}

namespace kelp::engine {

class ChannelMpRip final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    explicit ChannelMpRip(foundation::OrderedSemaphore &ripSemaphore);
    ~ChannelMpRip() override;
};

} // namespace kelp::engine
