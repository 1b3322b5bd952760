#include "engine/ChannelPsAnalyze.h"

namespace kelp::engine {

ChannelPsAnalyze::ChannelPsAnalyze() : AbMethodChannel(MAX_WORKER)
{
    _startNormalWorkers(QStringLiteral("ChannelPsAnalyze"));
}

ChannelPsAnalyze::~ChannelPsAnalyze() = default;

ChannelPsAnalyze &ChannelPsAnalyze::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelPsAnalyze c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
