// File names of the profile database and its tools, and the profile kinds. Static and
// stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class ProfileLiteral {
public:
    static constexpr const char *FNAME_PROFILE_DB = "Profile.mdb";
    static constexpr const char *FNAME_PROFILE_DB_NEW = "Profile_new.mdb";
    static constexpr const char *FNAME_PROFILE_DB_BAK = "Profile_Backup.mdb";
    // The database's lock file.
    static constexpr const char *FNAME_PROFILE_DB_WRK = "Profile.ldb";
    static constexpr const char *FNAME_PROFILE_MANAGER_ORB = "ProfileManager7.exe";
    static constexpr const char *FNAME_PROFILE_MANAGER_CPSI = "ProfileManager.exe";
    static constexpr const char *DESC_DEVICE = "Device";
    static constexpr const char *DESC_INPUT = "Input";

    static constexpr int TYPE_UNDEF = -1;
    static constexpr int TYPE_DEVICE = 0;
    static constexpr int TYPE_INPUT = 1;

    // The device profile's "DotTypeCode": 1 fixed (normal) dots, whose size cannot be chosen;
    // 2 variable dots.
    static constexpr int DOT_TYPE_ND = 1;
    static constexpr int DOT_TYPE_VD = 2;

    // The profile manager program of the application state's engine core.
    static QString getProfileManagerModuleName();
};

} // namespace kelp::foundation
