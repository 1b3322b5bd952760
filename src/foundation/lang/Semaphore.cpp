#include "foundation/lang/Semaphore.h"

namespace kelp::foundation {

Semaphore::Semaphore(int max, int msSleep) : i_nMax(max), i_msSleep(msSleep) {}

bool Semaphore::lock()
{
    std::scoped_lock lock(i_oLock);
    if (i_nUse >= i_nMax)
        return false;
    ++i_nUse;
    return true;
}

bool Semaphore::lockWait(std::stop_token stop)
{
    std::unique_lock lock(i_oLock);
    // A permit that is free on arrival is taken even when a stop was already requested, as Java
    // only notices the interrupt once it has to wait.
    if (!i_oFree.wait(lock, stop, [this] { return i_nUse < i_nMax; }))
        return true;
    ++i_nUse;
    return false;
}

void Semaphore::unlock()
{
    std::scoped_lock lock(i_oLock);
    if (i_nUse > 0)
        --i_nUse;
}

void Semaphore::unlockNotify()
{
    std::scoped_lock lock(i_oLock);
    if (i_nUse <= 0)
        return;
    --i_nUse;
    i_oFree.notify_all();
}

int Semaphore::getSleepTime() const
{
    std::scoped_lock lock(i_oLock);
    return i_msSleep;
}

} // namespace kelp::foundation
