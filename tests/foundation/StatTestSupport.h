// Helpers of the memory, disk and CPU monitor tests: a clock the test advances by hand (pauses
// add to it, timer periods pass only when the test ticks), the environment's job root and
// reserve, and a check that another thread can take a monitor's lock. Every guard puts the
// process-wide seam back.
#pragma once

#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/monitors/IfStatClock.h"
#include "TestSupport.h"

#include <QtCore/QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kelp::foundation::stattest {

class ManualStatClock final : public IfStatClock {
public:
    ManualStatClock() : i_pPrevious(IfStatClock::setInstance(this)) {}
    ~ManualStatClock() override { IfStatClock::setInstance(i_pPrevious); }
    ManualStatClock(const ManualStatClock &) = delete;
    ManualStatClock &operator=(const ManualStatClock &) = delete;

    std::int64_t currentMillis() override
    {
        std::scoped_lock guard(i_oLock);
        return i_iNow;
    }

    void sleep(std::chrono::milliseconds pause) override
    {
        std::scoped_lock guard(i_oLock);
        i_iNow += pause.count();
        i_iPause_l.push_back(int(pause.count()));
    }

    // Ends when the test ticks (true) or when stop is requested (false).
    bool waitPeriod(std::chrono::milliseconds period, std::stop_token stop) override
    {
        std::unique_lock held(i_oLock);
        ++i_iWaits;
        ++i_iInside;
        i_oChanged.notify_all();
        const bool ticked = i_oChanged.wait(held, stop, [this] { return i_iReleased > i_iTaken; });
        --i_iInside;
        i_oChanged.notify_all();
        if (!ticked)
            return false;
        ++i_iTaken;
        i_iNow += period.count();
        return true;
    }

    void advance(std::int64_t ms)
    {
        std::scoped_lock guard(i_oLock);
        i_iNow += ms;
    }

    std::vector<int> pauses()
    {
        std::scoped_lock guard(i_oLock);
        return i_iPause_l;
    }

    // Bounded: true once a timer has started its count-th wait.
    bool awaitWaits(int count)
    {
        std::unique_lock held(i_oLock);
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(held, std::chrono::milliseconds(ms),
                                       [&] { return i_iWaits >= count; });
        });
    }

    // Lets one period pass and returns once the timer has run and waits again (bounded).
    bool tick()
    {
        std::unique_lock held(i_oLock);
        const int target = i_iWaits + 1;
        ++i_iReleased;
        i_oChanged.notify_all();
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(held, std::chrono::milliseconds(ms),
                                       [&] { return i_iWaits >= target; });
        });
    }

    // Bounded: true once no timer waits here any more.
    bool awaitNoneWaiting()
    {
        std::unique_lock held(i_oLock);
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(held, std::chrono::milliseconds(ms),
                                       [&] { return i_iInside == 0; });
        });
    }

private:
    IfStatClock *i_pPrevious;
    std::mutex i_oLock;
    std::condition_variable_any i_oChanged;
    std::int64_t i_iNow = 1'000'000;
    std::vector<int> i_iPause_l;
    int i_iWaits = 0;
    int i_iInside = 0;
    int i_iReleased = 0;
    int i_iTaken = 0;
};

class FakeDiskStatEnv final : public IfDiskStatEnv {
public:
    QString sJobRoot;
    QString sDrive = QStringLiteral("T");
    int iKeepGb = 1;

    FakeDiskStatEnv() : i_pPrevious(IfDiskStatEnv::setInstance(this)) {}
    ~FakeDiskStatEnv() override { IfDiskStatEnv::setInstance(i_pPrevious); }
    FakeDiskStatEnv(const FakeDiskStatEnv &) = delete;
    FakeDiskStatEnv &operator=(const FakeDiskStatEnv &) = delete;

    QString getJobRootDirectory() const override { return sJobRoot; }
    QString getJobDrive() const override { return sDrive; }
    int getDiskKeepGb() const override { return iKeepGb; }

private:
    IfDiskStatEnv *i_pPrevious;
};

// Bounded: true when another thread gets through the action, which fails while the calling
// thread holds a lock the action needs.
// The helper thread is detached, so a failing check does not wait for the lock for ever.
inline bool runsOnAnotherThread(std::function<void()> action)
{
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([action = std::move(action), finished] {
        action();
        finished->set_value();
    }).detach();
    return test::waitMoving([&](int ms) {
        return done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    });
}

} // namespace kelp::foundation::stattest
