// The driver printers of the hot folders and the print spooler around them.
#include "jobstore/OrbHotControler.h"

#include "jobstore/HotFolderPath.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/FileOperation.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/native/OrbPsDriver.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

#include <exception>
#include <functional>
#include <utility>

namespace kelp::jobstore {

namespace {

// Writes one INFO line to the application log, or does nothing while there is no logger, so
// spooler steps never depend on logging being available.
void hotDrvLog(const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(foundation::LogLevel::INFO, text);
}

using HotDrvCall = int (foundation::OrbPsDriver::*)(const foundation::AbPsDriver::Env &,
                                                     foundation::IfHotFolderDriverInfo &);

// Starts the print spooler again when the scope is left while this controller has it stopped,
// whichever way it is left (a failed step, an early return, an exception): every printer of the
// workstation depends on it.
class HotSpoolerRestart {
public:
    // Takes the start as a function because the controller's start method is private. The lambdas
    // passed in capture the controller, so the guard has to stay a local of a controller method.
    explicit HotSpoolerRestart(std::function<bool()> start) : i_fnStart(std::move(start)) {}
    // Does nothing unless noteStopped was called and startAgain was not. A path that never stopped
    // the spooler therefore causes no start.
    ~HotSpoolerRestart()
    {
        if (!i_bStopped)
            return;
        // An exception leaving a destructor ends the process, and this one may already be running
        // while another exception unwinds the stack. The failure goes to the central handler
        // instead.
        try {
            i_fnStart();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    // A copy would carry the same stopped flag and start the spooler a second time when it is
    // destroyed.
    HotSpoolerRestart(const HotSpoolerRestart &) = delete;
    HotSpoolerRestart &operator=(const HotSpoolerRestart &) = delete;

    // Call it only after a stop that succeeded. From then until startAgain, leaving the scope
    // starts the spooler.
    void noteStopped() { i_bStopped = true; }
    // The start that ends the stopped stretch; asked once, whatever its answer.
    bool startAgain()
    {
        // The flag is cleared before the call, so a start that fails or throws is not repeated by
        // the destructor. The operator is not asked the same retry question twice.
        i_bStopped = false;
        return i_fnStart();
    }

private:
    std::function<bool()> i_fnStart;
    bool i_bStopped = false;
};

} // namespace

// ---- print spooler ----------------------------------------------------------------------------

bool OrbHotControler::stopSpooler()
{
    // The underscore methods let exceptions through. When a longer operation uses them as steps,
    // an exception ends that whole operation at its own _guarded, not just the one step.
    return _guarded([&] {
        return _stopSpooler();
    });
}

bool OrbHotControler::startSpooler()
{
    return _guarded([&] {
        return _startSpooler();
    });
}

bool OrbHotControler::restartSpooler()
{
    return _guarded([&] {
        return _restartSpooler();
    });
}

// Makes a single attempt: a failed stop is reported with a warning and answered with false,
// without a retry question. Callers must then leave alone whatever needs the spooler stopped, and
// must not note it as stopped.
bool OrbHotControler::_stopSpooler()
{
    using Service = foundation::IfServiceControl::Service;
    foundation::IfServiceControl &services = foundation::IfServiceControl::getInstance();
    const QString name = services.getServiceDisplayName(Service::PrintSpooler);
    hotDrvLog(_text("IJ1_SVC000_STOP_SERVICE", {name}));
    if (!services.stopService(Service::PrintSpooler)) {
        _warning(_text("EJ1_SVC001_STOP_SERVICE", {name}));
        return false;
    }
    return true;
}

// The plain start, used for the public request: one attempt, and a warning on failure. Code that
// stopped the spooler itself uses _startSpoolerAgain, which keeps asking the operator.
bool OrbHotControler::_startSpooler()
{
    using Service = foundation::IfServiceControl::Service;
    foundation::IfServiceControl &services = foundation::IfServiceControl::getInstance();
    const QString name = services.getServiceDisplayName(Service::PrintSpooler);
    hotDrvLog(_text("IJ1_SVC002_START_SERVICE", {name}));
    if (!services.startService(Service::PrintSpooler)) {
        _warning(_text("EJ1_SVC003_START_SERVICE", {name}));
        return false;
    }
    return true;
}

bool OrbHotControler::_startSpoolerAgain()
{
    using Service = foundation::IfServiceControl::Service;
    foundation::IfServiceControl &services = foundation::IfServiceControl::getInstance();
    const QString name = services.getServiceDisplayName(Service::PrintSpooler);
    // _retry expects 0 for success, so the service call's true becomes 0 and its false becomes 1.
    // The start notice is logged ahead of every attempt, so three attempts leave three lines in
    // the log.
    const bool started = _retry(
        [&] { return services.startService(Service::PrintSpooler) ? 0 : 1; },
        _text("EJ1_SVC003_START_SERVICE", {name}),
        [&] { hotDrvLog(_text("IJ1_SVC002_START_SERVICE", {name})); });
    if (!started) {
        if (foundation::Logger *logger = foundation::AppLogger::getLogger())
            logger->log(foundation::LogLevel::WARNING, _text("EJ1_SVC003_START_SERVICE", {name}));
    }
    return started;
}

bool OrbHotControler::_restartSpooler()
{
    using Service = foundation::IfServiceControl::Service;
    foundation::IfServiceControl &services = foundation::IfServiceControl::getInstance();
    hotDrvLog(_text("IJ1_SVC004_RESTART_SERVICE",
                         {services.getServiceDisplayName(Service::PrintSpooler)}));
    // When the stop fails, no start is attempted and the answer is false. Only a completed stop
    // leads to the start with its retry question.
    return _stopSpooler() && _startSpoolerAgain();
}

// ---- driver printers --------------------------------------------------------------------------

bool OrbHotControler::addPrinter(int hotFolderNo)
{
    return _guarded([&] {
        return _addPrinter(hotFolderNo);
    });
}

bool OrbHotControler::removePrinter(int hotFolderNo)
{
    return _guarded([&] {
        return _removePrinter(hotFolderNo);
    });
}

// Builds the chain port monitor, port, driver, printer, in that order because each later object
// relies on the earlier ones: a port belongs to a monitor, and a printer needs both port and
// driver. Objects already present are left as they are, so the call can be repeated after a
// partial failure and continues with what is still absent.
bool OrbHotControler::_addPrinter(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // The printer-command folders have no printer of their own.
    if (!hot || !env || hotFolderNo < 0)
        return false;
    // Declared before the chain so that it outlives every step. If the port cannot be created
    // after the stop, the early return still brings the spooler back.
    HotSpoolerRestart spooler([this] { return _startSpoolerAgain(); });
    // Set as soon as one object was really made. With all four already present the settings file
    // is not written.
    bool created = false;
    // Runs an existence test, then creates the object when it is missing.
    const auto ensure = [&](HotDrvCall test, bool (settings::PropHotFolder::*exists)() const,
                            const char *accessKey, const char *infoKey, const char *failKey,
                            const QString &name, HotDrvCall add,
                            const std::function<bool()> &before,
                            const std::function<bool()> &after) {
        // The test's return value only says whether the question could be answered, with 0 for
        // yes. Whether the object exists is read afterwards from the settings object through the
        // exists getter, so the two calls must stay in this order.
        if (!_retry([&] { return (i_procDrv.*test)(*env, *hot); }, _text(accessKey, {name})))
            return false;
        if (((*hot).*exists)())
            return true;
        // The optional hooks enclose only the creation. For a port that already exists neither
        // runs, and the spooler is not interrupted.
        if (before && !before())
            return false;
        // The create notice is shown before each attempt. If the operator gives up, the after hook
        // is skipped, which for the port leaves the restart to the guard.
        if (!_retry([&] { return (i_procDrv.*add)(*env, *hot); }, _text(failKey, {name}),
                    [&] { _quietInfo(_text(infoKey, {name})); }))
            return false;
        created = true;
        return !after || after();
    };
    // The && chain stops at the first failure. For example, with monitor present and port absent:
    // the monitor step returns true at once, the port step stops the spooler, adds the port and
    // starts the spooler, and only then are driver and printer tested, with the spooler running
    // again.
    const bool done =
        ensure(&foundation::OrbPsDriver::isMonitorExist, &settings::PropHotFolder::getMonitorExistence,
               "EJ1_MON000_ACCESS", "IJ1_MON006_CREATE", "EJ1_MON001_CREATE",
               hot->queryPortMonitorName(), &foundation::OrbPsDriver::addMonitor, {}, {})
        && ensure(&foundation::OrbPsDriver::isPortExist, &settings::PropHotFolder::getPortExistence,
                  "EJ1_PRT003_ACCESS", "IJ1_PRT008_CREATE", "EJ1_PRT004_CREATE",
                  hot->queryPortName(), &foundation::OrbPsDriver::addPort,
                  [&] {
                      if (!_stopSpooler())
                          return false;
                      spooler.noteStopped();
                      return true;
                  },
                  [&] { return spooler.startAgain(); })
        && ensure(&foundation::OrbPsDriver::isDriverExist,
                  &settings::PropHotFolder::getDriverExistence, "EJ1_DRV000_ACCESS",
                  "IJ1_DRV007_CREATE", "EJ1_DRV001_CREATE", hot->queryPrinterName(),
                  &foundation::OrbPsDriver::addDriver, {}, {})
        && ensure(&foundation::OrbPsDriver::isPrinterExist,
                  &settings::PropHotFolder::getPrinterExistence, "EJ1_PRN004_ACCESS",
                  "IJ1_PRN009_CREATE", "EJ1_PRN005_CREATE", hot->queryPrinterName(),
                  &foundation::OrbPsDriver::addPrinter, {}, {});
    if (!done)
        return false;  // a spooler stopped for the port is started again on the way out
    // Runs even when all four objects were already there. A failure here does not keep the
    // settings from being saved; it only shows in the result.
    const bool result = _addMaclanSpooler(hotFolderNo);
    if (created && !hot->saveProperty())
        return false;
    return result;
}

// Takes the objects down in the reverse order of _addPrinter: printer, driver, port. The port
// monitor stays, because other folders use it too; removeAllPrinter removes it at the end.
bool OrbHotControler::_removePrinter(int hotFolderNo)
{
    // Watching ends before anything is taken apart, so no watcher works on the folder during the
    // removal.
    _stopFolder(hotFolderNo);
    const auto hot = findProperty(hotFolderNo);
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!hot || !env || hotFolderNo < 0)
        return false;
    // A failure is kept for the final answer but does not stop the removal of the driver printer.
    const bool result = _removeMaclanSpooler(hotFolderNo);
    // Every way out after the port's stop starts the spooler again.
    HotSpoolerRestart spooler([this] { return _startSpoolerAgain(); });
    const QString printer = hot->queryPrinterName();
    if (!_retry([&] { return i_procDrv.isPrinterExist(*env, *hot); },
                _text("EJ1_PRN004_ACCESS", {printer})))
        return false;
    if (hot->getPrinterExistence()
        && !_retry([&] { return i_procDrv.removePrinter(*env, *hot); },
                   _text("EJ1_PRN006_REMOVE", {printer}),
                   [&] { _quietInfo(_text("IJ1_PRN010_REMOVE", {printer})); }))
        return false;
    if (!_retry([&] { return i_procDrv.isDriverExist(*env, *hot); },
                _text("EJ1_DRV000_ACCESS", {printer})))
        return false;
    if (hot->getDriverExistence()) {
        // Tells a failed restart apart from a removed driver, since the step below answers 0 in
        // both cases.
        bool restarted = true;
        const bool removed = _retry(
            [&] {
                // The spooler is restarted before every attempt, because a running spooler can
                // still hold the driver of a printer just deleted. If the restart fails, 0 ends
                // the loop without a retry question about the driver; restarted is then false and
                // the method gives up.
                if (!(restarted = _restartSpooler()))
                    return 0;
                return i_procDrv.removeDriver(*env, *hot);
            },
            _text("EJ1_DRV002_REMOVE", {printer}),
            [&] { _quietInfo(_text("IJ1_DRV008_REMOVE", {printer})); });
        if (!restarted || !removed)
            return false;
        // Reached only after the driver was removed, so the key deleted is a leftover and not a
        // registration in use.
        _deleteDriverKey(printer);
    }
    const QString port = hot->queryPortName();
    if (!_retry([&] { return i_procDrv.isPortExist(*env, *hot); },
                _text("EJ1_PRT003_ACCESS", {port})))
        return false;
    if (hot->getPortExistence()) {
        // Unlike the driver, the port is removed while the spooler stays down, so the stop is
        // noted for the guard. Retries of removePort all happen within this one stopped stretch.
        if (!_stopSpooler())
            return false;
        spooler.noteStopped();
        if (!_retry([&] { return i_procDrv.removePort(*env, *hot); },
                    _text("EJ1_PRT005_REMOVE", {port}),
                    [&] { _quietInfo(_text("IJ1_PRT009_REMOVE", {port})); }))
            return false;
        // Started here and not left to the guard, because a failed start has to make the result
        // false and a destructor cannot report it.
        if (!spooler.startAgain())
            return false;
    }
    if (!hot->saveProperty())
        return false;
    return result;
}

// Tidies up the registry after a driver is gone or renamed. An absent key is normal and passes
// silently; a failed deletion only warns, so the caller's result does not change.
void OrbHotControler::_deleteDriverKey(const QString &printerName)
{
    // A key named after an empty or composite name would be a parent of other drivers' keys.
    if (!foundation::NameCheck::isSingleComponent(printerName))
        return;
    const QString key = QString::fromLatin1(RKEY_DRIVERS_) + printerName;
    foundation::RegistryAccess registry;
    if (!registry.isExistKey(foundation::RegistryAccess::HKEY_LOCAL_MACHINE, key))
        return;
    if (registry.delKey(foundation::RegistryAccess::HKEY_LOCAL_MACHINE, key) != 0)
        _warning(_text("EJ1_REG002_REMOVE", {key}));
}

bool OrbHotControler::renamePrinter(int hotFolderNo, const QString &comment,
                                    const QString &printerName, const QString &sharedPrinterName)
{
    return _guarded([&] {
        const auto hot = findProperty(hotFolderNo);
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!hot || !env)
            return false;
        // The current name has to be saved before the new values are set. Afterwards
        // queryLastPrinterName is the source of the old name, which the error text and the
        // registry clean-up both need.
        hot->backupPrinterName();
        const QString oldName = hot->queryLastPrinterName();
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_COMMENT), comment);
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_PRINTER_NAME), printerName);
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_SHARED_PRINTER), sharedPrinterName);
        // The new names are already in the settings object when the driver is asked, so the change
        // works from there. The file is written only after it succeeded.
        if (!_retry([&] { return i_procDrv.changePrinterName(*env, *hot); },
                    _text("EJ2_DRV003_RENAME", {printerName, oldName})))
            return false;
        _deleteDriverKey(oldName);
        return hot->saveProperty();
    });
}

