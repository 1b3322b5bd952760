// "VexScmAccs7": the service control manager (a persisted service table on this platform).
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexScmAccs7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexScmAccs7";

    // Stops (starts) the service, watching its state every watchInterval ms up to timeout s.
    virtual int stopService(IfVexCallback *cb, const QString &name, int watchInterval,
                            int timeout) = 0;
    virtual int startService(IfVexCallback *cb, const QString &name, int watchInterval,
                             int timeout) = 0;
    virtual int isExistService(IfVexCallback *cb, const QString &name, bool &exists) = 0;
    virtual QString getServiceDisplayName(IfVexCallback *cb, const QString &name) = 0;
};

} // namespace kelp::vex
