/*
 * Gives a request its turn at once, without a semaphore or print order.
 */
#include "engine/WorkerNormalMethod.h"

namespace kelp::engine {

WorkerNormalMethod::WorkerNormalMethod(const QString &name, AbMethodChannel &channel)
    : AbMethodWorker(name, channel)
{
}

bool WorkerNormalMethod::_waitTurn(AbMethodRequest &)
{
    return true;
}

} // namespace kelp::engine
