// The simulated printers the printer-status and printer-command stand-ins talk to: one JSON file
// per registered printer, "Printer_NN.json" (NN the printer number, two digits at least) in the
// folder KELP_PRINTER_SIM (default "PrinterSim" in the user's configuration folder). The file
// format is described in platform/vex/VexPrnStat7/README.md. Header-only, because each stand-in
// library is built on its own.
#pragma once

#include "vex/VexPrnStat7.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <mutex>

namespace kelp::vex {

inline QString vexPrinterSimDir()
{
    const QString dir = qEnvironmentVariable("KELP_PRINTER_SIM");
    if (!dir.isEmpty())
        return QDir::cleanPath(dir);
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/PrinterSim");
}

inline QString vexPrinterSimPath(int printerNo)
{
    return vexPrinterSimDir() + QStringLiteral("/Printer_%1.json")
        .arg(printerNo, 2, 10, QLatin1Char('0'));
}

// The settings key that names the device on a port kind, null for kinds with one printer only.
inline QString vexDeviceKey(int portCode)
{
    switch (portCode) {
    case 65800002: return QStringLiteral("PrinterName");
    case 13940000: return QStringLiteral("DevicePortNo");
    case 12840000:
    case 65801284: return QStringLiteral("PortNo");
    default: return QString();
    }
}

// Whether the simulated printer hangs on that port: its "PortCode" (when given) equals the port's
// code and its "Device" (when given) equals the device the port settings name.
inline bool vexSimOnPort(const QJsonObject &sim, const IfVexPortSettings &port)
{
    if (sim.contains(QStringLiteral("PortCode"))
        && sim.value(QStringLiteral("PortCode")).toInt() != port.queryPortCode())
        return false;
    const QString key = vexDeviceKey(port.queryPortCode());
    if (key.isNull() || !sim.contains(QStringLiteral("Device")))
        return true;
    return sim.value(QStringLiteral("Device")).toString() == port.getString(key);
}

// Serialises the read-modify-write of simulation files inside one library; files are replaced
// whole, so a reader in another library never sees half a file.
inline std::mutex &vexPrinterSimLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

// Finds and reads the printer's file: by number, or with -1 the first file (in name order) whose
// printer hangs on the port. 0 on success with path set, ENOENT when there is none, else an
// errno value (unreadable or not JSON).
inline int vexLoadPrinterSim(int printerNo, const IfVexPortSettings &port, QJsonObject &sim,
                             QString &path)
{
    if (printerNo >= 0) {
        path = vexPrinterSimPath(printerNo);
        if (!QFileInfo::exists(path))
            return ENOENT;
        return vexLoadTable(path, sim);
    }
    const QStringList names = QDir(vexPrinterSimDir())
        .entryList({QStringLiteral("Printer_*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QJsonObject candidate;
        const QString candidatePath = vexPrinterSimDir() + QLatin1Char('/') + name;
        if (vexLoadTable(candidatePath, candidate) == 0 && vexSimOnPort(candidate, port)) {
            sim = candidate;
            path = candidatePath;
            return 0;
        }
    }
    return ENOENT;
}

// Why a simulated printer cannot take a reading or a command. Each library adds the offset to
// the first detail number of its own error block.
inline constexpr int VEX_SIM_NO_PRINTER = 0;
inline constexpr int VEX_SIM_FILE = 1;
inline constexpr int VEX_SIM_NOT_CONNECTED = 2;
inline constexpr int VEX_SIM_WRONG_PORT = 3;

struct VexSimFault {
    int iOffset = -1;  // -1: the printer answers on the port
    int iCode = 0;     // errno value
    QString sPath;
};

// Reads the printer's file and checks that the printer answers on that port.
inline VexSimFault vexOpenPrinterSim(int printerNo, const IfVexPortSettings &port,
                                     QJsonObject &sim, QString &path)
{
    const int rc = vexLoadPrinterSim(printerNo, port, sim, path);
    const QString where = path.isEmpty() ? vexPrinterSimDir() : path;
    if (rc == ENOENT)
        return {VEX_SIM_NO_PRINTER, ENODEV, where};
    if (rc != 0)
        return {VEX_SIM_FILE, rc, where};
    if (!sim.value(QStringLiteral("Connected")).toBool(true))
        return {VEX_SIM_NOT_CONNECTED, ETIMEDOUT, where};
    if (!vexSimOnPort(sim, port))
        return {VEX_SIM_WRONG_PORT, ENODEV, where};
    return {};
}

} // namespace kelp::vex
