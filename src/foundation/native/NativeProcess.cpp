/*
 * Forwards process, memory and power calls to the process library and passes this object along
 * with each request as the library's caller. The library is fetched anew for each call from a
 * function-local static, which loads it once and then returns the stored interface. Without it,
 * status calls answer NATIVE_FAILED and counting calls answer -1. No lock is taken here, so calls
 * from several threads may run in the library together.
 */
#include "foundation/native/NativeProcess.h"

#include "foundation/values/INTEGER.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/values/LONG.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/ProcessLogger.h"

#include "vex/VexProc7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &nativeProcessLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexProc7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexProc7 *nativeProcessVex()
{
    return nativeProcessLibrary().getInterface<kelp::vex::IfVexProc7>();
}

} // namespace

NativeProcess::NativeProcess()
{
    i_oLogger = ProcessLogger::getLogger();
}

NativeProcess &NativeProcess::getInstance()
{
    NativeProcess *made = &InstanceHolder<NativeProcess>::get([] { return new NativeProcess; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    nativeProcessVex();
    return *made;
}

void NativeProcess::disposeInstance()
{
    InstanceHolder<NativeProcess>::dispose();
}

void NativeProcess::initialize()
{
    // The instance itself is the callback object, so it is created before the library is set up.
    NativeProcess &instance = getInstance();
    if (auto *library = nativeProcessVex())
        library->initialize(&instance);
}

void NativeProcess::cleaning()
{
    if (auto *library = nativeProcessVex())
        library->cleaning();
}

int NativeProcess::shutdown()
{
    auto *library = nativeProcessVex();
    return library ? library->shutdown(this) : NATIVE_FAILED;
}

int NativeProcess::reboot()
{
    auto *library = nativeProcessVex();
    return library ? library->reboot(this) : NATIVE_FAILED;
}

int NativeProcess::getProcessCount(const QString &executable)
{
    auto *library = nativeProcessVex();
    // Zero is a real answer, meaning no such process is running, so the failure value has to be
    // -1.
    return library ? library->getProcessCount(this, executable) : -1;
}

QList<int> NativeProcess::getProcessCounts(const QStringList &executables)
{
    // The list gets its full size and failure values first, so it matches the names by position
    // even without the library: three names then give -1, -1, -1.
    QList<int> counts(executables.size(), -1);
    if (auto *library = nativeProcessVex())
        library->getProcessCounts(this, executables, counts);
    return counts;
}

int NativeProcess::getMemoryStatus(INTEGER &memoryLoad, LONG &totalPhys, LONG &availPhys,
                                   LONG &totalPageFile, LONG &availPageFile, LONG &totalVirtual,
                                   LONG &availVirtual, LONG &availExtendedVirtual)
{
    auto *library = nativeProcessVex();
    if (!library)
        return NATIVE_FAILED;
    // The figures go into a local structure first and reach the caller's boxes only after success,
    // so a failed call cannot leave them half updated.
    kelp::vex::VexMemoryStatus status;
    const int result = library->getMemoryStatus(this, status);
    if (result != NATIVE_SUCCESS)
        return result;
    memoryLoad.setint(status.memoryLoad);
    totalPhys.setlong(status.totalPhys);
    availPhys.setlong(status.availPhys);
    totalPageFile.setlong(status.totalPageFile);
    availPageFile.setlong(status.availPageFile);
    totalVirtual.setlong(status.totalVirtual);
    availVirtual.setlong(status.availVirtual);
    availExtendedVirtual.setlong(status.availExtendedVirtual);
    return result;
}

int NativeProcess::getCpuUsage()
{
    auto *library = nativeProcessVex();
    return library ? library->getCpuUsage(this) : -1;
}

} // namespace kelp::foundation
