/*
 * Supplies time and waits from the steady clock, and lets another clock take over through one
 * atomic pointer that getInstance() reads on each call.
 */
#include "foundation/monitors/IfStatClock.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelp::foundation {

std::int64_t SteadyStatClock::currentMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyStatClock::sleep(std::chrono::milliseconds pause)
{
    std::this_thread::sleep_for(pause);
}

bool SteadyStatClock::waitPeriod(std::chrono::milliseconds period, std::stop_token stop)
{
    // Nothing else signals this variable: only the period or the stop request end the wait.
    std::condition_variable_any wakeup;
    std::mutex lock;
    std::unique_lock held(lock);
    // The predicate stays false, so a spurious wakeup goes back to waiting for the time left, and
    // a stop requested beforehand returns at once.
    wakeup.wait_for(held, stop, period, [] { return false; });
    // Asks the token because wait_for gives back the predicate's false after a timeout and after a
    // stop alike.
    return !stop.stop_requested();
}

namespace {

std::atomic<IfStatClock *> c_oIfStatClockInstance{nullptr};

} // namespace

IfStatClock &IfStatClock::getInstance()
{
    static SteadyStatClock c_oDefault;
    IfStatClock *installed = c_oIfStatClockInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

IfStatClock *IfStatClock::setInstance(IfStatClock *clock)
{
    return c_oIfStatClockInstance.exchange(clock, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
