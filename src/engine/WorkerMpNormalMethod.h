// The worker of a printer's pre-RIP and RIP channels: waits until its semaphore admits it.
// Owned by its channel.
#pragma once

#include "engine/AbMpMethodWorker.h"

namespace kelp::engine {

class WorkerMpNormalMethod : public AbMpMethodWorker {
public:
    WorkerMpNormalMethod(const QString &name, AbMethodChannel &channel,
                         foundation::OrderedSemaphore &semaphore);

protected:
    bool _waitTurn(AbMethodRequest &request) override;
};

} // namespace kelp::engine
