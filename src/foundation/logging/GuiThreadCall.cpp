#include "foundation/logging/GuiThreadCall.h"

#include "foundation/logging/IgnoreExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace kelp::foundation {
namespace {

struct HandedCall {
    const std::function<void()> *pWork = nullptr;
    quint64 nSerial = 0;
    bool bDone = false;
};

// Calls handed to a GUI thread that waits in whileServing; one lock and one condition for both
// directions (a call arrives, a call or the body ends).
std::mutex g_servingLock;
std::condition_variable g_servingChanged;
std::deque<HandedCall *> g_handedCalls;
quint64 g_nLastSerial = 0;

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

// Runs the calls handed over so far, in order (GUI thread).
void serveHanded(std::unique_lock<std::mutex> &lock)
{
    while (!g_handedCalls.empty()) {
        HandedCall *call = g_handedCalls.front();
        g_handedCalls.pop_front();
        lock.unlock();
        runGuarded(*call->pWork);
        lock.lock();
        call->bDone = true;
        g_servingChanged.notify_all();
    }
}

// Travels with the event that asks the event loop to serve a call. An event dropped unrun (the
// application goes away) gives the call up, so its worker goes on, as a blocking call does.
struct HandedTicket {
    explicit HandedTicket(quint64 serial) : nSerial(serial) {}
    HandedTicket(const HandedTicket &) = delete;
    HandedTicket &operator=(const HandedTicket &) = delete;
    ~HandedTicket()
    {
        std::scoped_lock lock(g_servingLock);
        for (auto at = g_handedCalls.begin(); at != g_handedCalls.end(); ++at) {
            if ((*at)->nSerial == nSerial) {
                (*at)->bDone = true;
                g_handedCalls.erase(at);
                g_servingChanged.notify_all();
                return;
            }
        }
    }
    quint64 nSerial;
};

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
    // One queue for both ways the GUI thread serves: its event loop, and a wait for workers in
    // whileServing. A call handed over while the GUI thread was busy and that then went on to
    // wait for workers is served by that wait (handed to the event loop alone, it waited for
    // the whole wait, for ever when the workers needed what its thread held).
    std::unique_lock lock(g_servingLock);
    HandedCall call{&work, ++g_nLastSerial, false};
    g_handedCalls.push_back(&call);
    g_servingChanged.notify_all();
    lock.unlock();
    QMetaObject::invokeMethod(
        app,
        [ticket = std::make_shared<HandedTicket>(call.nSerial)] {
            std::unique_lock served(g_servingLock);
            serveHanded(served);
        },
        Qt::QueuedConnection);
    lock.lock();
    g_servingChanged.wait(lock, [&call] { return call.bDone; });
}

void GuiThreadCall::whileServing(const std::function<void()> &body)
{
    if (!onGuiThread()) {
        body();
        return;
    }
    std::unique_lock lock(g_servingLock);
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
        g_servingChanged.wait(lock, [&ended] { return ended || !g_handedCalls.empty(); });
        if (g_handedCalls.empty())
            break;
        serveHanded(lock);
    }
    lock.unlock();
    runner.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kelp::foundation
