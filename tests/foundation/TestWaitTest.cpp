// The tests' waits for an outcome: they go on while the program works, however long, and end
// once it has stood still for their bound.
#include "TestSupport.h"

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

} // namespace
} // namespace kelp::test