// True also means there was nothing to do: an unknown number or a folder without an AppleTalk
// share counts as success, so callers can run this for any folder.
bool OrbHotControler::_addMaclanSpooler(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    if (!hot || !_usesMaclan(*hot))
        return true;
    return foundation::PcMaclanControler::getInstance().addSpooler(*hot);
}

bool OrbHotControler::_removeMaclanSpooler(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    if (!hot || !_usesMaclan(*hot))
        return true;
    return foundation::PcMaclanControler::getInstance().removeSpooler(*hot);
}

// Goes through the folders one by one and carries on after a failure, collecting it in the result,
// so one bad folder does not keep the others' printers in place. The loop runs over a copy of the
// map whose shared pointers keep the settings alive.
bool OrbHotControler::_removeBaseAllPrinter()
{
    bool result = true;
    foundation::NativeFileIo &files = foundation::NativeFileIo::getInstance();
    for (const auto &[number, hot] : _properties()) {
        const QString hotDir = hot->queryHotFolderName();
        foundation::BOOLEAN exists;
        // If the existence test fails, the folder counts as absent: its shares are skipped, but
        // its printer is still removed below.
        if (!foundation::FileOperation::isExistRetry(hotDir, exists,
                                                     foundation::SimpleExceptionHandler::getInstance()))
            exists.setboolean(false);
        if (exists.booleanValue()) {
            foundation::BOOLEAN shared;
            // With the sharing state unknown the whole folder is skipped, its printer included,
            // and the result becomes false.
            if (files.isSharing(hotDir, shared) != 0) {
                result = false;
                continue;
            }
            // The files in the folder are clients' drops not taken in yet (this runs at every
            // start that updates the driver): they stay, and are taken in once the folder is
            // watched again. Only the shares go.
            if (!HotFolderPath::checkedHotDir(hotDir)) {
                _warning(_text("EJ1_HOT017_REMOVE_IN", {hotDir}));
            } else {
                if (shared.booleanValue() && files.removeShareFolder(hot->queryHotShareName()) != 0)
                    result = false;
                // Independent of the network share above: a failure there does not keep the
                // AppleTalk share from being removed.
                if (_usesMaclan(*hot)
                    && !foundation::PcMaclanControler::getInstance().removeShareFolder(*hot))
                    result = false;
            }
        }
        // Negative numbers are the printer-command folders, which lose their shares above but have
        // no printer to remove.
        if (number >= 0) {
            if (!_removeMaclanSpooler(number))
                result = false;
            if (!_removePrinter(number))
                result = false;
        }
    }
    return result;
}

