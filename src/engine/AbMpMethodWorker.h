// Base of the per-printer workers: each holds the parallel-step semaphore it takes first.
// Owned by its channel; the semaphore belongs to the job channeler, which outlives it.
#pragma once

#include "engine/AbMethodWorker.h"

namespace kelp::engine {

class AbMpMethodWorker : public AbMethodWorker {
protected:
    AbMpMethodWorker(const QString &name, AbMethodChannel &channel,
                     foundation::OrderedSemaphore &semaphore);

    foundation::OrderedSemaphore &i_oSem;
};

} // namespace kelp::engine
