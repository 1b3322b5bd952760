/*
 * Passes name and channel to the base worker and keeps the semaphore by reference for subclasses.
 */
#include "engine/AbMpMethodWorker.h"

namespace kelp::engine {

AbMpMethodWorker::AbMpMethodWorker(const QString &name, AbMethodChannel &channel,
                                   foundation::OrderedSemaphore &semaphore)
    : AbMethodWorker(name, channel), i_oSem(semaphore)
{
}

} // namespace kelp::engine
