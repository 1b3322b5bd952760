// One operator-level operation (a listing of the stored jobs, the intake of a file, the save of
// a job's documents) as far as memory reclaim goes. File work that let go of large buffers asks
// for a reclaim through request(); while any scope is open, on any thread, the request is only
// noted and the last scope to close asks for one forced reclaim for all of them (the memory
// monitor trims the heap on a thread of its own once operations pause, so the closing thread
// does not wait).
// Outside every scope a request is a throttled reclaim, so a run of loose file operations trims
// the heap at most once a second and never once per file. Thread-safe; scopes nest and may be
// opened on several threads at once.
#pragma once

namespace kelp::foundation {

class MemoryReclaimScope {
public:
    MemoryReclaimScope();
    ~MemoryReclaimScope();
    MemoryReclaimScope(const MemoryReclaimScope &) = delete;
    MemoryReclaimScope &operator=(const MemoryReclaimScope &) = delete;

    // Asks for a reclaim after the current operation (see above).
    static void request();
    // Whether a scope is open anywhere in the process.
    static bool isOpen();
};

} // namespace kelp::foundation
