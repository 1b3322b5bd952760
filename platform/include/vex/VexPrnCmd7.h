// "VexPrnCmd7": single printer commands sent through the printer's current output port: the
// power-off timer, heater temperatures and maintenance.
#pragma once

#include "vex/VexNative.h"
#include "vex/VexPrnStat7.h"

namespace kelp::vex {

class IfVexPrnCmd7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexPrnCmd7";

    // Each sends one command to the printer (printerNo, or -1 for the printer the port settings
    // name). VEX_SUCCESS, else VEX_FAILED after notifyError.
    virtual int setPowerOff(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                            int minutes) = 0;
    virtual int setHeaterTempVqx3(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                                  int pre, int print, int after) = 0;
    virtual int setHeaterTemp(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                              int pre, int print) = 0;
    virtual int maintenance(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                            int selector) = 0;
};

} // namespace kelp::vex
