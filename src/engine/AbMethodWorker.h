// The worker thread of a channel. For each request it takes: waits for the request's
// predecessor, then for what its kind of worker needs (print order, parallel-step semaphores),
// executes the request unless it was cancelled meanwhile, and releases the semaphores it took.
// It catches everything a step throws (the request then ends failed) and always releases its
// semaphores. Owned by its channel, which stops and joins it: a stopped channel ends every wait
// of its worker at once, and the request it waited for is left as it was.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <thread>
#include <vector>

namespace kelp::foundation {
class OrderedSemaphore;
}

namespace kelp::engine {

class AbMethodChannel;
class AbMethodRequest;

class AbMethodWorker {
public:
    virtual ~AbMethodWorker();
    AbMethodWorker(const AbMethodWorker &) = delete;
    AbMethodWorker &operator=(const AbMethodWorker &) = delete;

    void start();
    // Waits for the thread to end (its channel stops it first).
    void join();
    // The channel class's name followed by the worker's index.
    QString getName() const { return i_sName; }

protected:
    AbMethodWorker(const QString &name, AbMethodChannel &channel);

    // The worker's own waits before a request may run. False when the request was cancelled
    // or the channel stopped while it waited; what was taken so far is released by the caller.
    virtual bool _waitTurn(AbMethodRequest &request) = 0;

    // Asks the semaphore until it admits this worker (true) or the request is cancelled or the
    // channel stops (false: the worker withdraws from the semaphore's waiting list). Waits at
    // most the semaphore's sleep time between two asks.
    bool _acquire(foundation::OrderedSemaphore &semaphore, AbMethodRequest &request);
    // Waits until the request's job is the earliest executing print job of the printer (true)
    // or the request is cancelled or the channel stops (false). Waits at most msSleep between
    // two looks.
    bool _waitPrintOrder(AbMethodRequest &request, int printerNo, int msSleep);

    AbMethodChannel &i_cnlMethod;

private:
    void run();
    void _serve(const std::shared_ptr<AbMethodRequest> &request);
    void _releaseAll();

    const QString i_sName;
    std::thread i_oThread;
    // Semaphores admitted for the current request, in the order taken.
    std::vector<foundation::OrderedSemaphore *> i_semHeld_l;
};

} // namespace kelp::engine
