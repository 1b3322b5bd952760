/*
 * Runs work on the GUI thread for a caller on any thread and returns when it has ended. Normally
 * the work goes through the event queue, but while the GUI thread waits in whileServing it goes
 * through a list that the waiting loop empties. Exceptions of the work go to
 * IgnoreExceptionHandler; those of the body are rethrown to the caller of whileServing.
 */
#include "foundation/GuiThreadCall.h"

#include "foundation/IgnoreExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace kelp::foundation {
namespace {

struct HandedCall {
    // Points at the caller's function, which stays alive because run waits for bDone.
    const std::function<void()> *pWork = nullptr;
    bool bDone = false;
};

// Calls handed to a GUI thread that waits in whileServing; one lock and one condition for both
// directions (a call arrives, a call or the body ends).
std::mutex g_servingLock;
std::condition_variable g_servingChanged;
std::deque<HandedCall *> g_handedCalls;
// A count, not a flag, because handed work runs on the GUI thread and may enter whileServing
// again.
int g_iServing = 0;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

} // namespace

void GuiThreadCall::run(const std::function<void()> &work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (onGuiThread()) {
        runGuarded(work);
        return;
    }
    {
        std::unique_lock lock(g_servingLock);
        // The GUI thread is not processing events now, so a blocking queued call would wait for it
        // while the body waits for the call.
        if (g_iServing > 0) {
            HandedCall call{&work, false};
            g_handedCalls.push_back(&call);
            g_servingChanged.notify_all();
            g_servingChanged.wait(lock, [&call] { return call.bDone; });
            return;
        }
    }
    QMetaObject::invokeMethod(app, [&work] { runGuarded(work); }, Qt::BlockingQueuedConnection);
}

void GuiThreadCall::whileServing(const std::function<void()> &body)
{
    if (!onGuiThread()) {
        body();
        return;
    }
    std::unique_lock lock(g_servingLock);
    ++g_iServing;
    bool ended = false;
    std::exception_ptr failure;
    std::thread runner([&] {
        try {
            body();
        } catch (...) {
            failure = std::current_exception();
        }
        std::scoped_lock endGuard(g_servingLock);
        ended = true;
        g_servingChanged.notify_all();
    });
    for (;;) {
        // Calls already handed over are served even after the body has ended; the loop leaves only
        // with an empty list.
        g_servingChanged.wait(lock, [&ended] { return ended || !g_handedCalls.empty(); });
        if (g_handedCalls.empty())
            break;
        HandedCall *call = g_handedCalls.front();
        g_handedCalls.pop_front();
        // Released during the work so that other threads can hand in calls and a nested
        // whileServing can take the lock.
        lock.unlock();
        runGuarded(*call->pWork);
        lock.lock();
        call->bDone = true;
        g_servingChanged.notify_all();
    }
    // Still under the lock that saw the list empty, so no call can slip in unserved.
    --g_iServing;
    lock.unlock();
    runner.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kelp::foundation
