// "VexSock7": the network print-server port.
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

class IfVexSock7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexSock7";

    virtual int start(IfVexCallback *cb) = 0;
    virtual int stop(IfVexCallback *cb) = 0;
};

} // namespace kelp::vex
