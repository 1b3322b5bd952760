// A first-in, first-out queue of requests served by its own worker thread(s). Job structures
// put their requests here when a job starts, cancels take queued ones out again, and the
// worker takes them one by one. Channels live as long as their owner (the job channeler, or the
// process for the shared channels); destroying one stops its workers and joins them: a worker
// leaves whatever wait it is in at once and starts nothing more, and the requests still queued or
// waiting stay as they are (neither run nor ended), so their jobs keep what they hold on disk. A
// step already executing runs to its end first. Any thread; the channel's lock guards only its
// queue.
#pragma once

#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kelp::engine {

class AbMethodRequest;
class AbMethodWorker;

class AbMethodChannel {
public:
    virtual ~AbMethodChannel();
    AbMethodChannel(const AbMethodChannel &) = delete;
    AbMethodChannel &operator=(const AbMethodChannel &) = delete;

    // Appends the request and wakes a waiting worker.
    void putRequest(std::shared_ptr<AbMethodRequest> request);
    // The oldest request, waiting while the queue is empty; null once the channel stops.
    std::shared_ptr<AbMethodRequest> takeRequest();
    // Takes the request out of the queue; whether it was there.
    bool cancelRequest(const AbMethodRequest &request);
    // Nothing queued and every worker waits for a request.
    bool isIdle() const;
    // The number of requests queued and not yet taken by a worker.
    std::size_t getQueueLength() const;
    // The channel is being torn down: its workers leave their waits and start nothing more.
    bool isStopped() const { return i_bStop.load(); }
    int getThreadCount() const { return i_nmThread; }

protected:
    explicit AbMethodChannel(int threadCount);

    // The subclass constructor fills the workers, then starts them.
    void _startWorkers();
    // Fills and starts the workers of a shared channel (no waits besides the predecessor),
    // named after the channel's class.
    void _startNormalWorkers(const QString &className);

    std::vector<std::unique_ptr<AbMethodWorker>> i_wkrMethod_a;

private:
    const int i_nmThread;
    mutable std::mutex i_oLock;
    std::condition_variable i_oCond;
    std::deque<std::shared_ptr<AbMethodRequest>> i_queMethod;
    int i_nWaiting = 0;
    std::atomic<bool> i_bStop{false};
};

} // namespace kelp::engine
