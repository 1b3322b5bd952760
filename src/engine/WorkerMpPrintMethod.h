// The worker of a printer's print channel: waits for the printer's print order (no earlier
// executing job of the printer still has a print step), then for the print semaphore. Owned by
// its channel.
#pragma once

#include "engine/AbMpMethodWorker.h"

namespace kelp::engine {

class WorkerMpPrintMethod : public AbMpMethodWorker {
public:
    WorkerMpPrintMethod(const QString &name, AbMethodChannel &channel,
                        foundation::OrderedSemaphore &printSemaphore, int printerNo);

protected:
    bool _waitTurn(AbMethodRequest &request) override;

    const int i_nmPrn;
};

} // namespace kelp::engine
