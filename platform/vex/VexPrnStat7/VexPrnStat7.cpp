// Stand-in of the printer-status library: the printer is a simulation file (VexPrinterSim.h and
// README.md in this folder), read anew at every reading, so a tester who edits the file sees the
// change at the next status refresh.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexPrinterSim.h"
#include "vex/VexPrnStat7.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cerrno>

namespace kelp::vex {
namespace {

// Turns a printer's JSON description into calls on a status record. The two reading methods that
// return a result go through _open, which loads the file and checks the port, while getGroupStatus
// loads the file itself and reports no error. The loaded object is then handed to one static
// helper per status group, which picks its fields and passes them to a notify method of the
// record. Absent fields become defaults rather than errors. The class has no data members, so no
// reading depends on an earlier one.
const QString LIBRARY = QStringLiteral("VexPrnStat7");

// 0x260-0x263: the printer cannot be reached (VexSimFault offsets).
constexpr int ERR_SIM_BASE = 0x260;
// Used where the fail switch trips in refreshStatus or _open, so it is kept apart from the faults
// of the simulation file.
constexpr int ERR_READ = 0x264;
constexpr int ERR_INITIALIZE = 0x265;

// Engine states of a printer that gives none of its own: on line (remote) or local.
constexpr int STATE_ONLINE = 0x21;
constexpr int STATE_OFFLINE = 0x11;

// A missing name, or a value that is not an object, gives an empty object, so callers can read
// fields from the result without checking and get their defaults.
QJsonObject group(const QJsonObject &sim, const char *name)
{
    return sim.value(QLatin1String(name)).toObject();
}

// JSON numbers are held as doubles here, so a fraction is cut off towards zero (41.9 gives 41). A
// number written as a string, such as "40", is not a double and gives the default, as does a
// missing key.
qint64 num64(const QJsonObject &o, const char *key, qint64 dflt = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? qint64(v.toDouble()) : dflt;
}

int num(const QJsonObject &o, const char *key, int dflt = 0)
{
    return int(num64(o, key, dflt));
}

QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

class VexPrnStat7 final : public IfVexPrnStat7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, ERR_INITIALIZE, EIO, LIBRARY);
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    // The environment text is ignored; readings depend only on the arguments of each call and on
    // the file.
    void setEnv(IfVexCallback *, const QString &) override {}

