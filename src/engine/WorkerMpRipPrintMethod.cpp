/*
 * Gives a RIP-and-print request its turn after three waits in a fixed order, each begun only when
 * the one before it succeeded.
 */
#include "engine/WorkerMpRipPrintMethod.h"

#include "foundation/lang/OrderedSemaphore.h"

namespace kelp::engine {

WorkerMpRipPrintMethod::WorkerMpRipPrintMethod(const QString &name, AbMethodChannel &channel,
                                               foundation::OrderedSemaphore &ripSemaphore,
                                               foundation::OrderedSemaphore &printSemaphore,
                                               int printerNo)
    : WorkerMpPrintMethod(name, channel, ripSemaphore, printerNo), i_oSemPrint(printSemaphore)
{
}

bool WorkerMpRipPrintMethod::_waitTurn(AbMethodRequest &request)
{
    // The base's i_oSem is the RIP semaphore here, because the constructor hands that one up; the
    // print semaphore is taken last.
    return _waitPrintOrder(request, i_nmPrn, i_oSem.getSleepTime()) && _acquire(i_oSem, request)
        && _acquire(i_oSemPrint, request);
}

} // namespace kelp::engine
