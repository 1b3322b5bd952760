/*
 * Passes the set-up and removal of a hot folder's printer parts to a driver library shared by the
 * whole process. The operations that take a hot folder differ just in the library method they
 * name: each hands a member pointer to psDriverCall, which wraps the hot folder in an adapter and
 * runs that method. Through the adapter the library can read names and numbers and report what
 * exists, so findings can reach the hot folder by callback as well as by result code.
 */
#include "foundation/native/OrbPsDriver.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/native/IfHotFolderDriverInfo.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"

#include "vex/VexDvrCtrl7.h"

namespace kelp::foundation {

namespace {

// The static is built on the first call, and the language runs that construction once even when
// several threads arrive together. Later calls get the same object.
NativeLibrary &psDriverLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexDvrCtrl7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexDvrCtrl7 *psDriverVex()
{
    return psDriverLibrary().getInterface<kelp::vex::IfVexDvrCtrl7>();
}

// The hot folder's settings as the library's parameter block.
class PsDriverHotFolder final : public kelp::vex::IfVexHotFolder {
public:
    // Keeps a reference, not a copy, so the hot folder must outlive the adapter.
    explicit PsDriverHotFolder(IfHotFolderDriverInfo &hot) : i_oHot(hot) {}

    // Each query is forwarded when the library asks and nothing is cached, so a change made by a
    // notify callback shows in the next query of the same operation.
    QString querySharedPrinterName() const override { return i_oHot.querySharedPrinterName(); }
    int queryPrinterNo() const override { return i_oHot.queryPrinterNo(); }
    QString queryPrinterName() const override { return i_oHot.queryPrinterName(); }
    QString queryPpdFileName() const override { return i_oHot.queryPpdFileName(); }
    QString queryPortName() const override { return i_oHot.queryPortName(); }
    QString queryPortMonitorName() const override { return i_oHot.queryPortMonitorName(); }
    QString queryPortMonitorFileName() const override
    {
        return i_oHot.queryPortMonitorFileName();
    }
    QString queryLastPrinterName() const override { return i_oHot.queryLastPrinterName(); }
    QString queryHotShareName() const override { return i_oHot.queryHotShareName(); }
    QString queryHotFolderName() const override { return i_oHot.queryHotFolderName(); }
    QString queryComment() const override { return i_oHot.queryComment(); }
    // The notify methods carry data the other way: the library's finding goes straight into the
    // caller's object, before the operation has returned.
    void notifyPrinterExistence(bool exists) override { i_oHot.notifyPrinterExistence(exists); }
    void notifyPortExistence(bool exists) override { i_oHot.notifyPortExistence(exists); }
    void notifyMonitorExistence(bool exists) override { i_oHot.notifyMonitorExistence(exists); }
    void notifyDriverExistence(bool exists) override { i_oHot.notifyDriverExistence(exists); }

private:
    IfHotFolderDriverInfo &i_oHot;
};

using PsDriverCall = int (kelp::vex::IfVexDvrCtrl7::*)(kelp::vex::IfVexCallback *,
                                                         const kelp::vex::IfVexEnv &,
                                                         kelp::vex::IfVexHotFolder &);

// One function serves all these operations because their library methods share one signature. For
// removePort(), call points to IfVexDvrCtrl7::removePort, so the last line runs
// library->removePort(wrapper, env, block).
int psDriverCall(OrbPsDriver *wrapper, PsDriverCall call, const kelp::vex::IfVexEnv &env,
                 IfHotFolderDriverInfo &hot)
{
    auto *library = psDriverVex();
    if (!library)
        return AbRipNativeParent::NATIVE_FAILED;
    // The adapter lives on the stack until this function returns, so the library can use it during
    // the call but must not keep its address.
    PsDriverHotFolder block(hot);
    return (library->*call)(wrapper, env, block);
}

} // namespace

OrbPsDriver &OrbPsDriver::getInstance()
{
    // The constructor is private, so the object is made by a lambda written inside a member
    // function, which has access to it.
    OrbPsDriver *made = &InstanceHolder<OrbPsDriver>::get([] { return new OrbPsDriver; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    psDriverVex();
    return *made;
}

void OrbPsDriver::initialize()
{
    OrbPsDriver &instance = getInstance();
    if (auto *library = psDriverVex())
        library->initialize(&instance);
}

void OrbPsDriver::cleaning()
{
    // The result is dropped on purpose: the call makes sure that the wrapper exists before the
    // release.
    getInstance();
    if (auto *library = psDriverVex())
        library->cleaning();
}

bool OrbPsDriver::registerClass()
{
    // The registry is given a function, not an object, and that function creates the wrapper if it
    // does not exist yet. It returns the address of the shared singleton, so whoever receives the
    // pointer must not delete it.
    return ClassRegistry::getInstance().registerPsDriver(
        QStringLiteral("OrbPsDriver"), []() -> AbPsDriver * { return &getInstance(); });
}

int OrbPsDriver::removePort(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::removePort, env, hot);
}

int OrbPsDriver::removeDriver(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::removeDriver, env, hot);
}

int OrbPsDriver::isPortExist(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::isPortExist, env, hot);
}

int OrbPsDriver::isDriverExist(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::isDriverExist, env, hot);
}

// The name is not an argument. The library can read it through hot, where queryPrinterName() and
// queryLastPrinterName() are separate answers, so hot must be filled in before the call.
int OrbPsDriver::changePrinterName(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::changePrinterName, env, hot);
}

int OrbPsDriver::changeHotFolder(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::changeHotFolder, env, hot);
}

int OrbPsDriver::addPort(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::addPort, env, hot);
}

int OrbPsDriver::addDriver(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::addDriver, env, hot);
}

int OrbPsDriver::removePrinter(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::removePrinter, env, hot);
}

int OrbPsDriver::removeMonitor(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::removeMonitor, env, hot);
}

int OrbPsDriver::isPrinterExist(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::isPrinterExist, env, hot);
}

int OrbPsDriver::isMonitorExist(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::isMonitorExist, env, hot);
}

// Does not go through psDriverCall, which needs a hot folder and returns a number. Without the
// library the answer is a null QString, for which isEmpty() is true as well.
QString OrbPsDriver::getPrinterDriverDir(const Env &env)
{
    auto *library = psDriverVex();
    return library ? library->getPrinterDriverDir(this, env) : QString();
}

int OrbPsDriver::addPrinter(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::addPrinter, env, hot);
}

int OrbPsDriver::addMonitor(const Env &env, IfHotFolderDriverInfo &hot)
{
    return psDriverCall(this, &kelp::vex::IfVexDvrCtrl7::addMonitor, env, hot);
}

} // namespace kelp::foundation
