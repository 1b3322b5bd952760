#include "foundation/lang/MemoryReclaimScope.h"

#include "foundation/lang/IfMemoryReclaimer.h"

#include <mutex>

namespace kelp::foundation {

namespace {

// The open scopes of the process and whether a reclaim was asked for while they were open.
struct MemoryReclaimScopeState {
    std::mutex oLock;
    int nOpen = 0;
    bool bPending = false;
};

MemoryReclaimScopeState &memoryReclaimScopeState()
{
    static MemoryReclaimScopeState c_oState;
    return c_oState;
}

} // namespace

MemoryReclaimScope::MemoryReclaimScope()
{
    MemoryReclaimScopeState &state = memoryReclaimScopeState();
    std::scoped_lock guard(state.oLock);
    ++state.nOpen;
}

MemoryReclaimScope::~MemoryReclaimScope()
{
    MemoryReclaimScopeState &state = memoryReclaimScopeState();
    bool reclaim = false;
    {
        std::scoped_lock guard(state.oLock);
        if (--state.nOpen == 0) {
            reclaim = state.bPending;
            state.bPending = false;
        }
    }
    // Outside the lock: the reclaim logs and tells the memory panels, which may take a while.
    if (reclaim) {
        try {
            IfMemoryReclaimer::getInstance().reclaimAfterOperation();
        } catch (...) {
            // A destructor lets nothing out; the monitor reports its own failures.
        }
    }
}

void MemoryReclaimScope::request()
{
    MemoryReclaimScopeState &state = memoryReclaimScopeState();
    {
        std::scoped_lock guard(state.oLock);
        if (state.nOpen > 0) {
            state.bPending = true;
            return;
        }
    }
    IfMemoryReclaimer::getInstance().invokeGc();
}

bool MemoryReclaimScope::isOpen()
{
    MemoryReclaimScopeState &state = memoryReclaimScopeState();
    std::scoped_lock guard(state.oLock);
    return state.nOpen > 0;
}

} // namespace kelp::foundation
