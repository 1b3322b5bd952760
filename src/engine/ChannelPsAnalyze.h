// The channel of every PostScript analysis, for all printers together.
// Process-wide (getInstance); one worker, running until the process ends.
#pragma once

#include "engine/AbMethodChannel.h"

namespace kelp::engine {

class ChannelPsAnalyze final : public AbMethodChannel {
public:
    static constexpr int MAX_WORKER = 1;

    static ChannelPsAnalyze &getInstance();
    ~ChannelPsAnalyze() override;

private:
    ChannelPsAnalyze();
};

} // namespace kelp::engine
