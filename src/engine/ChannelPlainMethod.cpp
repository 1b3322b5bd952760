#include "engine/ChannelPlainMethod.h"

namespace kelp::engine {

ChannelPlainMethod::ChannelPlainMethod() : AbMethodChannel(MAX_WORKER)
{
    _startNormalWorkers(QStringLiteral("ChannelPlainMethod"));
}

ChannelPlainMethod::~ChannelPlainMethod() = default;

ChannelPlainMethod &ChannelPlainMethod::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelPlainMethod c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
