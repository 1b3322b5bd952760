// Stand-in of the printer-driver library: persisted tables (KELP_DRIVERS, default
// "kelp-drivers.json" in the user's configuration folder) of the form
//   { "monitors": { "<name>": { "file": "DovMon.dll" } },
//     "ports":    { "<name>": { "monitor": "<name>", "hotDir": "<folder>" } },
//     "drivers":  { "<printer>": { "ppd": "<file>" } },
//     "printers": { "<name>": { "port": "...", "driver": "...", "share": "...",
//                               "comment": "...", "hotShare": "..." } } }
// It keeps the order a print subsystem insists on: a port needs its monitor and is added or
// removed only while the print spooler (the service "Spooler" of the service stand-in's table)
// is not running; a printer needs its port and driver; nothing in use is removed. An installed
// driver leaves its key below the local machine's Version-3 drivers key in the registry store,
// as the real one does; removing the driver leaves the key for the caller to delete.
// Names compare ignoring case, like Windows printer, port and monitor names.
#include "RegistryStore.h"

#include "vex/VexDvrCtrl7.h"
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDir>
#include <QtCore/QJsonObject>

#include <functional>
#include <mutex>

namespace kelp::vex {
namespace {

const QString DVR_LIBRARY = QStringLiteral("VexDvrCtrl7");
// These four strings are the section keys of the saved table, so changing one makes the records
// already stored under the old key invisible to the lookups.
const QString DVR_MONITORS = QStringLiteral("monitors");
const QString DVR_PORTS = QStringLiteral("ports");
const QString DVR_DRIVERS = QStringLiteral("drivers");
const QString DVR_PRINTERS = QStringLiteral("printers");
// Where the installed driver of a printer is registered.
const QString DVR_DRIVER_KEY = QStringLiteral(
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3");
// 0x80000002 is above the largest signed 32-bit value, so the cast gives -2147483646 with the same
// bits, the form in which the registry store takes its top key here.
constexpr int DVR_LOCAL_MACHINE = static_cast<int>(0x80000002u);

// Reported when the table file can't be loaded or saved, whatever the operation was, with the
// file's path as the added text. The other codes tell which kind of object or step was refused.
constexpr int DVR_ERR_TABLE = 0x900;
constexpr int DVR_ERR_MONITOR = 0x901;
constexpr int DVR_ERR_PORT = 0x902;
constexpr int DVR_ERR_DRIVER = 0x903;
constexpr int DVR_ERR_PRINTER = 0x904;
// Covers the refusals of changePrinterName, which concern a printer and a driver record at once.
constexpr int DVR_ERR_RENAME = 0x905;
constexpr int DVR_ERR_CHANGE = 0x906;
constexpr int DVR_ERR_DIR = 0x907;
constexpr int DVR_ERR_INITIALIZE = 0x908;
constexpr int DVR_ERR_REGISTRY = 0x909;

// The table's key for the name, empty when it is not there.
QString dvrFind(const QJsonObject &table, const QString &name)
{
    // Keys differing only in case count as one name here, while QJsonObject itself compares
    // exactly. Callers therefore take or remove by the returned key, not by the name they were
    // given: a search for "KELP" that finds "Kelp" returns "Kelp".
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

// Whether any record of the table names value under field.
bool dvrUsedBy(const QJsonObject &table, const QString &field, const QString &value)
{
    // A record without the field reads as an empty string and would match an empty value. The
    // removals that call this come after _remove has found a non-empty key for the same name, so
    // value is not empty there.
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.value().toObject().value(field).toString().compare(value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A name that can be a printer, port or driver: not empty, no separators or control characters.
bool dvrIsName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    // Only the characters are judged; the name is stored as given, without trimming. A tab (0x09)
    // is refused, a space (0x20) passes, and a name of spaces alone was refused above.
    for (const QChar c : name)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(',')
            || c.unicode() < 0x20)
            return false;
    return true;
}

// Each add, change and remove goes through _change, which loads the table, alters a local copy and
// saves it under one lock; the existence questions go through _exists. Setting up runs monitor,
// port, driver, printer, since each check looks for the records made before it, and taking down
// runs the other way. No table is kept in memory between calls, so what another call has saved is
// seen by the next one.
class VexDvrCtrl7 final : public IfVexDvrCtrl7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(DVR_LIBRARY, QStringLiteral("initialize")))
            return _fail(cb, DVR_ERR_INITIALIZE, EIO, DVR_LIBRARY);
        return VEX_SUCCESS;
    }

