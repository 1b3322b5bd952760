#include "foundation/NativeSocket.h"

#include "foundation/AppLogger.h"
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

struct Holder {
    std::mutex oLock;
    NativeSocket *pCurrent = nullptr;
    // Another thread may still be inside a dropped object, so it is kept.
    std::vector<std::unique_ptr<NativeSocket>> oInstance_l;
};

Holder &holder()
{
    static Holder c_oHolder;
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
        Holder &held = holder();
        std::scoped_lock guard(held.oLock);
        if (!held.pCurrent) {
            held.oInstance_l.push_back(std::unique_ptr<NativeSocket>(new NativeSocket));
            held.pCurrent = held.oInstance_l.back().get();
        }
        made = held.pCurrent;
    }
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    vex();
    return *made;
}

void NativeSocket::disposeInstance()
{
    Holder &held = holder();
    std::scoped_lock guard(held.oLock);
    held.pCurrent = nullptr;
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
