// The tests' waits for an outcome: they go on while the program works, however long, and end
// once it has stood still for their bound.
#include "TestSupport.h"

#include <QtCore/QEventLoop>
#include <QtCore/QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kelp::test {
namespace {

// A worker that keeps a core busy for three times the bound: the wait goes on with it and ends
// with the outcome; then, with nothing moving, a wait for an outcome that never comes ends
// once the bound has passed (a wait bounded by the clock alone gave up in the first case).
TEST(TestWait, GoesOnWhileTheProgramWorksAndEndsOnceItStandsStill)
{
    constexpr int BOUND_MS = 1000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const qint64 start = StillWatch::threadCpuNs();
        volatile unsigned spin = 0;
        while (StillWatch::threadCpuNs() - start < qint64(3) * BOUND_MS * 1000000)
            spin = spin + 1;
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done.load(); }, BOUND_MS));
    worker.join();

    EXPECT_FALSE(waitUntil([] { return false; }, BOUND_MS));
    EXPECT_FALSE(waitMoving(
        [](int ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return false;
        },
        BOUND_MS));
}

// A wait run by a posted event sees the events posted before that one: the program's start-up
// thread posts its first blocking call to the GUI thread while a test's steps, posted earlier,
// are about to run, and the steps then wait for the start. The event loop alone sends the
// earlier event only once another one is posted, which in a quiet test never came.
TEST(TestWait, AWaitInAPostedEventIsHandedTheEventsPostedBeforeIt)
{
    constexpr int BOUND_MS = 1000;
    QObject context;
    QEventLoop loop;
    bool served = false;
    bool seen = false;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            seen = waitUntil([&] { return served; }, BOUND_MS);
            loop.quit();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(&context, [&] { served = true; }, Qt::QueuedConnection);
    loop.exec();
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace kelp::test
