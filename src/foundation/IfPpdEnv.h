// What the file-sharing set-up reads of the environment document: the PPD folder and file. The
// settings store installs its environment document here once it exists; until then get()
// answers nullptr and the PPD steps fail (reported to the default handler).
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfPpdEnv {
public:
    virtual ~IfPpdEnv() = default;

    // The PPD folder, without and with a trailing separator.
    virtual QString queryPpdDir() const = 0;
    virtual QString queryPpdDir_() const = 0;
    // The PPD folder's own name ("PPD"), which is also its share name.
    virtual QString queryPpdDesc() const = 0;
    // The PPD file's name.
    virtual QString getPpdFileName() const = 0;

    // The installed environment document, nullptr while none exists. Thread-safe.
    static IfPpdEnv *get();
    // Installs (or, with nullptr, removes) the environment document and returns the one
    // installed before. The caller keeps ownership and keeps it alive until it is removed.
    static IfPpdEnv *install(IfPpdEnv *env);
};

} // namespace kelp::foundation
