// The locks that bound the job stages: grant order of the ordered semaphore, withdrawal of a
// cancelled requester, and the blocking waits with their wake-up and stop paths.
#include "foundation/lang/AbMutex.h"
#include "foundation/lang/OrderedSemaphore.h"
#include "foundation/lang/Semaphore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <optional>
#include <thread>

namespace kelp::foundation {
namespace {

using namespace std::chrono_literals;

// Requesters are identities only; distinct objects serve.
struct Requesters {
    int a = 0, b = 0, c = 0, d = 0, x = 0;
};

TEST(OrderedSemaphore, IdleSemaphoreGoesToTheLongestWaiting)
{
    OrderedSemaphore sem(1, 1000);
    Requesters r;
    EXPECT_TRUE(sem.lock(&r.a));
    EXPECT_FALSE(sem.lock(&r.b)) << "at the limit: refused and queued";
    sem.unlock();
    EXPECT_FALSE(sem.lock(&r.c)) << "idle, but B waits longer";
    EXPECT_TRUE(sem.lock(&r.b)) << "B is first in the queue";
    EXPECT_FALSE(sem.lock(&r.c)) << "at the limit again";
    sem.unlock();
    EXPECT_TRUE(sem.lock(&r.c)) << "B left the queue when granted, so C is first";
}

TEST(OrderedSemaphore, BusySemaphoreBelowItsLimitIgnoresTheQueue)
{
    OrderedSemaphore sem(2, 1000);
    Requesters r;
    ASSERT_TRUE(sem.lock(&r.a));
    ASSERT_TRUE(sem.lock(&r.x));
    EXPECT_FALSE(sem.lock(&r.b)) << "at the limit: B queued";
    sem.unlock();
    EXPECT_TRUE(sem.lock(&r.d)) << "one permit held: D granted although B waits";
    EXPECT_FALSE(sem.lock(&r.b));
}

TEST(OrderedSemaphore, ARequesterAskingTwiceStandsOnceInTheQueue)
{
    OrderedSemaphore sem(1, 1000);
    Requesters r;
    ASSERT_TRUE(sem.lock(&r.a));
    EXPECT_FALSE(sem.lock(&r.b));
    EXPECT_FALSE(sem.lock(&r.b));
    EXPECT_FALSE(sem.lock(&r.c));
    sem.unlock();
    EXPECT_TRUE(sem.lock(&r.b));
    sem.unlock();
    // A second entry of B would still stand before C and keep the idle semaphore from it.
    EXPECT_TRUE(sem.lock(&r.c));
}

TEST(OrderedSemaphore, WithdrawnRequesterNoLongerBlocksAnIdleSemaphore)
{
    OrderedSemaphore sem(1, 1000);
    Requesters r;
    ASSERT_TRUE(sem.lock(&r.a));
    EXPECT_FALSE(sem.lock(&r.b));
    EXPECT_FALSE(sem.lock(&r.c));
    sem.unlock();
    sem.withdraw(&r.b); // B's job was cancelled: it will never ask again
    EXPECT_TRUE(sem.lock(&r.c)) << "C is now the longest waiting";
    sem.unlock();
    sem.withdraw(&r.d); // never queued: nothing changes
    EXPECT_TRUE(sem.lock(&r.a)) << "queue empty: anyone is granted";
}

TEST(OrderedSemaphore, UnlockWithoutAPermitStaysAtZero)
{
    OrderedSemaphore sem(1, 1000);
    Requesters r;
    sem.unlock();
    EXPECT_TRUE(sem.lock(&r.a));
    EXPECT_FALSE(sem.lock(&r.b)) << "a count below zero would grant a second permit";
    EXPECT_EQ(sem.getSleepTime(), 1000);
}

TEST(Semaphore, LockRespectsTheLimitAndUnlockStaysAtZero)
{
    Semaphore sem(2, 1000);
    sem.unlock();
    sem.unlockNotify();
    EXPECT_TRUE(sem.lock());
    EXPECT_TRUE(sem.lock());
    EXPECT_FALSE(sem.lock());
    sem.unlock();
    EXPECT_TRUE(sem.lock());
    EXPECT_EQ(sem.getSleepTime(), 1000);
}

// Runs a blocking wait on its own thread and returns once that thread is about to wait, so the
// wake-up usually finds it waiting. The result is awaited with a generous bound, so a waiter that
// is never woken fails the test instead of hanging it; the thread is then stopped.
class Waiter {
public:
    explicit Waiter(std::function<bool(std::stop_token)> wait)
        : i_oThread([this, wait = std::move(wait)](std::stop_token stop) {
              i_oStarted.count_down();
              i_oResult.set_value(wait(stop));
          })
    {
        i_oStarted.wait();
    }

