// What the foundation reads of the environment document before that document's own class is
// linked in. The settings store installs its environment document here once it exists; until then
// get() answers nullptr, which the loggers and handlers read as "no environment document yet".
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfAppEnv {
public:
    virtual ~IfAppEnv() = default;

    // Application log folder, ending in a separator.
    virtual QString queryAppLogDir_() const = 0;
    // Localisation folder, ending in a separator.
    virtual QString queryLocalizeDir_() const = 0;
    // Length unit index chosen by the operator: 0 millimetres, 1 inches.
    virtual int getLengthUnit() const = 0;
    // Pause in milliseconds added to the RIP engine's progress reports of its rasterising phase
    // (0: none).
    virtual int queryRipNotifySleep_() const { return 0; }

    // The installed environment document, nullptr while none exists. Thread-safe.
    static IfAppEnv *get();
    // Installs (or, with nullptr, removes) the environment document. The caller keeps ownership
    // and must keep the object alive until it is removed again.
    static void install(IfAppEnv *env);
};

} // namespace kelp::foundation