bool OrbHotControler::removeAllPrinter()
{
    return _guarded([&] {
        if (_properties().empty())
            return true;
        // Must come before the monitor is removed, since the folders' ports belong to it.
        _removeBaseAllPrinter();
        // The port monitor is shared by every folder; its names come with folder 1.
        const auto hot = findProperty(MIN_PORT);
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!hot || !env)
            return false;
        const QString monitor = hot->queryPortMonitorName();
        if (!_retry([&] { return i_procDrv.isMonitorExist(*env, *hot); },
                    _text("EJ1_MON000_ACCESS", {monitor})))
            return false;
        if (hot->getMonitorExistence()
            && !_retry([&] { return i_procDrv.removeMonitor(*env, *hot); },
                       _text("EJ1_MON002_REMOVE", {monitor}),
                       [&] { _quietInfo(_text("IJ1_MON007_REMOVE", {monitor})); }))
            return false;
        return true;
    });
}

// Brings the folder and its shares back to what the settings say. Each part is tested or made only
// when needed, so an intact folder passes through unchanged.
bool OrbHotControler::_repareFolder(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    if (!hot)
        return false;
    const QString hotDir = hot->queryHotFolderName();
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    foundation::BOOLEAN exists;
    if (!foundation::FileOperation::isExistRetry(hotDir, exists, handler))
        return false;
    if (!exists.booleanValue()) {
        // Only a folder of the hot root is made again from a settings file.
        const QString name = hotDir.mid(hotDir.lastIndexOf(QLatin1Char('/')) + 1);
        // The name is the part after the last slash; without a slash, lastIndexOf gives -1 and the
        // whole string is taken. Rebuilding the path from that name must give exactly hotDir, so a
        // path ending in a slash or lying elsewhere is refused.
        if (hotDir != HotFolderPath::hotDirOf(name) || !HotFolderPath::isFolderName(name))
            return false;
        _quietInfo(_text("IJ1_HOT006_CREATE", {hotDir}));
        if (!foundation::FileOperation::makeDirsRetry(hotDir, handler)) {
            _warning(_text("EJ1_HOT008_CREATE", {hotDir}));
            return false;
        }
    }
    const auto shared = _isShared(hotDir);
    // An empty optional means the share test failed and ends the repair. The short circuit also
    // ensures that shared is dereferenced only when it holds a value; a folder already shared is
    // not shared again.
    if (!shared || (!*shared && !_shareFolder(hotDir, hot->queryHotShareName(), hot->queryComment())))
        return false;
    if (_usesMaclan(*hot) && !foundation::PcMaclanControler::getInstance().addShareFolder(*hot))
        return false;
    return true;
}

