#include "foundation/logging/ThreadOwner.h"

#include "foundation/logging/GuiThreadCall.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <atomic>
#include <cstdint>
#include <exception>

#ifdef __linux__
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kelp::foundation {

ThreadOwner &ThreadOwner::getInstance()
{
    static ThreadOwner c_oInstance;
    return c_oInstance;
}

namespace {

#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
// The system's scheduling attributes, as its sched_setattr call takes them (the C library has no
// call of its own for it).
struct SchedulingAttributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtimeNs; // for the fair policies: the time slice asked for
    std::uint64_t deadlineNs;
    std::uint64_t periodNs;
};

// The shortest slice the system grants.
constexpr std::uint64_t SHORT_SLICE_NS = 100000;
#endif

} // namespace

bool ThreadOwner::askShortTimeSlices()
{
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    SchedulingAttributes attributes{};
    if (::syscall(SYS_sched_getattr, 0, &attributes, unsigned(sizeof attributes), 0u) != 0)
        return false;
    if (attributes.policy != SCHED_OTHER && attributes.policy != SCHED_BATCH)
        return false;
    // Everything read is given back as it was (the niceness above all), only the slice asked.
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtimeNs = SHORT_SLICE_NS;
    if (::syscall(SYS_sched_setattr, 0, &attributes, 0u) != 0)
        return false;
    SchedulingAttributes taken{};
    return ::syscall(SYS_sched_getattr, 0, &taken, unsigned(sizeof taken), 0u) == 0 &&
           taken.runtimeNs == SHORT_SLICE_NS;
#else
    return false;
#endif
}

ThreadOwner::~ThreadOwner()
{
    // After main() nothing may be waited for: the objects the threads use may be gone already.
    // The shut-down's stopAll() is what joins them.
    for (Owned &owned : i_oOwned_l)
        owned.oThread.detach();
}

bool ThreadOwner::start(std::function<void(std::stop_token)> work)
{
    _joinEnded();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    try {
        std::jthread thread([work = std::move(work), ended](std::stop_token stop) {
            try {
                work(stop);
            } catch (...) {
                // Nothing may leave a thread's function: std::terminate would end the program.
                SimpleExceptionHandler::handleCurrent();
            }
            ended->store(true);
        });
        std::scoped_lock guard(i_oLock);
        i_oOwned_l.push_back({std::move(thread), std::move(ended)});
    } catch (...) {
        return false;
    }
    return true;
}

void ThreadOwner::adopt(std::jthread thread)
{
    if (!thread.joinable())
        return;
    std::scoped_lock guard(i_oLock);
    i_oOwned_l.push_back({std::move(thread), nullptr});
}

void ThreadOwner::_joinEnded()
{
    std::vector<Owned> ended;
    {
        std::scoped_lock guard(i_oLock);
        for (auto it = i_oOwned_l.begin(); it != i_oOwned_l.end();) {
            if (it->pEnded && it->pEnded->load()) {
                ended.push_back(std::move(*it));
                it = i_oOwned_l.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock; each has returned from its work already.
    for (Owned &owned : ended)
        owned.oThread.join();
}

void ThreadOwner::stopAll()
{
    // At the end of main() the GUI thread joins here with no event loop left: an owned thread
    // that asks the operator meanwhile (a command's question, the central handler's message) is
    // served while this waits, or the join would never end.
    GuiThreadCall::whileServing([this] { _stopAll(); });
}

void ThreadOwner::_stopAll()
{
    for (;;) {
        std::vector<Owned> owned;
        {
            std::scoped_lock guard(i_oLock);
            owned.swap(i_oOwned_l);
        }
        if (owned.empty())
            return;
        for (Owned &each : owned)
            each.oThread.request_stop();
        for (Owned &each : owned) {
            if (each.oThread.get_id() == std::this_thread::get_id())
                each.oThread.detach();
            else
                each.oThread.join();
        }
    }
}

int ThreadOwner::countOwned() const
{
    std::scoped_lock guard(i_oLock);
    return int(i_oOwned_l.size());
}

} // namespace kelp::foundation
