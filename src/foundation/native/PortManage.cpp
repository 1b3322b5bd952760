/*
 * Lists printers and looks for doubled connections through a port library shared by the whole
 * process. Set-up, release and the three queries take the wrapper's lock before they fetch the
 * interface and hold it until the library has returned. getInstance() asks for the library without
 * that lock, so initialize() and cleaning() get the instance first and lock it afterwards.
 */
#include "foundation/native/PortManage.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/native/PortRecords.h"
#include "foundation/logging/PrnStatLogger.h"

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

} // namespace

PortManage::PortManage()
{
    i_oLogger = PrnStatLogger::getLogger();
}

PortManage &PortManage::getInstance()
{
    PortManage *made = &InstanceHolder<PortManage>::get([] { return new PortManage; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    portManageVex();
    return *made;
}

void PortManage::disposeInstance()
{
    InstanceHolder<PortManage>::dispose();
}

void PortManage::initialize()
{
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
    // The lock covers the filling of records, not what the caller does with the list later.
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
    // Without the library the answer is 1, which callers read as a repetition, the same cautious
    // choice as in the USB check.
    return library ? library->check1394BusRepetition(this) : 1;
}

} // namespace kelp::foundation
