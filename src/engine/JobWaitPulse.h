// The wake-up of the job engine's polling waits (a request's predecessor, the printer's print
// order, the parallel-step semaphores). Every change that can end such a wait pulses it, so a
// waiter goes on at once; the design's poll intervals stay as the upper bounds of each wait.
// Process-wide; any thread.
#pragma once

#include <cstdint>

namespace kelp::engine {

class JobWaitPulse {
public:
    // The number of pulses so far; read it before testing the condition waited for.
    static std::uint64_t current();
    // Wakes every waiter.
    static void pulse();
    // Returns after a pulse later than seen, or after msBound at most.
    static void waitAfter(std::uint64_t seen, int msBound);

private:
    JobWaitPulse() = delete;
};

} // namespace kelp::engine
