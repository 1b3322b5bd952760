#include "engine/AbMethodWorker.h"

#include "engine/AbJobStructure.h"
#include "engine/AbMethodChannel.h"
#include "engine/AbMethodRequest.h"
#include "engine/JobWaitPulse.h"

#include "foundation/lang/OrderedSemaphore.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::engine {

namespace {

void reportWorkerFault()
{
    try {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    } catch (...) {
        // The worker goes on serving its channel whatever the report did.
    }
}

} // namespace

AbMethodWorker::AbMethodWorker(const QString &name, AbMethodChannel &channel)
    : i_cnlMethod(channel), i_sName(name)
{
}

AbMethodWorker::~AbMethodWorker()
{
    join();
}

void AbMethodWorker::start()
{
    if (!i_oThread.joinable())
        i_oThread = std::thread([this] { run(); });
}

void AbMethodWorker::join()
{
    if (i_oThread.joinable() && i_oThread.get_id() != std::this_thread::get_id())
        i_oThread.join();
}

void AbMethodWorker::run()
{
    while (const std::shared_ptr<AbMethodRequest> request = i_cnlMethod.takeRequest())
        _serve(request);
}

void AbMethodWorker::_serve(const std::shared_ptr<AbMethodRequest> &request)
{
    // Pinned until the request is done, so its start and finish reach a living structure. A
    // structure that is gone was cancelled together with this request.
    const std::shared_ptr<AbJobStructure> structure = request->getFinishObserver();
    try {
        // A channel torn down meanwhile starts nothing: the request stays queued work of its job.
        if (request->waitPrevFinish([this] { return i_cnlMethod.isStopped(); }) &&
            _waitTurn(*request) && structure && !request->isCancel() && !i_cnlMethod.isStopped())
            request->execute();
    } catch (...) {
        reportWorkerFault();
        try {
            request->finishAsFailed();
        } catch (...) {
            reportWorkerFault();
        }
    }
    _releaseAll();
}

void AbMethodWorker::_releaseAll()
{
    for (auto it = i_semHeld_l.rbegin(); it != i_semHeld_l.rend(); ++it)
        (*it)->unlock();
    const bool released = !i_semHeld_l.empty();
    i_semHeld_l.clear();
    if (released)
        JobWaitPulse::pulse();
}

bool AbMethodWorker::_acquire(foundation::OrderedSemaphore &semaphore, AbMethodRequest &request)
{
    for (;;) {
        const std::uint64_t seen = JobWaitPulse::current();
        if (request.isCancel() || i_cnlMethod.isStopped()) {
            semaphore.withdraw(this);
            // Whoever stood behind this worker may now be first.
            JobWaitPulse::pulse();
            return false;
        }
        if (semaphore.lock(this)) {
            i_semHeld_l.push_back(&semaphore);
            return true;
        }
        JobWaitPulse::waitAfter(seen, semaphore.getSleepTime());
    }
}

bool AbMethodWorker::_waitPrintOrder(AbMethodRequest &request, int printerNo, int msSleep)
{
    for (;;) {
        const std::uint64_t seen = JobWaitPulse::current();
        if (request.isCancel() || i_cnlMethod.isStopped())
            return false;
        if (request.isFirstPrintRequest(printerNo))
            return true;
        JobWaitPulse::waitAfter(seen, msSleep);
    }
}

} // namespace kelp::engine
