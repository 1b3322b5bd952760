// The owner of the background threads: the shut-down stops and joins every thread it owns, also
// one handed over while running and one started by another owned thread during the stop.
#include "foundation/logging/ThreadOwner.h"

#include "foundation/logging/GuiThreadCall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelp::foundation {
namespace {

TEST(ThreadOwnerTest, StopAllStopsAndJoinsEveryOwnedThread)
{
    ThreadOwner &owner = ThreadOwner::getInstance();
    owner.stopAll();
    std::atomic<int> ended{0};
    std::mutex lock;
    std::condition_variable_any wake;
    auto waitForStop = [&](std::stop_token stop) {
        std::unique_lock guard(lock);
        wake.wait(guard, stop, [] { return false; });
        ++ended;
    };
    ASSERT_TRUE(owner.start(waitForStop));
    // Started by an owned thread while the stop runs: joined as well.
    ASSERT_TRUE(owner.start([&](std::stop_token stop) {
        waitForStop(stop);
        owner.start([&](std::stop_token) { ++ended; });
    }));
    owner.adopt(std::jthread(waitForStop));
    EXPECT_EQ(owner.countOwned(), 3);

    owner.stopAll();
    EXPECT_EQ(ended.load(), 4);
    EXPECT_EQ(owner.countOwned(), 0);
}

TEST(ThreadOwnerTest, AnExceptionStaysInItsThread)
{
    ThreadOwner &owner = ThreadOwner::getInstance();
    owner.stopAll();
    std::atomic<bool> ran{false};
    ASSERT_TRUE(owner.start([&](std::stop_token) { ran = true; }));
    ASSERT_TRUE(owner.start([](std::stop_token) { throw std::runtime_error("worker failed"); }));
    owner.stopAll();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(owner.countOwned(), 0);
}

// The end of main() joins on the GUI thread with no event loop: an owned thread that asks the
// operator then is served, and the stop ends.
TEST(ThreadOwnerTest, StopAllOnTheGuiThreadServesAQuestionOfAnOwnedThread)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ThreadOwner &owner = ThreadOwner::getInstance();
    owner.stopAll();
    QThread *const gui = QThread::currentThread();
    std::atomic<bool> askedOnGui{false};
    std::atomic<bool> answered{false};
    ASSERT_TRUE(owner.start([&](std::stop_token) {
        GuiThreadCall::run([&] { askedOnGui = QThread::currentThread() == gui; });
        answered = true;
    }));
    owner.stopAll();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(askedOnGui);
    EXPECT_EQ(owner.countOwned(), 0);
}

// The calling thread's niceness and time slice (0 where the system tells none).
struct Scheduling {
    int nice;
    std::uint64_t sliceNs;
};
Scheduling schedulingOfThisThread()
{
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attributes{};
    if (::syscall(SYS_sched_getattr, 0, &attributes, unsigned(sizeof attributes), 0u) != 0)
        attributes.runtime = 0;
    return {::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid))), attributes.runtime};
}

// On a thread of its own made nicer first, so neither the test process nor the niceness it had
// is touched: the request keeps the niceness, and where the system grants the slice, a thread
// started afterwards has it too.
TEST(ThreadOwnerTest, ShortTimeSlicesKeepTheNicenessAndPassToLaterThreads)
{
    std::thread([] {
        const id_t self = id_t(::syscall(SYS_gettid));
        ASSERT_EQ(::setpriority(PRIO_PROCESS, self, ::getpriority(PRIO_PROCESS, self) + 3), 0);
        const Scheduling before = schedulingOfThisThread();

        const bool granted = ThreadOwner::askShortTimeSlices();

        const Scheduling after = schedulingOfThisThread();
        EXPECT_EQ(after.nice, before.nice);
        if (!granted) {
            EXPECT_EQ(after.sliceNs, before.sliceNs);
            return;
        }
        EXPECT_LE(after.sliceNs, before.sliceNs);
        Scheduling later{};
        std::thread([&later] { later = schedulingOfThisThread(); }).join();
        EXPECT_EQ(later.sliceNs, after.sliceNs);
        EXPECT_EQ(later.nice, after.nice);
    }).join();
}

} // namespace
} // namespace kelp::foundation
