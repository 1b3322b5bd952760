/*
 * Keeps two fixed lists of wrapper class names, one for start-up and one for shut-down, and a map
 * from class name to the steps that wrapper registered. A run filters the matching list by the two
 * conditions, then looks up each remaining name and calls its step on the calling thread.
 * Registration therefore decides what is run, while the lists alone decide when. The map is shared
 * and guarded by the lock; steps must be registered before the run reaches their name.
 */
#include "foundation/native/NativeLibraryOrder.h"

#include "foundation/logging/AppStat.h"
#include "foundation/native/BmfAccess.h"
#include "foundation/native/CommandPrint.h"
#include "foundation/native/IfPrinterServerPortSetting.h"
#include "foundation/native/IniAccess.h"
#include "foundation/native/NativeMessage.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/native/NativeProcess.h"
#include "foundation/native/NativeSocket.h"
#include "foundation/native/OrbPsDriver.h"
#include "foundation/native/OrbRip.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/native/PortManage.h"
#include "foundation/native/PsAnalyze.h"
#include "foundation/native/ScannerControl.h"
#include "foundation/native/ScmAccess.h"
#include "foundation/native/SecurityControl.h"
#include "foundation/native/RegistryAccess.h"

namespace kelp::foundation {

namespace {

// Start-up: the libraries every later one uses, then the engine core's set, the port manager,
// the scanner and last the print-server socket.
const QStringList &initializeNames()
{
    // The names are the keys for registerWrapper and must match its argument letter for letter. A
    // new wrapper needs an entry here and in the shut-down list: without this one its registration
    // is refused, without the other its cleaning step is not run.
    static const QStringList c_sName_l{
        QStringLiteral("RegistryAccess"), QStringLiteral("NativeProcess"),
        QStringLiteral("NativeMessage"),  QStringLiteral("NativeFileIo"),
        QStringLiteral("SecurityControl"), QStringLiteral("PrnStatIo"),
        QStringLiteral("PrnCmdIo"),        QStringLiteral("OrbPsDriver"),
        QStringLiteral("ScmAccess"),       QStringLiteral("ProfileDbAccess"),
        QStringLiteral("PsAnalyze"),       QStringLiteral("BmfAccess"),
        QStringLiteral("OrbRip"),          QStringLiteral("CommandPrint"),
        QStringLiteral("IniAccess"),       QStringLiteral("PortManage"),
        QStringLiteral("ScannerControl"),  QStringLiteral("NativeSocket"),
    };
    return c_sName_l;
}

// Shut-down: the engine core's set in its start-up order, the socket, then the five basic
// libraries in reverse.
const QStringList &cleaningNames()
{
    // Holds the same 18 names as the start-up list. SecurityControl, fifth at start-up, is
    // released first of the basic five and RegistryAccess, first at start-up, is released last, so
    // the basic libraries are still there while the others clean up.
    static const QStringList c_sName_l{
        QStringLiteral("PrnStatIo"),       QStringLiteral("PrnCmdIo"),
        QStringLiteral("OrbPsDriver"),     QStringLiteral("ScmAccess"),
        QStringLiteral("ProfileDbAccess"), QStringLiteral("PsAnalyze"),
        QStringLiteral("BmfAccess"),       QStringLiteral("OrbRip"),
        QStringLiteral("CommandPrint"),    QStringLiteral("IniAccess"),
        QStringLiteral("PortManage"),      QStringLiteral("ScannerControl"),
        QStringLiteral("NativeSocket"),    QStringLiteral("SecurityControl"),
        QStringLiteral("NativeFileIo"),    QStringLiteral("NativeMessage"),
        QStringLiteral("NativeProcess"),   QStringLiteral("RegistryAccess"),
    };
    return c_sName_l;
}

} // namespace

NativeLibraryOrder::NativeLibraryOrder(Condition portManageOn, Condition printerServerPortOn)
    : i_oPortManageOn(std::move(portManageOn)),
      i_oPrinterServerPortOn(std::move(printerServerPortOn))
{
    // The default reads the package when a list is built, not here, so this object may be created
    // before the application state has its final value. A caller can pass its own condition to
    // choose the answer without touching that state.
    if (!i_oPortManageOn)
        i_oPortManageOn = [] { return AppStat::getInstance().getPackage() == 1; };
    if (!i_oPrinterServerPortOn)
        i_oPrinterServerPortOn = [] {
            return IfPrinterServerPortSetting::getInstance().isEnablePrinterServerPort();
        };
}

NativeLibraryOrder &NativeLibraryOrder::getInstance()
{
    // The constructor fills the order while the static below is being initialised, so other
    // threads calling getInstance wait until the registrations are complete. It must register on
    // oOrder directly: a call to getInstance from here would enter the same unfinished
    // initialisation again.
    struct NativeLibraryOrderHolder {
        NativeLibraryOrder oOrder;

        NativeLibraryOrderHolder()
        {
            oOrder.registerWrapper(QStringLiteral("RegistryAccess"), &RegistryAccess::initialize,
                                   &RegistryAccess::cleaning);
            oOrder.registerWrapper(QStringLiteral("NativeMessage"), &NativeMessage::initialize,
                                   &NativeMessage::cleaning);
            oOrder.registerWrapper(QStringLiteral("IniAccess"), &IniAccess::initialize,
                                   &IniAccess::cleaning);
            // Named here rather than registered from their own files: a static library drops
            // object files nobody references, and with them such registrations.
            oOrder.registerWrapper(QStringLiteral("NativeProcess"), &NativeProcess::initialize,
                                   &NativeProcess::cleaning);
            oOrder.registerWrapper(QStringLiteral("NativeFileIo"), &NativeFileIo::initialize,
                                   &NativeFileIo::cleaning);
            oOrder.registerWrapper(QStringLiteral("SecurityControl"),
                                   &SecurityControl::initialize, &SecurityControl::cleaning);
            oOrder.registerWrapper(QStringLiteral("OrbPsDriver"), &OrbPsDriver::initialize,
                                   &OrbPsDriver::cleaning);
            oOrder.registerWrapper(QStringLiteral("ScmAccess"), &ScmAccess::initialize,
                                   &ScmAccess::cleaning);
            oOrder.registerWrapper(QStringLiteral("ProfileDbAccess"),
                                   &ProfileDbAccess::initialize, &ProfileDbAccess::cleaning);
            oOrder.registerWrapper(QStringLiteral("PsAnalyze"), &PsAnalyze::initialize,
                                   &PsAnalyze::cleaning);
            oOrder.registerWrapper(QStringLiteral("BmfAccess"), &BmfAccess::initialize,
                                   &BmfAccess::cleaning);
            oOrder.registerWrapper(QStringLiteral("OrbRip"), &OrbRip::initialize,
                                   &OrbRip::cleaning);
            oOrder.registerWrapper(QStringLiteral("CommandPrint"), &CommandPrint::initialize,
                                   &CommandPrint::cleaning);
            oOrder.registerWrapper(QString::fromLatin1(PORT_MANAGE), &PortManage::initialize,
                                   &PortManage::cleaning);
            oOrder.registerWrapper(QStringLiteral("ScannerControl"), &ScannerControl::initialize,
                                   &ScannerControl::cleaning);
            // The instance is fetched inside the steps, so registering alone does not create the
            // socket wrapper. When the printer-server condition is off, neither step is run from
            // here.
            oOrder.registerWrapper(
                QString::fromLatin1(NATIVE_SOCKET),
                [] {
                    NativeSocket::initialize();
                    NativeSocket::getInstance().start();
                },
                [] {
                    NativeSocket::getInstance().stop();
                    NativeSocket::cleaning();
                });
        }
    };
    static NativeLibraryOrderHolder c_oHolder;
    return c_oHolder.oOrder;
}

bool NativeLibraryOrder::registerWrapper(const QString &className, Step initialize,
                                         Step cleaning)
{
    // Checking the start-up list is enough because both lists hold the same names. The list does
    // not change after it is built, so this needs no lock.
    if (!initializeNames().contains(className))
        return false;
    std::scoped_lock guard(i_oLock);
    // Replaces both steps together: registering a name again with an empty cleaning step also
    // drops the earlier cleaning step, and the run then skips it.
    i_oSteps_m[className] = Steps{std::move(initialize), std::move(cleaning)};
    return true;
}

void NativeLibraryOrder::initializeAll()
{
    _run(queryInitializeOrder(), &Steps::oInitialize);
}

void NativeLibraryOrder::cleaningAll()
{
    _run(queryCleaningOrder(), &Steps::oCleaning);
}

QStringList NativeLibraryOrder::queryInitializeOrder() const
{
    return _applyConditions(initializeNames());
}

QStringList NativeLibraryOrder::queryCleaningOrder() const
{
    return _applyConditions(cleaningNames());
}

QStringList NativeLibraryOrder::_applyConditions(const QStringList &names) const
{
    // Each condition is asked once per list, so one run sees one answer. Start-up and shut-down
    // ask separately, so the answers must stay the same in between; otherwise a wrapper could be
    // initialised and not cleaned, or the reverse.
    const bool portManage = i_oPortManageOn();
    const bool socket = i_oPrinterServerPortOn();
    QStringList result;
    // The order of the remaining names is kept. With package 2 and the printer-server port off, 16
    // of the 18 names are left, and ScannerControl follows IniAccess directly.
    for (const QString &name : names) {
        if (name == QLatin1String(PORT_MANAGE) && !portManage)
            continue;
        if (name == QLatin1String(NATIVE_SOCKET) && !socket)
            continue;
        result.append(name);
    }
    return result;
}

// One function serves both directions: the member pointer picks oInitialize or oCleaning from the
// entry found. An exception from a step is not caught here, so it ends the run and the names after
// it are not reached.
void NativeLibraryOrder::_run(const QStringList &names, Step Steps::*step)
{
    for (const QString &name : names) {
        // The step is copied out of the map, so it stays whole even if the same name is registered
        // again while it runs. Looking up name by name also lets a step registered during the run
        // take effect if its turn is still to come.
        Step run;
        {
            std::scoped_lock guard(i_oLock);
            const auto found = i_oSteps_m.find(name);
            if (found != i_oSteps_m.end())
                run = found->second.*step;
        }
        // Run without the lock: a step may register a later wrapper.
        if (run)
            run();
    }
}

} // namespace kelp::foundation
