// "VexDvrCtrl7": the printer-driver library. For each hot folder it installs a printer that
// prints through the PostScript driver to a port of the system's own port monitor, so that what
// a client prints to the shared printer lands in the hot folder. Every operation takes the
// environment and the hot folder's parameter block, reads the names it needs through the block's
// queries and, for the existence tests, reports the answer through the block's notify call.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"

#include <QtCore/QString>

namespace kelp::vex {

// One hot folder as the library sees it (the caller's settings object).
class IfVexHotFolder {
public:
    virtual ~IfVexHotFolder() = default;
    virtual QString querySharedPrinterName() const = 0;
    virtual int queryPrinterNo() const = 0;
    virtual QString queryPrinterName() const = 0;
    virtual QString queryPpdFileName() const = 0;
    virtual QString queryPortName() const = 0;
    virtual QString queryPortMonitorName() const = 0;
    virtual QString queryPortMonitorFileName() const = 0;
    virtual QString queryLastPrinterName() const = 0;
    virtual QString queryHotShareName() const = 0;
    virtual QString queryHotFolderName() const = 0;
    virtual QString queryComment() const = 0;
    virtual void notifyPrinterExistence(bool exists) = 0;
    virtual void notifyPortExistence(bool exists) = 0;
    virtual void notifyMonitorExistence(bool exists) = 0;
    virtual void notifyDriverExistence(bool exists) = 0;
};

class IfVexDvrCtrl7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexDvrCtrl7";

    // Every int operation answers VEX_SUCCESS, or VEX_FAILED after notifyError.
    // Existence tests; the answer goes to the hot folder's notify call.
    virtual int isMonitorExist(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int isPortExist(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int isDriverExist(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int isPrinterExist(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    // The port monitor is shared by every hot folder; a port needs its monitor, and is added and
    // removed only while the print spooler is stopped; a printer needs its port and driver.
    virtual int addMonitor(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int addPort(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int addDriver(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int addPrinter(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    // Nothing still in use is removed: a driver or port while a printer uses it, the monitor
    // while a port uses it.
    virtual int removePrinter(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int removeDriver(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int removePort(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    virtual int removeMonitor(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    // Renames the printer (and its driver) from the last printer name to the printer name.
    virtual int changePrinterName(IfVexCallback *cb, const IfVexEnv &env,
                                  IfVexHotFolder &hot) = 0;
    // Points the hot folder's port at its current folder.
    virtual int changeHotFolder(IfVexCallback *cb, const IfVexEnv &env, IfVexHotFolder &hot) = 0;
    // The folder the printer drivers are installed in; empty when it cannot be told.
    virtual QString getPrinterDriverDir(IfVexCallback *cb, const IfVexEnv &env) = 0;
};

} // namespace kelp::vex
