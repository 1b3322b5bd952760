// Wrapper of the user-rights library "VexScuCtrl7", asked once by the start-up's rights check.
// Process-wide singleton with the application logger; any thread, calls are not serialised.
// On this platform each check answers whether the user can write the installation and the job
// folders; the program never requires root.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::foundation {

class SecurityControl : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static SecurityControl &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // false also when the answer cannot be had (reported).
    bool checkImpersonateUser();
    bool checkImpersonateAccount();
    bool checkAdministrator();

private:
    SecurityControl();
};

} // namespace kelp::foundation
