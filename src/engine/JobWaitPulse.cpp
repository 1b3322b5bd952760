#include "engine/JobWaitPulse.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kelp::engine {

namespace {

struct PulseState {
    std::mutex oLock;
    std::condition_variable oCond;
    std::uint64_t nPulse = 0;
};

// Never destroyed: workers of channels torn down by static destructors at process end still
// wait and pulse here, whatever the order of those destructors.
PulseState &pulseState()
{
    static PulseState *const c_pState = new PulseState;
    return *c_pState;
}

} // namespace

std::uint64_t JobWaitPulse::current()
{
    PulseState &state = pulseState();
    std::scoped_lock guard(state.oLock);
    return state.nPulse;
}

void JobWaitPulse::pulse()
{
    PulseState &state = pulseState();
    {
        std::scoped_lock guard(state.oLock);
        ++state.nPulse;
    }
    state.oCond.notify_all();
}

void JobWaitPulse::waitAfter(std::uint64_t seen, int msBound)
{
    PulseState &state = pulseState();
    std::unique_lock guard(state.oLock);
    state.oCond.wait_for(guard, std::chrono::milliseconds(msBound),
                         [&state, seen] { return state.nPulse != seen; });
}

} // namespace kelp::engine
