// The time the memory, disk and CPU monitors go by: a monotonic millisecond clock, the pause
// between two reclaim passes and the wait of the CPU timer. The built-in default uses the
// steady clock; tests install a clock they advance by hand. Any thread; the installed object is
// process-wide.
#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace kelp::foundation {

class IfStatClock {
public:
    virtual ~IfStatClock() = default;

    // Milliseconds of a clock that never goes back (a changed wall clock must neither stop the
    // throttles nor refresh too often).
    virtual std::int64_t currentMillis() = 0;
    virtual void sleep(std::chrono::milliseconds pause) = 0;
    // Waits one timer period, ending early when stop is requested; false once it is.
    virtual bool waitPeriod(std::chrono::milliseconds period, std::stop_token stop) = 0;

    // The installed object, or the steady-clock default while none is.
    static IfStatClock &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfStatClock *setInstance(IfStatClock *clock);
};

// The steady clock of the system and real sleeps.
class SteadyStatClock final : public IfStatClock {
public:
    std::int64_t currentMillis() override;
    void sleep(std::chrono::milliseconds pause) override;
    bool waitPeriod(std::chrono::milliseconds period, std::stop_token stop) override;
};

} // namespace kelp::foundation
