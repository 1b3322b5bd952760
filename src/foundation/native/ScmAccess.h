// Wrapper of the service-control library "VexScmAccs7": stops, starts and looks up Windows
// services for the service adapter and the file-sharing and firewall set-ups. Process-wide
// singleton with the service logger; any thread, calls are not serialised.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QString>

namespace kelp::foundation {

class BOOLEAN;
class IfAppEnv;

class ScmAccess : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static ScmAccess &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Stops (starts) the service and watches its state every watchInterval ms for up to
    // timeout s; NATIVE_SUCCESS once it is stopped (running). The environment document is the
    // caller's context; the library on this platform does not read it.
    int stopService(const IfAppEnv *env, const QString &name, int watchInterval, int timeout);
    int startService(const IfAppEnv *env, const QString &name, int watchInterval, int timeout);
    // On success the box says whether the service is installed.
    int isExistService(const IfAppEnv *env, const QString &name, BOOLEAN &exists);
    // Empty when the service is unknown (reported).
    QString getServiceDisplayName(const QString &name);

private:
    ScmAccess();
};

} // namespace kelp::foundation
