// Stand-in of the port manager library. The connected printers are simulated: a JSON table named
// by KELP_PORTS (default "Ports.json" in the user's configuration folder) lists them, read anew
// at every call so a test or the operator can plug and unplug printers while the program runs:
//
//   { "devices": [
//       { "PortCode": 65800002, "PrinterName": "VX-300", "PortNo": "1",
//         "StatPath": "/tmp/vx300.stat", "PlotPath": "/tmp/vx300.plot" },
//       { "PortCode": 13940000, "PrinterName": "VX-540", "PortNo": "0001a2b3", "Bus": "node-1" } ] }
//
// Two USB 2.0 entries with one "PrinterName" are a repeated name; two IEEE 1394 entries with one
// "Bus" value (the printer's node on the bus, "PortNo" when absent) are one printer connected
// twice. A missing table means no printer is connected.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexPortMgr7.h"
#include "vex/VexStandIn.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <cerrno>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexPortMgr7");

constexpr int ERR_ENUM = 0x1c0;
constexpr int ERR_TABLE = 0x1c1;
constexpr int ERR_CHECK = 0x1c2;
constexpr int ERR_INITIALIZE = 0x1c3;

QString tablePath()
{
    return vexTablePath("KELP_PORTS", QStringLiteral("Ports.json"));
}

class VexPortMgr7 final : public IfVexPortMgr7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, ERR_INITIALIZE, EIO, QStringLiteral("initialize"));
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    int enumPorts(IfVexCallback *cb, int portCode, IfVexPortRecords &records) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("enumPorts")))
            return _fail(cb, ERR_ENUM, EIO, QStringLiteral("enumPorts"));
        QJsonArray devices;
        if (!_devices(cb, devices))
            return VEX_FAILED;
        for (const QJsonValue &value : devices) {
            const QJsonObject device = value.toObject();
            if (device.value(QStringLiteral("PortCode")).toInt() != portCode)
                continue;
            records.addRecord();
            records.set(QStringLiteral("PortCode"), portCode);
            for (const QString &key : {QStringLiteral("PrinterName"), QStringLiteral("PortNo")})
                records.set(key, device.value(key).toString());
            if (portCode == PORT_USB2) {
                for (const QString &key : {QStringLiteral("StatPath"), QStringLiteral("PlotPath")})
                    records.set(key, device.value(key).toString());
            }
        }
        return VEX_SUCCESS;
    }

    int checkUsb2PrinterNameRepetition(IfVexCallback *cb) override
    {
        return _repeated(cb, QStringLiteral("checkUsb2PrinterNameRepetition"), PORT_USB2,
                         [](const QJsonObject &device) {
                             return device.value(QStringLiteral("PrinterName")).toString();
                         });
    }

    int check1394BusRepetition(IfVexCallback *cb) override
    {
        return _repeated(cb, QStringLiteral("check1394BusRepetition"), PORT_1394,
                         [](const QJsonObject &device) {
                             const QString bus = device.value(QStringLiteral("Bus")).toString();
                             return bus.isEmpty()
                                 ? device.value(QStringLiteral("PortNo")).toString()
                                 : bus;
                         });
    }

private:
    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    static bool _devices(IfVexCallback *cb, QJsonArray &devices)
    {
        QJsonObject table;
        const QString path = tablePath();
        const int rc = vexLoadTable(path, table);
        if (rc != 0) {
            _fail(cb, ERR_TABLE, rc, path);
            return false;
        }
        devices = table.value(QStringLiteral("devices")).toArray();
        return true;
    }

    // 1 when two devices of the kind share a non-empty identity, 0 when none do; a table that
    // cannot be read counts as a fault too (the program must not run on a guess).
    template <class Identity>
    static int _repeated(IfVexCallback *cb, const QString &operation, int portCode,
                         Identity identity)
    {
        if (vexShouldFail(LIBRARY, operation)) {
            _fail(cb, ERR_CHECK, EIO, operation);
            return 1;
        }
        QJsonArray devices;
        if (!_devices(cb, devices))
            return 1;
        QSet<QString> seen;
        for (const QJsonValue &value : devices) {
            const QJsonObject device = value.toObject();
            if (device.value(QStringLiteral("PortCode")).toInt() != portCode)
                continue;
            const QString id = identity(device);
            if (id.isEmpty())
                continue;
            if (seen.contains(id))
                return 1;
            seen.insert(id);
        }
        return 0;
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexPortMgr7)
