/*
 * Pairs a recursive mutex with an owner id and a depth, both changed only while the mutex is held,
 * so a thread can count its own levels and Released can unwind and retake that many.
 */
#include "foundation/lang/RecursiveLock.h"

namespace kelp::foundation {

void RecursiveLock::lock()
{
    i_oMutex.lock();
    i_oOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++i_iDepth;
}

bool RecursiveLock::try_lock()
{
    if (!i_oMutex.try_lock())
        return false;
    i_oOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    ++i_iDepth;
    return true;
}

void RecursiveLock::unlock()
{
    // The owner is cleared while the mutex is still held; done after the release, it could wipe
    // the id a new owner had just stored.
    if (--i_iDepth == 0)
        i_oOwner.store(std::thread::id(), std::memory_order_relaxed);
    i_oMutex.unlock();
}

int RecursiveLock::heldLevels() const
{
    // Only the owner can see its own id here; its depth is then stable for it.
    return i_oOwner.load(std::memory_order_relaxed) == std::this_thread::get_id() ? i_iDepth : 0;
}

RecursiveLock::Released::Released(RecursiveLock &lock) : i_oLock(lock), i_iLevels(lock.heldLevels())
{
    for (int i = 0; i < i_iLevels; ++i)
        i_oLock.unlock();
}

RecursiveLock::Released::~Released()
{
    for (int i = 0; i < i_iLevels; ++i)
        i_oLock.lock();
}

} // namespace kelp::foundation
