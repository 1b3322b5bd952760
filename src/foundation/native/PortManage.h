// Wrapper of the port manager library "VexPortMgr7": lists the printers on the IEEE 1394 and
// USB 2.0 ports and detects a doubled IEEE 1394 connection and repeated USB 2.0 device names.
// Process-wide singleton with the printer-status logger; any thread, each library call holds the
// wrapper's lock for its whole length.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::foundation {

class PortRecords;

class PortManage : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static PortManage &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Appends one record per printer on ports of that kind; NATIVE_SUCCESS or NATIVE_FAILED.
    int enumPorts(int portCode, PortRecords &records);
    // Not 0 when two USB 2.0 printers have the same device name.
    int checkUsb2PrinterNameRepetition();
    // Not 0 when an IEEE 1394 printer shows on the bus twice.
    int check1394BusRepetition();

private:
    PortManage();
};

} // namespace kelp::foundation
