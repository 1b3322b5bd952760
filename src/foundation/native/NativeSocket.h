// Wrapper of the socket library "VexSock7": the network print-server port, opened only when the
// debug setting "EnablePrinterServerPort" is on. Process-wide singleton with the application
// logger; start-up / shut-down thread, calls are not serialised.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::foundation {

class NativeSocket : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static NativeSocket &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Opens the port: listens on the loopback address only (port KELP_PSVR_PORT, default
    // 9100). Starting an open port changes nothing.
    int start();
    // Closes the port; closing a closed port changes nothing.
    int stop();

private:
    NativeSocket();
};

} // namespace kelp::foundation