    // Reads nothing from the printer: it succeeds unless the fail switch names it. The file is
    // loaded later, in getRefreshedStatus.
    int refreshStatus(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("refreshStatus")))
            return _fail(cb, ERR_READ, EIO, QStringLiteral("refreshStatus"));
        return VEX_SUCCESS;
    }

    // The file is loaded once, so all groups reported by one call come from the same content. If
    // _open fails, the record has received nothing.
    int getRefreshedStatus(IfVexCallback *cb, int printerNo, const QString &,
                           const IfVexPortSettings &port, IfVexPrnStatRecord &record,
                           const VexStatusGroups &groups, int inkSlots, int maxInksets,
                           int heaters) override
    {
        QJsonObject sim;
        if (!_open(cb, printerNo, port, QStringLiteral("getRefreshedStatus"), sim))
            return VEX_FAILED;
        if (groups.bLiteral)
            _literal(sim, record);
        if (groups.bGeneral)
            _general(sim, record);
        if (groups.bMedia)
            _media(sim, record);
        const QJsonArray inks = sim.value(QStringLiteral("Inks")).toArray();
        // Bounded by both the request and the file: with inkSlots 8 and four entries in "Inks",
        // slots 0 to 3 are reported and the rest get no call at all. The explicit int is needed
        // where the array's size type differs from int.
        for (int slot = 0; slot < std::min<int>(inkSlots, inks.size()); ++slot) {
            if (groups.bInk)
                _ink(inks, slot, record);
            if (groups.bInkRemain)
                _inkRemain(inks, slot, record);
        }
        if (groups.bInkset) {
            // No bound from the file is needed here, because _inkset skips an index beyond the
            // list.
            for (int index = 0; index < maxInksets; ++index)
                _inkset(sim, index, record);
        }
        if (groups.bHeater) {
            // At most four heaters are reported. Unlike inks, a heater without an entry in the
            // file is still reported, with temperature 0 and status 0.
            for (int index = 0; index < std::min(heaters, 4); ++index)
                _heater(sim, index, record);
        }
        if (groups.bArea)
            _area(sim, record);
        return VEX_SUCCESS;
    }

    // Both output arguments are written only on success; after a failure they keep the caller's
    // values.
    int getModelStatus(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                       QString &model, int &engineState) override
    {
        QJsonObject sim;
        if (!_open(cb, printerNo, port, QStringLiteral("getModelStatus"), sim))
            return VEX_FAILED;
        model = text(group(sim, "Versions"), "Model");
        engineState = _engineState(sim);
        return VEX_SUCCESS;
    }

    // Returns nothing and notifies no error: on a bad printer number, a failed load, a
    // disconnected printer or an index out of range, the record simply gets no call. The fail
    // switch is not consulted here either.
    void getGroupStatus(IfVexCallback *cb, int printerNo, IfVexPrnStatRecord &record, int which,
                        int index) override
    {
        QJsonObject sim;
        QString path;
        // The caller supplies no port, but the load function takes one, so this stub answers every
        // query with -1 or an empty string.
        struct AnyPort final : IfVexPortSettings {
            int queryPortCode() const override { return -1; }
            QString getString(const QString &) const override { return QString(); }
        } anyPort;
        if (printerNo < 0 || vexLoadPrinterSim(printerNo, anyPort, sim, path) != 0)
            return;
        // This path does not go through vexOpenPrinterSim, so the connection is checked here. A
        // file without "Connected" counts as connected.
        if (!sim.value(QStringLiteral("Connected")).toBool(true))
            return;
        const QJsonArray inks = sim.value(QStringLiteral("Inks")).toArray();
        switch (which) {
        case GROUP_MEDIA: _media(sim, record); break;
        case GROUP_LITERAL: _literal(sim, record); break;
        case GROUP_INKSET: _inkset(sim, index, record); break;
        // The index is checked before the call because _ink does not check it: an absent entry
        // would read as an empty object and be reported as an ink full of zeros.
        case GROUP_INK: if (index >= 0 && index < inks.size()) _ink(inks, index, record); break;
        case GROUP_INK_REMAIN:
            if (index >= 0 && index < inks.size())
                _inkRemain(inks, index, record);
            break;
        case GROUP_HEATER: if (index >= 0 && index < 4) _heater(sim, index, record); break;
        case GROUP_GENERAL: _general(sim, record); break;
        case GROUP_AREA: _area(sim, record); break;
        default: break;
        }
        (void)cb;
    }