    // Table changes are saved before their call returns, so nothing waits here to be written.
    void cleaning() override {}

    // The return value tells only whether the table could be read; the answer itself reaches hot
    // through notifyMonitorExistence. After a failure hot is not notified, so a caller must look
    // at the result before using what hot holds. The three questions below work the same way.
    int isMonitorExist(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        return _exists(cb, QStringLiteral("isMonitorExist"), DVR_MONITORS,
                       hot.queryPortMonitorName(), DVR_ERR_MONITOR,
                       [&hot](bool found) { hot.notifyMonitorExistence(found); });
    }

    int isPortExist(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        return _exists(cb, QStringLiteral("isPortExist"), DVR_PORTS, hot.queryPortName(),
                       DVR_ERR_PORT, [&hot](bool found) { hot.notifyPortExistence(found); });
    }

    int isDriverExist(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        // A driver is recorded under the name of its printer, so the printer name is the key in
        // this section too.
        return _exists(cb, QStringLiteral("isDriverExist"), DVR_DRIVERS, hot.queryPrinterName(),
                       DVR_ERR_DRIVER, [&hot](bool found) { hot.notifyDriverExistence(found); });
    }

    int isPrinterExist(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        return _exists(cb, QStringLiteral("isPrinterExist"), DVR_PRINTERS,
                       hot.queryPrinterName(), DVR_ERR_PRINTER,
                       [&hot](bool found) { hot.notifyPrinterExistence(found); });
    }

    int addMonitor(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        // The values are read from hot before _change takes the lock, so no method of hot runs
        // while it is held. The other changes do the same.
        const QString name = hot.queryPortMonitorName();
        const QString file = hot.queryPortMonitorFileName();
        return _change(cb, QStringLiteral("addMonitor"), DVR_ERR_MONITOR, name,
                       [&](QJsonObject &table) {
                           QJsonObject monitors = table.value(DVR_MONITORS).toObject();
                           if (!dvrIsName(name))
                               return EINVAL;
                           if (!dvrFind(monitors, name).isEmpty())
                               return EEXIST;
                           // toObject() gave a copy of the section, so the changed section has to
                           // be put back into the table or the new record would be lost.
                           monitors.insert(name, QJsonObject{{QStringLiteral("file"), file}});
                           table.insert(DVR_MONITORS, monitors);
                           return 0;
                       });
    }

    int addPort(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPortName();
        const QString monitor = hot.queryPortMonitorName();
        const QString hotDir = hot.queryHotFolderName();
        return _change(cb, QStringLiteral("addPort"), DVR_ERR_PORT, name, [&](QJsonObject &table) {
            QJsonObject ports = table.value(DVR_PORTS).toObject();
            if (!dvrIsName(name))
                return EINVAL;
            // The order of the checks decides which error is reported. With the spooler running, a
            // port that already exists gives EBUSY, not EEXIST, but a missing monitor gives ENOENT
            // in either case.
            if (dvrFind(table.value(DVR_MONITORS).toObject(), monitor).isEmpty())
                return ENOENT;
            if (_spoolerRunning())
                return EBUSY;
            if (!dvrFind(ports, name).isEmpty())
                return EEXIST;
            // The monitor is stored as the caller spelled it, not as its key is spelled. The link
            // still holds because dvrUsedBy ignores case when removeMonitor looks for ports.
            ports.insert(name, QJsonObject{{QStringLiteral("monitor"), monitor},
                                           {QStringLiteral("hotDir"), hotDir}});
            table.insert(DVR_PORTS, ports);
            return 0;
        });
    }

    int addDriver(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPrinterName();
        const QString ppd = hot.queryPpdFileName();
        const int result = _change(
            cb, QStringLiteral("addDriver"), DVR_ERR_DRIVER, name, [&](QJsonObject &table) {
                QJsonObject drivers = table.value(DVR_DRIVERS).toObject();
                if (!dvrIsName(name) || ppd.isEmpty())
                    return EINVAL;
                if (!dvrFind(drivers, name).isEmpty())
                    return EEXIST;
                drivers.insert(name, QJsonObject{{QStringLiteral("ppd"), ppd}});
                table.insert(DVR_DRIVERS, drivers);
                return 0;
            });
        // The registry key is written only once the table is saved. This must stay outside the
        // change function: _registerDriver takes i_oLock itself, and locking a std::mutex twice on
        // one thread is undefined and usually hangs.
        return result == VEX_SUCCESS ? _registerDriver(cb, name) : result;
    }

