// The worker of the shared channels (analysis, preview inspection, steps without an engine):
// no waits besides the predecessor. Owned by its channel.
#pragma once

#include "engine/AbMethodWorker.h"

namespace kelp::engine {

class WorkerNormalMethod : public AbMethodWorker {
public:
    WorkerNormalMethod(const QString &name, AbMethodChannel &channel);

protected:
    bool _waitTurn(AbMethodRequest &request) override;
};

} // namespace kelp::engine
