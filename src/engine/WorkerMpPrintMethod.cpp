/*
 * Gives a print request its turn in two steps, the printer's print order and then the semaphore.
 */
#include "engine/WorkerMpPrintMethod.h"

#include "foundation/lang/OrderedSemaphore.h"

namespace kelp::engine {

WorkerMpPrintMethod::WorkerMpPrintMethod(const QString &name, AbMethodChannel &channel,
                                         foundation::OrderedSemaphore &printSemaphore,
                                         int printerNo)
    : AbMpMethodWorker(name, channel, printSemaphore), i_nmPrn(printerNo)
{
}

bool WorkerMpPrintMethod::_waitTurn(AbMethodRequest &request)
{
    // The order matters: a worker still waiting for its print order has not taken the semaphore.
    return _waitPrintOrder(request, i_nmPrn, i_oSem.getSleepTime()) && _acquire(i_oSem, request);
}

} // namespace kelp::engine
