// Two-state lock (not re-entrant, no owner) that serialises engine calls which must not overlap.
// Concrete subclasses are process-wide singletons of the job engine; any thread may unlock.
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace kelp::foundation {

class AbMutex {
public:
    virtual ~AbMutex() = default;

    AbMutex(const AbMutex &) = delete;
    AbMutex &operator=(const AbMutex &) = delete;

    // Locks and answers true when unlocked; otherwise answers false.
    bool lock();
    // Waits while locked, then locks and answers false. A stop request ends the wait and answers
    // true without locking, as an interrupted Java wait does.
    bool lockWait(std::stop_token stop = {});
    // Unlocks without waking waiters of lockWait.
    void unlock();
    // When locked, unlocks and wakes the waiters of lockWait; when unlocked, does nothing.
    void unlockNotify();

protected:
    AbMutex() = default;

private:
    std::mutex i_oLock;
    std::condition_variable_any i_oFree;
    bool i_bLock = false;
};

} // namespace kelp::foundation