    std::optional<bool> result()
    {
        if (!test::waitMoving([&](int ms) {
                return i_oFuture.wait_for(std::chrono::milliseconds(ms))
                    == std::future_status::ready;
            }))
            return std::nullopt;
        return i_oFuture.get();
    }
    void requestStop() { i_oThread.request_stop(); }

private:
    std::latch i_oStarted{1};
    std::promise<bool> i_oResult;
    std::future<bool> i_oFuture = i_oResult.get_future();
    std::jthread i_oThread;
};

TEST(Semaphore, LockWaitIsWokenByUnlockNotify)
{
    Semaphore sem(1, 1000);
    ASSERT_TRUE(sem.lock());
    Waiter waiter([&](std::stop_token stop) { return sem.lockWait(stop); });
    sem.unlockNotify();
    EXPECT_EQ(waiter.result(), std::optional<bool>(false)) << "granted, not interrupted";
    EXPECT_FALSE(sem.lock()) << "the waiter holds the permit";
}

TEST(Semaphore, StoppedLockWaitAnswersTrueWithoutAPermit)
{
    Semaphore sem(1, 1000);
    ASSERT_TRUE(sem.lock());
    Waiter waiter([&](std::stop_token stop) { return sem.lockWait(stop); });
    waiter.requestStop();
    EXPECT_EQ(waiter.result(), std::optional<bool>(true));
    EXPECT_FALSE(sem.lock()) << "still the one permit of the main thread";
    sem.unlock();
    EXPECT_TRUE(sem.lock()) << "the stopped waiter took nothing";
}

TEST(Semaphore, LockWaitTakesAFreePermitEvenWhenAlreadyStopped)
{
    Semaphore sem(1, 1000);
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(sem.lockWait(stopped.get_token()));
    EXPECT_FALSE(sem.lock());
}

class StageMutex : public AbMutex {};

TEST(AbMutex, LockIsNotReentrantAndAnyThreadMayUnlock)
{
    StageMutex mutex;
    EXPECT_TRUE(mutex.lock());
    EXPECT_FALSE(mutex.lock());
    std::jthread([&] { mutex.unlock(); }).join();
    EXPECT_TRUE(mutex.lock());
}

TEST(AbMutex, UnlockNotifyOnAnUnlockedMutexChangesNothing)
{
    StageMutex mutex;
    mutex.unlockNotify();
    EXPECT_TRUE(mutex.lock());
    EXPECT_FALSE(mutex.lock()) << "still a two-state lock";
    mutex.unlockNotify();
    mutex.unlockNotify();
    EXPECT_TRUE(mutex.lock());
}

TEST(AbMutex, LockWaitIsWokenByUnlockNotifyOrStopped)
{
    StageMutex mutex;
    ASSERT_TRUE(mutex.lock());
    {
        Waiter waiter([&](std::stop_token stop) { return mutex.lockWait(stop); });
        mutex.unlockNotify();
        EXPECT_EQ(waiter.result(), std::optional<bool>(false));
        EXPECT_FALSE(mutex.lock()) << "the waiter locked it";
    }
    {
        Waiter waiter([&](std::stop_token stop) { return mutex.lockWait(stop); });
        waiter.requestStop();
        EXPECT_EQ(waiter.result(), std::optional<bool>(true));
    }
    mutex.unlock();
    EXPECT_TRUE(mutex.lock()) << "the stopped waiter did not lock";
}

} // namespace
} // namespace kelp::foundation
