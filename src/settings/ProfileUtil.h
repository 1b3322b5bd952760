// Helpers around the profile database: whether a device or input profile file exists, the model
// a database query addresses, and the common end of a failed essential query. Static only; any
// thread.
#pragma once

#include "foundation/native/ProfileDbAccess.h"

#include <QtCore/QString>

namespace kelp::settings {

class XmlEnv;

class ProfileUtil {
public:
    static constexpr const char *MSG_NATIVE = "EJ0_PRF000_NATIVE";

    // Whether the file of that name is in the device (input) profile folder of the process-wide
    // environment document: one check, no retry and no question. False on any failure (passed
    // to the central handler) and for a name that is not a single file name, so a name read
    // from a document or archive cannot point outside the folder.
    static bool isExistDeviceProfile(const QString &fileName);
    static bool isExistInputProfile(const QString &fileName);

    // The model, sub code and inner code the environment document (or a printer's copy of it)
    // names, as the database library is asked for them; empty codes without a document.
    static foundation::ProfileDbAccess::Env queryDbEnv(const XmlEnv *env);

    // A query the program cannot go on without failed: "EJ0_PRF000_NATIVE", then the abort
    // sequence.
    static void abortOnNativeFailure();

    // Whether the name can be used as one file name inside a folder.
    static bool isSingleFileName(const QString &fileName);

private:
    ProfileUtil() = delete;
    static bool _isExistIn(const QString &folder, const QString &fileName);
};

} // namespace kelp::settings
