// The memory reclaim that the exception handlers force after a failure, and the throttled one
// that loose file work asks for (MemoryReclaimScope). The memory monitor
// installs itself here; until then a reclaim does nothing. Thread-safe.
#pragma once

namespace kelp::foundation {

class IfMemoryReclaimer {
public:
    virtual ~IfMemoryReclaimer() = default;

    virtual void forceGc() = 0;
    // A reclaim that may be skipped when one ran a moment ago; by default a forced one.
    virtual void invokeGc() { forceGc(); }

    // The installed object, or the built-in default while none is.
    static IfMemoryReclaimer &getInstance();
    // Installs (or, with nullptr, removes) the object. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfMemoryReclaimer *instance);
};

} // namespace kelp::foundation
