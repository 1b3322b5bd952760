#include "foundation/NativeSocket.h"

#include "foundation/AppLogger.h"
#include "foundation/InstanceHolder.h"
#include "foundation/NativeLibrary.h"

#include "vex/VexSock7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &library()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexSock7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexSock7 *vex()
{
    return library().getInterface<kelp::vex::IfVexSock7>();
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
    vex();
    return *made;
}

void NativeSocket::disposeInstance()
{
    InstanceHolder<NativeSocket>::dispose();
}

void NativeSocket::initialize()
{
    NativeSocket &instance = getInstance();
    if (auto *library = vex())
        library->initialize(&instance);
}

void NativeSocket::cleaning()
{
    if (auto *library = vex())
        library->cleaning();
}

int NativeSocket::start()
{
    auto *library = vex();
    return library ? library->start(this) : NATIVE_FAILED;
}

int NativeSocket::stop()
{
    auto *library = vex();
    return library ? library->stop(this) : NATIVE_FAILED;
}

} // namespace kelp::foundation
