// Stand-in of the printer-command library: each command is applied to the printer's simulation
// file (VexPrinterSim.h; format in platform/vex/VexPrnStat7/README.md) and appended to its
// "Commands" list, so a test or a tester sees what was sent and the next status reading shows
// its effect.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexPrinterSim.h"
#include "vex/VexPrnCmd7.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cerrno>
#include <functional>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexPrnCmd7");

// 0x280-0x283: the printer cannot be reached (VexSimFault offsets).
constexpr int ERR_SIM_BASE = 0x280;
constexpr int ERR_SIM_FILE = ERR_SIM_BASE + VEX_SIM_FILE;
constexpr int ERR_SEND = 0x284;
constexpr int ERR_INITIALIZE = 0x285;

class VexPrnCmd7 final : public IfVexPrnCmd7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, ERR_INITIALIZE, EIO, LIBRARY);
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    int setPowerOff(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                    int minutes) override
    {
        return _apply(cb, printerNo, port, QStringLiteral("setPowerOff"),
                      {{QStringLiteral("Minutes"), minutes}}, [minutes](QJsonObject &sim) {
                          sim.insert(QStringLiteral("PowerOffMinutes"), minutes);
                      });
    }

    int setHeaterTempVqx3(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                          int pre, int print, int after) override
    {
        return _apply(cb, printerNo, port, QStringLiteral("setHeaterTempVqx3"),
                      {{QStringLiteral("Pre"), pre}, {QStringLiteral("Print"), print},
                       {QStringLiteral("After"), after}},
                      [pre, print, after](QJsonObject &sim) {
                          _setHeaters(sim, {pre, print, after});
                      });
    }

    int setHeaterTemp(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port, int pre,
                      int print) override
    {
        return _apply(cb, printerNo, port, QStringLiteral("setHeaterTemp"),
                      {{QStringLiteral("Pre"), pre}, {QStringLiteral("Print"), print}},
                      [pre, print](QJsonObject &sim) { _setHeaters(sim, {pre, print}); });
    }

    int maintenance(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                    int selector) override
    {
        return _apply(cb, printerNo, port, QStringLiteral("maintenance"),
                      {{QStringLiteral("Selector"), selector}}, [](QJsonObject &sim) {
                          // Every maintenance run wipes the heads once.
                          QJsonObject general = sim.value(QStringLiteral("General")).toObject();
                          general.insert(QStringLiteral("Wiping"),
                                         general.value(QStringLiteral("Wiping")).toInt() + 1);
                          sim.insert(QStringLiteral("General"), general);
                      });
    }

private:
    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    // The first temperatures of the heater list become the given ones; missing heaters are
    // added (switched off until the printer reports them on).
    static void _setHeaters(QJsonObject &sim, std::initializer_list<int> temperatures)
    {
        QJsonArray heaters = sim.value(QStringLiteral("Heaters")).toArray();
        int index = 0;
        for (int temperature : temperatures) {
            QJsonObject heater = heaters.at(index).toObject();
            heater.insert(QStringLiteral("Temperature"), temperature);
            if (index < heaters.size())
                heaters.replace(index, heater);
            else
                heaters.append(heater);
            ++index;
        }
        sim.insert(QStringLiteral("Heaters"), heaters);
    }

    // Reads the file, checks the printer answers on the port, changes it and records the
    // command, all under the library's lock so two commands never lose each other's change.
    static int _apply(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                      const QString &operation, const QJsonObject &arguments,
                      const std::function<void(QJsonObject &)> &change)
    {
        if (vexShouldFail(LIBRARY, operation))
            return _fail(cb, ERR_SEND, EIO, operation);
        std::scoped_lock guard(vexPrinterSimLock());
        QJsonObject sim;
        QString path;
        const VexSimFault fault = vexOpenPrinterSim(printerNo, port, sim, path);
        if (fault.iOffset >= 0)
            return _fail(cb, ERR_SIM_BASE + fault.iOffset, fault.iCode, fault.sPath);
        change(sim);
        QJsonObject entry = arguments;
        entry.insert(QStringLiteral("Command"), operation);
        QJsonArray commands = sim.value(QStringLiteral("Commands")).toArray();
        commands.append(entry);
        sim.insert(QStringLiteral("Commands"), commands);
        const int saved = vexSaveTable(path, sim);
        return saved == 0 ? VEX_SUCCESS : _fail(cb, ERR_SIM_FILE, saved, path);
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexPrnCmd7)
