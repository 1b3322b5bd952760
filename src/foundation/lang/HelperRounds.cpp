#include "foundation/lang/HelperRounds.h"

#include <algorithm>
#include <system_error>

namespace kelp::foundation {

HelperRounds::HelperRounds(std::size_t most) : i_nMost(std::max<std::size_t>(most, 1)) {}

HelperRounds::~HelperRounds()
{
    {
        std::scoped_lock lock(i_oLock);
        i_bEnding = true;
    }
    i_oWake.notify_all();
    for (std::thread &helper : i_oThread_l)
        helper.join();
}

void HelperRounds::run(std::size_t count, const std::function<void(std::size_t)> &work,
                       std::size_t threads)
{
    // A round asked for from inside one of its own items (a GUI call served meanwhile) runs its
    // items here: the helpers are busy with the outer round.
    if (i_oRoundThread.load() == std::this_thread::get_id()) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    const std::scoped_lock oneRound(i_oRound);
    i_oRoundThread.store(std::this_thread::get_id());
    // Helpers besides this thread.
    const std::size_t at = std::min({count, threads, i_nMost});
    const std::size_t wanted = at > 1 ? at - 1 : 0;
    {
        std::scoped_lock lock(i_oLock);
        while (i_oThread_l.size() < wanted) {
            try {
                i_oThread_l.emplace_back([this] { _serve(); });
            } catch (const std::system_error &) {
                break; // no more threads to be had: the ones there and this one do the rest
            }
        }
        i_pWork = &work;
        i_nCount = count;
        i_nNext.store(0);
        i_nSeats = std::min(wanted, i_oThread_l.size());
    }
    i_oWake.notify_all();
    _take(work, count);
    std::unique_lock lock(i_oLock);
    // Seats no helper took by now are not needed: every item has been handed out.
    i_nSeats = 0;
    i_oIdle.wait(lock, [this] { return i_nInside == 0; });
    i_pWork = nullptr;
    i_oRoundThread.store(std::thread::id());
}

void HelperRounds::_take(const std::function<void(std::size_t)> &work, std::size_t count)
{
    for (std::size_t i = i_nNext++; i < count; i = i_nNext++)
        work(i);
}

void HelperRounds::_serve()
{
    std::unique_lock lock(i_oLock);
    for (;;) {
        i_oWake.wait(lock, [this] { return i_nSeats > 0 || i_bEnding; });
        if (i_bEnding)
            return;
        --i_nSeats;
        ++i_nInside;
        const std::function<void(std::size_t)> &work = *i_pWork;
        const std::size_t count = i_nCount;
        lock.unlock();
        _take(work, count);
        lock.lock();
        if (--i_nInside == 0)
            i_oIdle.notify_all();
    }
}

} // namespace kelp::foundation
