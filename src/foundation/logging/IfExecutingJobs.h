// How many jobs are being spooled, ripped or printed, which decides whether running out of
// memory ends the program now. The program's wiring installs the job controller here; until then
// no job runs.
// Thread-safe.
#pragma once

namespace kelp::foundation {

class IfExecutingJobs {
public:
    virtual ~IfExecutingJobs() = default;

    // Number of job structures that are executing.
    virtual int getExecutingJobCount() const = 0;

    // The installed object, or the built-in default while none is.
    static IfExecutingJobs &getInstance();
    // Installs (or, with nullptr, removes) the object. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfExecutingJobs *instance);
};

} // namespace kelp::foundation
