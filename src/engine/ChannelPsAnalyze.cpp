#include "engine/ChannelPsAnalyze.h"

#include "engine/WorkerNormalMethod.h"

namespace kelp::engine {

ChannelPsAnalyze::ChannelPsAnalyze() : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(
            std::make_unique<WorkerNormalMethod>(QStringLiteral("ChannelPsAnalyze%1").arg(index), *this));
    _startWorkers();
}

ChannelPsAnalyze::~ChannelPsAnalyze() = default;

ChannelPsAnalyze &ChannelPsAnalyze::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelPsAnalyze c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
