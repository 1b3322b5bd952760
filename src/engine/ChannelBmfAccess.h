// The channel of every preview inspection, for all printers together.
// Process-wide (getInstance); one worker, running until the process ends.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::engine {

class ChannelBmfAccess final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    static ChannelBmfAccess &getInstance();
    ~ChannelBmfAccess() override;

private:
    ChannelBmfAccess();
};

} // namespace kelp::engine
