// Calls handed to the GUI thread while it waits for workers.
#include "foundation/logging/GuiThreadCall.h"

#include "TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

// Workers started by a body the GUI thread waits for hand it calls; each runs on the GUI
// thread, the workers go on, and the wait ends (before, such a wait never ended).
TEST(GuiThreadCall, TheWaitingGuiThreadServesTheCallsOfItsWorkers)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QThread *const gui = QThread::currentThread();
    std::atomic<int> onGui{0};
    GuiThreadCall::whileServing([&] {
        EXPECT_NE(QThread::currentThread(), gui);
        std::vector<std::jthread> workers;
        for (int n = 0; n < 4; ++n) {
            workers.emplace_back([&] {
                for (int call = 0; call < 5; ++call)
                    GuiThreadCall::run([&] {
                        if (QThread::currentThread() == gui)
                            ++onGui;
                    });
            });
        }
    });
    EXPECT_EQ(onGui.load(), 20);
    // Off the GUI thread the body runs where it is called, and a failure comes back.
    std::thread([&] {
        const std::thread::id here = std::this_thread::get_id();
        GuiThreadCall::whileServing([&] { EXPECT_EQ(std::this_thread::get_id(), here); });
    }).join();
    EXPECT_THROW(GuiThreadCall::whileServing([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

// The state letter of a thread of this process ('R' running, 'S' asleep, ...).
char threadState(long tid)
{
    const QByteArray stat = test::readAll(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : '?';
}

// A worker hands a call over while the GUI thread is busy, and holds a lock while it waits for
// the answer; the GUI thread then waits for a body that needs that lock. The waiting GUI thread
// serves the call handed over before its wait, the worker lets the lock go and the wait ends
// (before, the call waited for the event loop, and the three waited for each other).
TEST(GuiThreadCall, ACallHandedOverBeforeTheWaitIsServedByIt)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QThread *const gui = QThread::currentThread();
    std::timed_mutex held;
    std::atomic<long> workerTid{0};
    std::atomic<bool> ranOnGui{false};
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        std::scoped_lock hold(held);
        workerTid = long(::syscall(SYS_gettid));
        GuiThreadCall::run([&] { ranOnGui = QThread::currentThread() == gui; });
        workerDone = true;
    });
    // Busy, not serving: until the worker sleeps in its call.
    EXPECT_TRUE(test::waitMoving([&](int ms) {
        for (int waited = 0; waited < ms; ++waited) {
            if (workerTid != 0 && threadState(workerTid) == 'S')
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }));
    bool locked = false;
    GuiThreadCall::whileServing([&] {
        std::unique_lock lock(held, std::defer_lock);
        locked = test::waitMoving(
            [&](int ms) { return lock.try_lock_for(std::chrono::milliseconds(ms)); });
    });
    EXPECT_TRUE(locked) << "the call handed over before the wait was not served by it";
    EXPECT_TRUE(test::waitUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnGui);
}

} // namespace
} // namespace kelp::foundation
