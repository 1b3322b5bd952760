#include "engine/ChannelBmfAccess.h"

#include "engine/WorkerNormalMethod.h"

namespace kelp::engine {

ChannelBmfAccess::ChannelBmfAccess() : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(
            std::make_unique<WorkerNormalMethod>(QStringLiteral("ChannelBmfAccess%1").arg(index), *this));
    _startWorkers();
}

ChannelBmfAccess::~ChannelBmfAccess() = default;

ChannelBmfAccess &ChannelBmfAccess::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelBmfAccess c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
