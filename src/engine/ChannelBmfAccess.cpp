#include "engine/ChannelBmfAccess.h"

namespace kelp::engine {

ChannelBmfAccess::ChannelBmfAccess() : AbMethodChannel(MAX_WORKER)
{
    _startNormalWorkers(QStringLiteral("ChannelBmfAccess"));
}

ChannelBmfAccess::~ChannelBmfAccess() = default;

ChannelBmfAccess &ChannelBmfAccess::getInstance()
{
    // A function-local static is made once, under the compiler's own lock.
    static ChannelBmfAccess c_snglThis;
    return c_snglThis;
}

} // namespace kelp::engine
