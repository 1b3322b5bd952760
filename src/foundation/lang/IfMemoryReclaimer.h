// The memory reclaim that the exception handlers force after a failure, and the throttled one
// that loose file work asks for (MemoryReclaimScope). The program's wiring installs the memory
// monitor here first; until then a reclaim does nothing. Thread-safe.
#pragma once

namespace kelp::foundation {

class IfMemoryReclaimer {
public:
    virtual ~IfMemoryReclaimer() = default;

    virtual void forceGc() = 0;
    // A reclaim that may be skipped when one ran a moment ago; by default a forced one.
    virtual void invokeGc() { forceGc(); }
    // The forced reclaim at the end of an operation (MemoryReclaimScope): it need not be done
    // when this returns, so the operation's caller (often the GUI thread) does not wait for it;
    // by default a forced one at once.
    virtual void reclaimAfterOperation() { forceGc(); }

    // The installed object, or the built-in default while none is.
    static IfMemoryReclaimer &getInstance();
    // Installs (or, with nullptr, removes) the object. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfMemoryReclaimer *instance);
};

} // namespace kelp::foundation
