// "VexScuCtrl7": the rights of the user running the program.
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexScuCtrl7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexScuCtrl7";

    virtual bool checkImpersonateUser(IfVexCallback *cb) = 0;
    virtual bool checkImpersonateAccount(IfVexCallback *cb) = 0;
    virtual bool checkAdministrator(IfVexCallback *cb) = 0;
};

} // namespace kelp::vex