private:
    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    // Reads the printer's file and checks that it answers on that port.
    static bool _open(IfVexCallback *cb, int printerNo, const IfVexPortSettings &port,
                      const QString &operation, QJsonObject &sim)
    {
        // The switch is tested before the file is touched, so a forced failure gives ERR_READ
        // whatever state the file is in.
        if (vexShouldFail(LIBRARY, operation)) {
            _fail(cb, ERR_READ, EIO, operation);
            return false;
        }
        QString path;
        const VexSimFault fault = vexOpenPrinterSim(printerNo, port, sim, path);
        // A negative offset means no fault. Otherwise it is added to the base, so offset 2 is
        // reported as detail 0x262, along with the fault's own code and path.
        if (fault.iOffset >= 0) {
            _fail(cb, ERR_SIM_BASE + fault.iOffset, fault.iCode, fault.sPath);
            return false;
        }
        return true;
    }

    // An "EngineStatus" in the file wins even when "Online" is false. Without it, "Online"
    // decides, and a file with neither gives STATE_ONLINE.
    static int _engineState(const QJsonObject &sim)
    {
        if (sim.contains(QStringLiteral("EngineStatus")))
            return num(sim, "EngineStatus");
        return sim.value(QStringLiteral("Online")).toBool(true) ? STATE_ONLINE : STATE_OFFLINE;
    }

    static void _literal(const QJsonObject &sim, IfVexPrnStatRecord &record)
    {
        const QJsonObject v = group(sim, "Versions");
        record.notifyLiteralStatus(text(v, "Status"), text(v, "Maker"), text(v, "Model"),
                                   text(v, "Engine"), text(v, "Command"),
                                   text(v, "CommandVersion"));
    }

    static void _general(const QJsonObject &sim, IfVexPrnStatRecord &record)
    {
        const QJsonObject g = group(sim, "General");
        // Four entries are passed on whatever the list's length; reading past its end yields an
        // empty string, so a history of one error gives that error and three empty texts.
        const QJsonArray history = g.value(QStringLiteral("ErrorHistory")).toArray();
        record.notifyGeneralStatus(
            _engineState(sim), num(g, "Error"), history.at(0).toString(),
            history.at(1).toString(), history.at(2).toString(), history.at(3).toString(),
            num64(g, "PrintLength"), num64(g, "LifeSeconds"), num64(g, "ScanCount"),
            num64(g, "PrintedArea"), num(g, "Wiper"), num(g, "Wiping"), num(g, "Rubbing"),
            float(g.value(QStringLiteral("HeadGap")).toDouble()), num(g, "Filled"),
            text(g, "PrinterName"));
    }

    // Some defaults depend on other fields. A "Media" group holding just a "Width" of 1371 gives
    // count 1, right width 1371 and residual -1, while a missing or empty group gives count 0. The
    // -1 keeps an unstated residual distinct from a real 0.
    static void _media(const QJsonObject &sim, IfVexPrnStatRecord &record)
    {
        const QJsonObject m = group(sim, "Media");
        record.notifyMediaStatus(num64(m, "Width"), num64(m, "Length"),
                                 float(m.value(QStringLiteral("Thickness")).toDouble()),
                                 num(m, "Count", m.isEmpty() ? 0 : 1), num(m, "ScanOrigin"),
                                 num(m, "RightWidth", num(m, "Width")), num(m, "LeftOrigin"),
                                 num64(m, "Residual", -1));
    }

    static void _ink(const QJsonArray &inks, int slot, IfVexPrnStatRecord &record)
    {
        const QJsonObject i = inks.at(slot).toObject();
        record.notifyInkStatus(slot, num(i, "Type"), num(i, "Color"), num(i, "Maker"),
                               num(i, "Version"), text(i, "LotNo"), num(i, "LimitYear"),
                               num(i, "LimitMonth"), num(i, "Capacity"), num64(i, "Serial"),
                               num(i, "Write"), num(i, "Illuminant"), num(i, "IcInfo"),
                               num(i, "Exchange"));
    }

    static void _inkRemain(const QJsonArray &inks, int slot, IfVexPrnStatRecord &record)
    {
        const QJsonObject i = inks.at(slot).toObject();
        record.notifyInkRemain(slot, num(i, "Percent"),
                               float(i.value(QStringLiteral("Cc")).toDouble()), num64(i, "Shot"));
    }

    static void _inkset(const QJsonObject &sim, int index, IfVexPrnStatRecord &record)
    {
        const QJsonArray sets = sim.value(QStringLiteral("Inksets")).toArray();
        if (index >= 0 && index < sets.size())
            record.notifyInkset(index, sets.at(index).toString());
    }

    // Reads the same "Heaters" list that VexPrnCmd7 changes, so a temperature set there appears at
    // the next reading. An entry which that library had to add has no "Status" and reads as 0.
    static void _heater(const QJsonObject &sim, int index, IfVexPrnStatRecord &record)
    {
        const QJsonObject h =
            sim.value(QStringLiteral("Heaters")).toArray().at(index).toObject();
        record.notifyHeaterStatus(index, num(h, "Temperature"), num(h, "Status"));
    }

    // Each missing coordinate becomes -1 on its own, so 0 remains usable as a real position.
    static void _area(const QJsonObject &sim, IfVexPrnStatRecord &record)
    {
        const QJsonObject a = group(sim, "Area");
        record.notifyAreaStatus(num(a, "P1x", -1), num(a, "P1y", -1), num(a, "P2x", -1),
                                num(a, "P2y", -1));
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexPrnStat7)
