// Wrapper of the printer-driver library "VexDvrCtrl7" of the Orb core: installs and removes the
// port monitor, the port, the PostScript driver and the printer of a hot folder, and renames
// them. Process-wide singleton with the printer-driver logger. Calls are not serialised here:
// the hot-folder controller makes them one at a time; callbacks arrive on the calling thread.
#pragma once

#include "foundation/native/AbPsDriver.h"

namespace kelp::foundation {

class OrbPsDriver final : public AbPsDriver {
public:
    // Created on first use (class lock); the first use loads the library.
    static OrbPsDriver &getInstance();
    // The library's own set-up and release, called by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();
    // Enters the class in the class registry under "OrbPsDriver"; false when the name was taken.
    static bool registerClass();

    int removePort(const Env &env, IfHotFolderDriverInfo &hot) override;
    int removeDriver(const Env &env, IfHotFolderDriverInfo &hot) override;
    int isPortExist(const Env &env, IfHotFolderDriverInfo &hot) override;
    int isDriverExist(const Env &env, IfHotFolderDriverInfo &hot) override;
    int changePrinterName(const Env &env, IfHotFolderDriverInfo &hot) override;
    int changeHotFolder(const Env &env, IfHotFolderDriverInfo &hot) override;
    int addPort(const Env &env, IfHotFolderDriverInfo &hot) override;
    int addDriver(const Env &env, IfHotFolderDriverInfo &hot) override;

    int removePrinter(const Env &env, IfHotFolderDriverInfo &hot);
    int removeMonitor(const Env &env, IfHotFolderDriverInfo &hot);
    int isPrinterExist(const Env &env, IfHotFolderDriverInfo &hot);
    int isMonitorExist(const Env &env, IfHotFolderDriverInfo &hot);
    // The folder printer drivers are installed in; empty when the library cannot tell.
    QString getPrinterDriverDir(const Env &env);
    int addPrinter(const Env &env, IfHotFolderDriverInfo &hot);
    int addMonitor(const Env &env, IfHotFolderDriverInfo &hot);

private:
    OrbPsDriver() = default;
};

} // namespace kelp::foundation
