/*
 * Gives a request its turn through a single semaphore; the result of that wait is the result of
 * the turn.
 */
#include "engine/WorkerMpNormalMethod.h"

namespace kelp::engine {

WorkerMpNormalMethod::WorkerMpNormalMethod(const QString &name, AbMethodChannel &channel,
                                           foundation::OrderedSemaphore &semaphore)
    : AbMpMethodWorker(name, channel, semaphore)
{
}

bool WorkerMpNormalMethod::_waitTurn(AbMethodRequest &request)
{
    return _acquire(i_oSem, request);
}

} // namespace kelp::engine