    int addPrinter(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPrinterName();
        const QString port = hot.queryPortName();
        // The driver field repeats the printer's own name, so addDriver must have run for the same
        // name first; removeDriver later finds the printer through this field.
        QJsonObject printer{{QStringLiteral("port"), port},
                            {QStringLiteral("driver"), name},
                            {QStringLiteral("share"), hot.querySharedPrinterName()},
                            {QStringLiteral("comment"), hot.queryComment()},
                            {QStringLiteral("hotShare"), hot.queryHotShareName()}};
        return _change(cb, QStringLiteral("addPrinter"), DVR_ERR_PRINTER, name,
                       [&](QJsonObject &table) {
                           QJsonObject printers = table.value(DVR_PRINTERS).toObject();
                           if (!dvrIsName(name))
                               return EINVAL;
                           // A missing port and a missing driver both give ENOENT, with the
                           // printer's name as the added text, so the error alone does not tell
                           // which one was absent.
                           if (dvrFind(table.value(DVR_PORTS).toObject(), port).isEmpty()
                               || dvrFind(table.value(DVR_DRIVERS).toObject(), name).isEmpty())
                               return ENOENT;
                           if (!dvrFind(printers, name).isEmpty())
                               return EEXIST;
                           printers.insert(name, printer);
                           table.insert(DVR_PRINTERS, printers);
                           return 0;
                       });
    }

    int removePrinter(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        // No record in the table refers to a printer, so there is nothing to be in use. Removing
        // the printer is what lets its port and driver be removed afterwards.
        return _remove(cb, QStringLiteral("removePrinter"), DVR_ERR_PRINTER, DVR_PRINTERS,
                       hot.queryPrinterName(), [](const QJsonObject &) { return 0; });
    }

    int removeDriver(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPrinterName();
        return _remove(cb, QStringLiteral("removeDriver"), DVR_ERR_DRIVER, DVR_DRIVERS, name,
                       [&name](const QJsonObject &table) {
                           // For a driver "Kelp", a printer whose driver field is "kelp" is enough
                           // to refuse the removal with EBUSY.
                           return dvrUsedBy(table.value(DVR_PRINTERS).toObject(),
                                            QStringLiteral("driver"), name)
                               ? EBUSY
                               : 0;
                       });
    }

    int removePort(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPortName();
        return _remove(cb, QStringLiteral("removePort"), DVR_ERR_PORT, DVR_PORTS, name,
                       [&name](const QJsonObject &table) {
                           // _remove calls this after it has found the port, so an unknown port
                           // gives ENOENT even while the spooler runs. A running spooler and a
                           // printer still on the port both give EBUSY.
                           if (_spoolerRunning())
                               return EBUSY;
                           return dvrUsedBy(table.value(DVR_PRINTERS).toObject(),
                                            QStringLiteral("port"), name)
                               ? EBUSY
                               : 0;
                       });
    }

    int removeMonitor(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPortMonitorName();
        return _remove(cb, QStringLiteral("removeMonitor"), DVR_ERR_MONITOR, DVR_MONITORS, name,
                       [&name](const QJsonObject &table) {
                           // Ports refer to their monitor by name, so every port of this monitor
                           // has to go before it can.
                           return dvrUsedBy(table.value(DVR_PORTS).toObject(),
                                            QStringLiteral("monitor"), name)
                               ? EBUSY
                               : 0;
                       });
    }

