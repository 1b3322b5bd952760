/*
 * Forwards the start and stop of a print-server port to a library whose holder is a function-local
 * static, one for the process. start() and stop() pass this object to the library as the caller
 * and hand its result back unchanged. The interface is fetched again for each call and tested for
 * null: without it start() and stop() answer NATIVE_FAILED.
 */
#include "foundation/native/NativeSocket.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"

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

} // namespace

NativeSocket::NativeSocket()
{
    i_oLogger = AppLogger::getLogger();
}

NativeSocket &NativeSocket::getInstance()
{
    NativeSocket *made = &InstanceHolder<NativeSocket>::get([] { return new NativeSocket; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    nativeSocketVex();
    return *made;
}

void NativeSocket::disposeInstance()
{
    InstanceHolder<NativeSocket>::dispose();
}

void NativeSocket::initialize()
{
    NativeSocket &instance = getInstance();
    if (auto *library = nativeSocketVex())
        library->initialize(&instance);
}

void NativeSocket::cleaning()
{
    // Unlike initialize(), the release needs no caller object, so the singleton is not created
    // here.
    if (auto *library = nativeSocketVex())
        library->cleaning();
}

int NativeSocket::start()
{
    auto *library = nativeSocketVex();
    return library ? library->start(this) : NATIVE_FAILED;
}

int NativeSocket::stop()
{
    auto *library = nativeSocketVex();
    return library ? library->stop(this) : NATIVE_FAILED;
}

} // namespace kelp::foundation
