/*
 * Hands queued requests to worker threads in order of arrival. One lock guards the queue, the
 * count of waiting workers and the setting of the stop flag, so a cancel and a take never both get
 * the same entry. Workers must be in the list before they are started, and teardown sets the flag,
 * wakes the workers, then joins them.
 */
#include "engine/AbMethodChannel.h"

#include "engine/AbMethodRequest.h"
#include "engine/AbMethodWorker.h"
#include "engine/JobWaitPulse.h"
#include "engine/WorkerNormalMethod.h"

#include <algorithm>

namespace kelp::engine {

AbMethodChannel::AbMethodChannel(int threadCount) : i_nmThread(threadCount) {}

AbMethodChannel::~AbMethodChannel()
{
    {
        // The flag changes under the lock so that a worker which has just tested the wait
        // condition cannot miss the wake-up and sleep on while the join waits for it.
        std::scoped_lock guard(i_oLock);
        i_bStop = true;
    }
    i_oCond.notify_all();
    // Workers waiting for a predecessor, the print order or a semaphore look at the stop now.
    JobWaitPulse::pulse();
    for (const std::unique_ptr<AbMethodWorker> &worker : i_wkrMethod_a)
        worker->join();
}

void AbMethodChannel::_startWorkers()
{
    for (const std::unique_ptr<AbMethodWorker> &worker : i_wkrMethod_a)
        worker->start();
}

void AbMethodChannel::_startNormalWorkers(const QString &className)
{
    for (int index = 0; index < i_nmThread; ++index)
        i_wkrMethod_a.push_back(
            std::make_unique<WorkerNormalMethod>(className + QString::number(index), *this));
    _startWorkers();
}

void AbMethodChannel::putRequest(std::shared_ptr<AbMethodRequest> request)
{
    {
        std::scoped_lock guard(i_oLock);
        i_queMethod.push_back(std::move(request));
    }
    i_oCond.notify_one();
}

std::shared_ptr<AbMethodRequest> AbMethodChannel::takeRequest()
{
    std::unique_lock guard(i_oLock);
    ++i_nWaiting;
    i_oCond.wait(guard, [this] { return i_bStop || !i_queMethod.empty(); });
    --i_nWaiting;
    // Stop wins over a filled queue: with three requests left, the worker still gets null and the
    // three stay queued.
    if (i_bStop)
        return nullptr;
    std::shared_ptr<AbMethodRequest> request = std::move(i_queMethod.front());
    i_queMethod.pop_front();
    return request;
}

bool AbMethodChannel::cancelRequest(const AbMethodRequest &request)
{
    std::scoped_lock guard(i_oLock);
    const auto found = std::find_if(i_queMethod.begin(), i_queMethod.end(),
                                    [&request](const auto &held) { return held.get() == &request; });
    // False also covers a request that a worker has already taken; that one can only be stopped
    // through its own cancel flag.
    if (found == i_queMethod.end())
        return false;
    i_queMethod.erase(found);
    return true;
}

bool AbMethodChannel::isIdle() const
{
    std::scoped_lock guard(i_oLock);
    return i_queMethod.empty() && i_nWaiting == static_cast<int>(i_wkrMethod_a.size());
}

std::size_t AbMethodChannel::getQueueLength() const
{
    std::scoped_lock guard(i_oLock);
    return i_queMethod.size();
}

} // namespace kelp::engine
