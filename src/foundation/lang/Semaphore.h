// Counting semaphore that bounds how many jobs run a stage at once. Any thread may take or give
// back a permit (no owner is recorded); owned by the job engine object that limits the stage.
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace kelp::foundation {

class Semaphore {
public:
    Semaphore(int max, int msSleep);

    Semaphore(const Semaphore &) = delete;
    Semaphore &operator=(const Semaphore &) = delete;

    // Takes a permit and answers true while fewer than the limit are held; else changes nothing.
    bool lock();
    // Waits until a permit is free, takes it and answers false. A stop request ends the wait
    // and answers true without a permit, as an interrupted Java wait does.
    bool lockWait(std::stop_token stop = {});
    // Gives back a permit (never below 0) without waking waiters of lockWait.
    void unlock();
    // When a permit is held, gives it back and wakes the waiters of lockWait.
    void unlockNotify();
    // How long callers of lock() sleep before they ask again; the upper bound of their wait.
    int getSleepTime() const;

private:
    mutable std::mutex i_oLock;
    std::condition_variable_any i_oFree;
    int i_nMax;
    int i_nUse = 0;
    int i_msSleep;
};

} // namespace kelp::foundation
