// A recursive mutex that knows how many levels the calling thread holds, so a thread can let go
// of all of them around a wait for the operator and take them back afterwards (Java's monitor
// wait does the same). Lockable, so std::unique_lock and std::scoped_lock work with it. Any
// thread; owned by whoever guards data with it.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace kelp::foundation {

class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock &) = delete;
    RecursiveLock &operator=(const RecursiveLock &) = delete;

    void lock();
    bool try_lock();
    void unlock();

    // The levels the calling thread holds (0 when another thread or nobody holds it).
    int heldLevels() const;

    // Releases every level the constructing thread holds and takes them all back when it ends;
    // does nothing for a thread that holds none.
    class Released {
    public:
        explicit Released(RecursiveLock &lock);
        ~Released();
        Released(const Released &) = delete;
        Released &operator=(const Released &) = delete;

    private:
        RecursiveLock &i_oLock;
        int i_iLevels;
    };

private:
    std::recursive_mutex i_oMutex;
    std::atomic<std::thread::id> i_oOwner{};
    // Written only by the owner while it holds the mutex.
    int i_iDepth = 0;
};

} // namespace kelp::foundation
