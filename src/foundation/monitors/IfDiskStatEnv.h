// What the disk monitor reads of the environment document: the job root folder, its drive and
// the free space to keep there. The environment document installs itself here once it exists;
// until then a built-in default answers the document's defaults (no job root, 1 GB reserve).
// Any thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class IfDiskStatEnv {
public:
    virtual ~IfDiskStatEnv() = default;

    // The job root folder; empty while none is chosen.
    virtual QString getJobRootDirectory() const = 0;
    // The first character of the job root folder in upper case; empty without a job root.
    virtual QString getJobDrive() const = 0;
    // Free space to keep on the job drive, in GB.
    virtual int getDiskKeepGb() const = 0;
    // The same in bytes (1 GB = 2^30 bytes).
    virtual std::int64_t queryDiskKeepByte() const
    {
        return std::int64_t(getDiskKeepGb()) * (std::int64_t(1) << 30);
    }

    // The installed object, or the built-in defaults while none is.
    static IfDiskStatEnv &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfDiskStatEnv *setInstance(IfDiskStatEnv *env);
};

} // namespace kelp::foundation