    int changePrinterName(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString oldName = hot.queryLastPrinterName();
        const QString newName = hot.queryPrinterName();
        const QString share = hot.querySharedPrinterName();
        const QString comment = hot.queryComment();
        const int result = _change(
            cb, QStringLiteral("changePrinterName"), DVR_ERR_RENAME, oldName,
            [&](QJsonObject &table) {
                QJsonObject printers = table.value(DVR_PRINTERS).toObject();
                QJsonObject drivers = table.value(DVR_DRIVERS).toObject();
                // The key as stored, which may differ in case from oldName; it is needed both to
                // take the record out and to tell a real clash from the printer itself.
                const QString key = dvrFind(printers, oldName);
                if (!dvrIsName(newName))
                    return EINVAL;
                if (key.isEmpty())
                    return ENOENT;
                const QString clash = dvrFind(printers, newName);
                // A change of case alone is allowed. Renaming "kelp" to "Kelp" finds "kelp" as the
                // clash, which is the printer's own key, so it goes on; finding the key of another
                // printer gives EEXIST.
                if (!clash.isEmpty() && clash != key)
                    return EEXIST;
                // Taking the record out and inserting it under the new name keeps the fields not
                // set here, port and hotShare among them. Taking it first also keeps a change of
                // case from leaving two entries.
                QJsonObject printer = printers.take(key).toObject();
                printer.insert(QStringLiteral("driver"), newName);
                printer.insert(QStringLiteral("share"), share);
                printer.insert(QStringLiteral("comment"), comment);
                printers.insert(newName, printer);
                // The driver record moves along, since a printer and its driver share one name. A
                // driver that is not listed does not stop the rename.
                const QString driverKey = dvrFind(drivers, oldName);
                if (!driverKey.isEmpty())
                    drivers.insert(newName, drivers.take(driverKey));
                table.insert(DVR_PRINTERS, printers);
                table.insert(DVR_DRIVERS, drivers);
                return 0;
            });
        // This adds the key for the new name and leaves the key of the old name in the registry
        // store.
        return result == VEX_SUCCESS ? _registerDriver(cb, newName) : result;
    }

    int changeHotFolder(IfVexCallback *cb, const IfVexEnv &, IfVexHotFolder &hot) override
    {
        const QString name = hot.queryPortName();
        const QString hotDir = hot.queryHotFolderName();
        return _change(cb, QStringLiteral("changeHotFolder"), DVR_ERR_CHANGE, name,
                       [&](QJsonObject &table) {
                           QJsonObject ports = table.value(DVR_PORTS).toObject();
                           const QString key = dvrFind(ports, name);
                           if (key.isEmpty())
                               return ENOENT;
                           QJsonObject port = ports.value(key).toObject();
                           port.insert(QStringLiteral("hotDir"), hotDir);
                           // Written back under the stored key: for a port "P1" asked for as "p1",
                           // inserting under name would add a second entry instead of changing the
                           // first. The port's monitor stays as it was, and the spooler may be
                           // running, unlike for adding or removing a port.
                           ports.insert(key, port);
                           table.insert(DVR_PORTS, ports);
                           return 0;
                       });
    }

    QString getPrinterDriverDir(IfVexCallback *cb, const IfVexEnv &) override
    {
        // Where the file library's Windows folder keeps the version-3 drivers.
        const QString dir = vexInstallDir()
            + QStringLiteral("/Windows/system32/spool/drivers/w32x86/3");
        if (vexShouldFail(DVR_LIBRARY, QStringLiteral("getPrinterDriverDir"))) {
            _fail(cb, DVR_ERR_DIR, EIO, dir);
            return QString();
        }
        // mkpath also succeeds when the folder is already there. It reports only true or false, so
        // EACCES stands for whatever the reason was. An empty string tells the caller of a
        // failure.
        if (!QDir().mkpath(dir)) {
            _fail(cb, DVR_ERR_DIR, EACCES, dir);
            return QString();
        }
        return dir;
    }

private:
    static QString _tablePath()
    {
        return vexTablePath("KELP_DRIVERS", QStringLiteral("kelp-drivers.json"));
    }

    // Whether the service stand-in's table lists the print spooler as running. A spooler the
    // table does not list counts as stopped, so the library works without one.
    static bool _spoolerRunning()
    {
        QJsonObject table;
        vexLoadTable(vexTablePath("KELP_SERVICES", QStringLiteral("kelp-services.json")), table);
        const QJsonObject services = table.value(QStringLiteral("services")).toObject();
        const QString key = dvrFind(services, QStringLiteral("Spooler"));
        // The service's name is matched ignoring case, but its state must be exactly "running";
        // any other text counts as not running.
        return !key.isEmpty()
            && services.value(key).toObject().value(QStringLiteral("state")).toString()
            == QLatin1String("running");
    }

