// The channel of the steps that call no engine, for all printers together.
// Process-wide (getInstance); one worker, running until the process ends.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::engine {

class ChannelPlainMethod final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    static ChannelPlainMethod &getInstance();
    ~ChannelPlainMethod() override;

private:
    ChannelPlainMethod();
};

} // namespace kelp::engine