bool OrbHotControler::addAllPrinter()
{
    return _guarded([&] {
        bool result = true;
        // Each folder is handled whatever happened to the one before, and one failure is enough to
        // make the overall answer false. A folder that could not be repaired still gets its
        // printer.
        for (const auto &entry : _properties()) {
            const int number = entry.first;
            if (!_repareFolder(number))
                result = false;
            if (number >= 0) {
                if (!_addPrinter(number))
                    result = false;
                if (!_addMaclanSpooler(number))
                    result = false;
            }
        }
        return result;
    });
}

// Compares the installed port monitor, PPD and driver files with the program's own copies and
// replaces what differs. When anything has to be copied, all driver printers are removed first and
// are not created again here; addAllPrinter does that.
bool OrbHotControler::updateDriver()
{
    return _guarded([&] {
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!env)
            return false;
        const QString driverSource = env->queryDriverDir_();
        const QString ppdSource = env->queryPpdDir_();
        const QString system32 = settings::XmlEnv::getSystem32Directory_();
        // Only this directory gets a slash added. The two source directories and the system
        // directory are joined directly with file names, so they must already end in a separator.
        const QString driverDir = i_sWinDvrDir + QLatin1Char('/');
        const QStringList monitorFiles{settings::XmlEnv::getPortMonitorFileName(),
                                       settings::XmlEnv::getPortMonitorUiFileName()};
        const QString ppd = settings::XmlEnv::getPpdFileName();
        const QStringList driverFiles{QStringLiteral("PSCRIPT5.dll"), QStringLiteral("PS5UI.dll"),
                                      QStringLiteral("PSCRIPT.hlp")};
        bool monitorUpdate = false;
        bool monitorPresent = true;
        for (const QString &file : monitorFiles) {
            // The test stands left of the ||, so it runs for both files even after the first one
            // asked for an update.
            monitorUpdate = foundation::FileOperation::shouldUpdate(driverSource + file, system32 + file)
                || monitorUpdate;
            monitorPresent = QFileInfo::exists(system32 + file) && monitorPresent;
        }
        const bool ppdPresent = QFileInfo::exists(driverDir + ppd);
        bool ppdDiffers = false;
        if (ppdPresent) {
            foundation::BOOLEAN same;
            // If the comparison itself fails, ppdDiffers stays false and the installed PPD is
            // kept.
            if (foundation::FileOperation::compareFile(ppdSource + ppd, driverDir + ppd, same,
                                                       foundation::SimpleExceptionHandler::getInstance()))
                ppdDiffers = !same.booleanValue();
        }
        bool driversPresent = true;
        for (const QString &file : driverFiles)
            driversPresent = QFileInfo::exists(driverDir + file) && driversPresent;
        // The usual way out when everything is current. A single absent driver file is enough to
        // go on: the printers are removed and the spooler stopped, yet only that file is copied.
        if (monitorPresent && ppdPresent && driversPresent && !monitorUpdate && !ppdDiffers)
            return true;
        // The notices are for replacing something installed. On a first installation the files are
        // absent and neither appears.
        if (monitorPresent && monitorUpdate)
            _quietInfo(_text("IJ0_MON010_UPDATE"));
        if (ppdPresent && ppdDiffers)
            _quietInfo(_text("IJ0_DRV011_UPDATE"));
        // The removal comes first because it stops and starts the spooler itself and talks to it
        // in between. The stop after it is for the copying, as files loaded by a running spooler
        // cannot be overwritten.
        if (!removeAllPrinter() || !_stopSpooler())
            return false;
        HotSpoolerRestart spooler([this] { return _startSpoolerAgain(); });
        spooler.noteStopped();
        bool copied = true;
        // Both monitor files are copied even if just one is outdated, which keeps them a matching
        // pair. After the first failed copy, copied stays false and the remaining copies are
        // skipped.
        if (!monitorPresent || monitorUpdate)
            for (const QString &file : monitorFiles)
                copied = copied && foundation::FileOperation::copyFileRetry(driverSource + file,
                                                                            system32 + file);
        if (copied && (!ppdPresent || ppdDiffers))
            copied = foundation::FileOperation::copyFileRetry(ppdSource + ppd, driverDir + ppd);
        // Driver files already there are never replaced.
        if (copied && !driversPresent)
            for (const QString &file : driverFiles)
                if (!QFileInfo::exists(driverDir + file))
                    copied = copied
                        && foundation::FileOperation::copyFileRetry(driverSource + file,
                                                                    driverDir + file);
        // The start stands first so that it runs even when a copy failed. Written the other way
        // round, the short circuit would leave it to the guard, and its outcome would be lost.
        return spooler.startAgain() && copied;
    });
}

} // namespace kelp::jobstore