    int _exists(IfVexCallback *cb, const QString &operation, const QString &section,
                const QString &name, int detail, const std::function<void(bool)> &answer)
    {
        if (vexShouldFail(DVR_LIBRARY, operation))
            return _fail(cb, detail, EIO, name);
        QJsonObject table;
        {
            // The lock covers only the reading. It is released before answer runs, so the
            // notification to hot is made without it.
            std::scoped_lock lock(i_oLock);
            if (const int error = vexLoadTable(_tablePath(), table))
                return _fail(cb, DVR_ERR_TABLE, error, _tablePath());
        }
        // An empty name is answered with false without a search, and a name not found is still a
        // successful call.
        answer(!name.isEmpty() && !dvrFind(table.value(section).toObject(), name).isEmpty());
        return VEX_SUCCESS;
    }

    // Loads the table, lets change alter it (0, or an errno that refuses the change) and saves
    // it whole.
    int _change(IfVexCallback *cb, const QString &operation, int detail, const QString &name,
                const std::function<int(QJsonObject &)> &change)
    {
        if (vexShouldFail(DVR_LIBRARY, operation))
            return _fail(cb, detail, EIO, name);
        // Held from loading to saving. Otherwise two threads adding different ports could both
        // start from the same table, and the later save would drop the earlier port. The error
        // callbacks below run with the lock held too, so cb must not call this object's table
        // operations from within notifyError.
        std::scoped_lock lock(i_oLock);
        QJsonObject table;
        if (const int error = vexLoadTable(_tablePath(), table))
            return _fail(cb, DVR_ERR_TABLE, error, _tablePath());
        // change works on a local copy, so a refusal needs no undoing: the file is left as it was,
        // even if some sections were altered before the errno was returned.
        if (const int refused = change(table))
            return _fail(cb, detail, refused, name);
        if (const int error = vexSaveTable(_tablePath(), table))
            return _fail(cb, DVR_ERR_TABLE, error, _tablePath());
        return VEX_SUCCESS;
    }

    int _remove(IfVexCallback *cb, const QString &operation, int detail, const QString &section,
                const QString &name, const std::function<int(const QJsonObject &)> &inUse)
    {
        return _change(cb, operation, detail, name, [&](QJsonObject &table) {
            QJsonObject entries = table.value(section).toObject();
            const QString key = dvrFind(entries, name);
            if (key.isEmpty())
                return ENOENT;
            // inUse sees the whole table because users of an entry stand in another section, such
            // as the printers for a port. It returns 0 to allow the removal or an errno that is
            // passed on as it is.
            if (const int busy = inUse(table))
                return busy;
            entries.remove(key);
            table.insert(section, entries);
            return 0;
        });
    }

    int _registerDriver(IfVexCallback *cb, const QString &printer)
    {
        std::scoped_lock lock(i_oLock);
        RegistryStore::Failure failure;
        const bool saved = i_oRegistry.modify(
            DVR_LOCAL_MACHINE,
            [&printer](RegistryStore::Node &top) {
                // node goes down one level for each part of the path, eight from "SYSTEM" to
                // "Version-3", and the printer's own key is made below the last. No values are set
                // on it.
                RegistryStore::Node *node = &top;
                for (const QString &name : DVR_DRIVER_KEY.split(QLatin1Char('\\')))
                    node = &node->makeKey(name);
                node->makeKey(printer);
                return true;
            },
            failure);
        return saved ? VEX_SUCCESS : _fail(cb, DVR_ERR_REGISTRY, EIO, failure.sInfo);
    }

    // Returning VEX_FAILED lets callers report and leave in one statement. A null cb is allowed
    // and just drops the message. The line passed on is the one in this function whoever calls it,
    // so detail, code and add are what tell failures apart.
    static int _fail(IfVexCallback *cb, int detail, int code, const QString &add)
    {
        if (cb)
            cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    // Guards the load, change and save of the table against other threads, and the use of
    // i_oRegistry. It is not recursive, so functions that take it must not call one another while
    // holding it.
    std::mutex i_oLock;
    RegistryStore i_oRegistry;
};

} // namespace
} // namespace kelp::vex

// Stands outside the namespaces and so needs the qualified name; the class is reachable through it
// although it lies in an unnamed namespace, because this is the same source file.
KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexDvrCtrl7)
