// A printer's pre-RIP channel: its worker takes the pre-RIP semaphore.
// Made and owned by the job channeler; one worker.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::foundation {
class OrderedSemaphore;
}

namespace kelp::engine {

class ChannelMpPreRip final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    explicit ChannelMpPreRip(foundation::OrderedSemaphore &preRipSemaphore);
    ~ChannelMpPreRip() override;
};

} // namespace kelp::engine
