// Process-wide registry of the per-printer port controllers, and the last enumeration of the
// connected IEEE 1394 and USB 2.0 printers that the USB 2.0 port settings take their device paths
// from. Any thread: status timers, print builders and dialogs ask concurrently. Lock order: the
// controller map's lock and the port list's lock are never held together.
#pragma once

#include "foundation/native/PortRecords.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>

namespace kelp::settings {

class PortControler;

class PortControlers {
public:
    // Made on the first call (class lock).
    static PortControlers &getInstance();
    // Drops the singleton; the next getInstance makes a new one. A reference obtained before
    // stays valid.
    static void disposeInstance();

    // The printer's controller, made and filed under its printer key on the first request;
    // nullptr when it cannot be made.
    std::shared_ptr<PortControler> getControler(int printerNo);
    bool isExistControler(int printerNo) const;
    void disposeControler(int printerNo);
    // Clears the port list and enumerates again; false when the enumeration failed.
    bool refreshPorts();
    // The "StatPath" / "PlotPath" of the first enumerated USB 2.0 printer of that device name;
    // "" when there is none.
    QString getUsb2StatusPath(const QString &printerName) const;
    QString getUsb2PlotPath(const QString &printerName) const;
    // A copy of the last enumeration.
    foundation::PortRecords getPortRecords() const;

    // The key a printer is filed under: its number with two digits at least ("07", "12").
    static QString queryPrinterKey(int printerNo);

private:
    PortControlers() = default;
    QString _usb2Path(const QString &printerName, const char *key) const;

    mutable std::mutex i_oPortLock;
    foundation::PortRecords i_rcrdsPort;
    mutable std::mutex i_oMapLock;
    std::map<QString, std::shared_ptr<PortControler>> i_ctlrPort_m;
};

} // namespace kelp::settings
