// "VexMsg7": texts of system error numbers.
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexMsg7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexMsg7";

    // The operating system's text of an error code.
    virtual QString getNativeMsg(qint32 number) = 0;
    // The C library's text of an errno value.
    virtual QString getAnsiMsg(qint32 number) = 0;
};

} // namespace kelp::vex
