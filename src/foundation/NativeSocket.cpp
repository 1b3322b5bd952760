/*
 * Starts and stops a native library's service and passes the shared NativeSocket object to it.
 * getInstance creates that object under the holder's lock and requests the library interface after
 * releasing it. Disposed objects stay owned by the holder, so a pointer the library received
 * earlier does not dangle after disposeInstance.
 */
#include "foundation/NativeSocket.h"

#include "foundation/AppLogger.h"
#include "foundation/NativeLibrary.h"

#include "vex/VexSock7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &nativeSocketLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexSock7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexSock7 *nativeSocketVex()
{
    return nativeSocketLibrary().getInterface<kelp::vex::IfVexSock7>();
}

struct NativeSocketHolder {
    std::mutex oLock;
    NativeSocket *pCurrent = nullptr;
    // Another thread may still be inside a dropped object, so it is kept.
    std::vector<std::unique_ptr<NativeSocket>> oInstance_l;
};

NativeSocketHolder &nativeSocketHolder()
{
    static NativeSocketHolder c_oHolder;
    return c_oHolder;
}

} // namespace

NativeSocket::NativeSocket()
{
    i_oLogger = AppLogger::getLogger();
}

NativeSocket &NativeSocket::getInstance()
{
    NativeSocket *made = nullptr;
    {
        NativeSocketHolder &held = nativeSocketHolder();
        std::scoped_lock guard(held.oLock);
        if (!held.pCurrent) {
            held.oInstance_l.push_back(std::unique_ptr<NativeSocket>(new NativeSocket));
            held.pCurrent = held.oInstance_l.back().get();
        }
        // Copied while locked, since another thread may clear pCurrent as soon as the lock is
        // released.
        made = held.pCurrent;
    }
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    nativeSocketVex();
    return *made;
}

void NativeSocket::disposeInstance()
{
    NativeSocketHolder &held = nativeSocketHolder();
    std::scoped_lock guard(held.oLock);
    held.pCurrent = nullptr;
}

void NativeSocket::initialize()
{
    // getInstance also requests the library interface, so loading is attempted here at the latest.
    NativeSocket &instance = getInstance();
    if (auto *library = nativeSocketVex())
        library->initialize(&instance);
}

void NativeSocket::cleaning()
{
    if (auto *library = nativeSocketVex())
        library->cleaning();
}

int NativeSocket::start()
{
    auto *library = nativeSocketVex();
    // Without an interface the caller gets NATIVE_FAILED instead of a call through a null pointer.
    return library ? library->start(this) : NATIVE_FAILED;
}

int NativeSocket::stop()
{
    auto *library = nativeSocketVex();
    return library ? library->stop(this) : NATIVE_FAILED;
}

} // namespace kelp::foundation
