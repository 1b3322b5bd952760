/*
 * Guards a flag with a mutex held only inside each call, so the flag carries the locked state
 * between calls.
 */
#include "foundation/lang/AbMutex.h"

namespace kelp::foundation {

bool AbMutex::lock()
{
    std::scoped_lock lock(i_oLock);
    if (i_bLock)
        return false;
    i_bLock = true;
    return true;
}

bool AbMutex::lockWait(std::stop_token stop)
{
    std::unique_lock lock(i_oLock);
    // The flag is tested first, so a free lock is taken even after a stop request.
    if (!i_oFree.wait(lock, stop, [this] { return !i_bLock; }))
        return true;
    i_bLock = true;
    return false;
}

void AbMutex::unlock()
{
    std::scoped_lock lock(i_oLock);
    i_bLock = false;
}

void AbMutex::unlockNotify()
{
    std::scoped_lock lock(i_oLock);
    if (!i_bLock)
        return;
    i_bLock = false;
    i_oFree.notify_all();
}

} // namespace kelp::foundation
