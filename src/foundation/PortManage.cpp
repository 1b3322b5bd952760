/*
 * Passes port work to a native library that is loaded on first use and shared by the process.
 * getInstance() makes the current object under the holder's lock and then asks for the library;
 * the native calls run under lock(). When the library gives no interface, initialize() and
 * cleaning() skip the call and the queries return a failure value.
 */
#include "foundation/PortManage.h"

#include "foundation/NativeLibrary.h"
#include "foundation/PortRecords.h"
#include "foundation/PrnStatLogger.h"

#include "vex/VexPortMgr7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &portManageLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexPortMgr7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexPortMgr7 *portManageVex()
{
    return portManageLibrary().getInterface<kelp::vex::IfVexPortMgr7>();
}

struct PortManageHolder {
    std::mutex oLock;
    // Points into oInstance_l, which owns the object; null before the first use and after a
    // dispose.
    PortManage *pCurrent = nullptr;
    // Another thread may still be inside a dropped object, so it is kept.
    std::vector<std::unique_ptr<PortManage>> oInstance_l;
};

PortManageHolder &portManageHolder()
{
    static PortManageHolder c_oHolder;
    return c_oHolder;
}

} // namespace

PortManage::PortManage()
{
    i_oLogger = PrnStatLogger::getLogger();
}

PortManage &PortManage::getInstance()
{
    PortManage *made = nullptr;
    {
        PortManageHolder &held = portManageHolder();
        std::scoped_lock guard(held.oLock);
        if (!held.pCurrent) {
            held.oInstance_l.push_back(std::unique_ptr<PortManage>(new PortManage));
            held.pCurrent = held.oInstance_l.back().get();
        }
        made = held.pCurrent;
    }
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    portManageVex();
    return *made;
}

void PortManage::disposeInstance()
{
    PortManageHolder &held = portManageHolder();
    std::scoped_lock guard(held.oLock);
    // Only the pointer is cleared: references handed out earlier stay valid, and the next
    // getInstance() adds another object to the list.
    held.pCurrent = nullptr;
}

void PortManage::initialize()
{
    // getInstance() has released the holder's lock by the time lock() is taken, so the two are not
    // held together here.
    PortManage &instance = getInstance();
    std::scoped_lock guard(instance.lock());
    if (auto *library = portManageVex())
        library->initialize(&instance);
}

void PortManage::cleaning()
{
    PortManage &instance = getInstance();
    std::scoped_lock guard(instance.lock());
    if (auto *library = portManageVex())
        library->cleaning();
}

int PortManage::enumPorts(int portCode, PortRecords &records)
{
    std::scoped_lock guard(lock());
    auto *library = portManageVex();
    return library ? library->enumPorts(this, portCode, records) : NATIVE_FAILED;
}

int PortManage::checkUsb2PrinterNameRepetition()
{
    std::scoped_lock guard(lock());
    auto *library = portManageVex();
    // Without the library nothing can be ruled out.
    return library ? library->checkUsb2PrinterNameRepetition(this) : 1;
}

int PortManage::check1394BusRepetition()
{
    std::scoped_lock guard(lock());
    auto *library = portManageVex();
    // A missing library gives 1 as in the USB check, not NATIVE_FAILED as in enumPorts().
    return library ? library->check1394BusRepetition(this) : 1;
}

} // namespace kelp::foundation
