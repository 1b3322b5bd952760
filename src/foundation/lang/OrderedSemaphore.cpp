#include "foundation/lang/OrderedSemaphore.h"

#include <algorithm>

namespace kelp::foundation {

OrderedSemaphore::OrderedSemaphore(int max, int msSleep) : i_nMax(max), i_msSleep(msSleep) {}

bool OrderedSemaphore::lock(Requester requester)
{
    std::scoped_lock lock(i_oLock);
    const auto queued = std::find(i_oThrd_l.begin(), i_oThrd_l.end(), requester);
    bool grant = false;
    if (i_nUse < i_nMax) {
        // The waiting list only matters for an idle semaphore: a busy one below its limit goes
        // to whoever asks first.
        grant = i_nUse > 0 || i_oThrd_l.empty() || i_oThrd_l.front() == requester;
    }
    if (grant) {
        ++i_nUse;
        if (queued != i_oThrd_l.end())
            i_oThrd_l.erase(queued);
    } else if (queued == i_oThrd_l.end()) {
        i_oThrd_l.push_back(requester);
    }
    return grant;
}

void OrderedSemaphore::unlock()
{
    std::scoped_lock lock(i_oLock);
    if (i_nUse > 0)
        --i_nUse;
}

void OrderedSemaphore::withdraw(Requester requester)
{
    std::scoped_lock lock(i_oLock);
    std::erase(i_oThrd_l, requester);
}

int OrderedSemaphore::getSleepTime() const
{
    std::scoped_lock lock(i_oLock);
    return i_msSleep;
}

} // namespace kelp::foundation
