#include "engine/ChannelPlainMethod.h"

#include "engine/WorkerNormalMethod.h"

namespace kelp::engine {

ChannelPlainMethod::ChannelPlainMethod() : AbMethodChannel(MAX_WORKER)
{
    for (int index = 0; index < MAX_WORKER; ++index)
        i_wkrMethod_a.push_back(
            std::make_unique<WorkerNormalMethod>(QStringLiteral("ChannelPlainMethod%1").arg(index), *this));
    _startWorkers();
}

ChannelPlainMethod::~ChannelPlainMethod() = default;

ChannelPlainMethod &ChannelPlainMethod::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelPlainMethod c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
