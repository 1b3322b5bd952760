// The worker of a printer's RIP-and-print channel: the print order, then the RIP semaphore
// (i_oSem), then the print semaphore; it releases them in the reverse order. Owned by its
// channel.
#pragma once

#include "engine/WorkerMpPrintMethod.h"

namespace kelp::engine {

class WorkerMpRipPrintMethod : public WorkerMpPrintMethod {
public:
    WorkerMpRipPrintMethod(const QString &name, AbMethodChannel &channel,
                           foundation::OrderedSemaphore &ripSemaphore,
                           foundation::OrderedSemaphore &printSemaphore, int printerNo);

protected:
    bool _waitTurn(AbMethodRequest &request) override;

    foundation::OrderedSemaphore &i_oSemPrint;
};

} // namespace kelp::engine
