// The end of the program as the foundation asks for it (out of memory, bug aborts, libraries
// that cannot load). The shell's shut-down controller installs itself here; until then a
// built-in default ends the process directly. Callable from any thread.
#pragma once

namespace kelp::foundation {

class IfEpilogue {
public:
    virtual ~IfEpilogue() = default;

    // Orderly exit (status 0) when orderly and memory did not run out, else the abort sequence
    // (status 1). Refused while a hot-folder change runs.
    virtual void exit(bool orderly) = 0;
    // Abort sequence, status 1. Refused while a hot-folder change runs.
    virtual void abort() = 0;

    // The installed shut-down controller, or the built-in default while none is. The default
    // refuses while a hot-folder change runs (and logs the refusal at WARNING); otherwise it
    // sets the finalizing flag, closes every log output and ends the process at once.
    static IfEpilogue &getInstance();
    // Installs (or, with nullptr, removes) the shut-down controller. The caller keeps ownership
    // and keeps the object alive until it is removed again.
    static void setInstance(IfEpilogue *epilogue);
};

} // namespace kelp::foundation
