/*
 * Fetches message texts by number from a native library reached through one process-wide
 * NativeLibrary object. getInstance hands out a shared wrapper whose constructor already asks for
 * the interface; the two text queries ask for it again on each call, under the wrapper's own lock.
 * Where the interface is null, calls do nothing or return an empty text.
 */
#include "foundation/NativeMessage.h"

#include "foundation/AbRipNativeParent.h"
#include "foundation/NativeLibrary.h"

#include "vex/VexMsg7.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &nativeMessageLibrary()
{
    // Built on the first call; C++ lets one thread construct it while others wait.
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexMsg7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexMsg7 *nativeMessageVex()
{
    return nativeMessageLibrary().getInterface<kelp::vex::IfVexMsg7>();
}

// The message library's set-up reports to the console: this wrapper has no logger.
class ConsoleCallback final : public AbRipNativeParent {
};

struct NativeMessageHolder {
    std::mutex oLock;
    NativeMessage *pCurrent = nullptr;
    // The converter may still be inside a dropped object on another thread, so it is kept.
    std::vector<std::unique_ptr<NativeMessage>> oInstance_l;
};

NativeMessageHolder &nativeMessageHolder()
{
    static NativeMessageHolder c_oHolder;
    return c_oHolder;
}

} // namespace

NativeMessage::NativeMessage()
{
    // Using the class loads its library.
    nativeMessageVex();
}

NativeMessage &NativeMessage::getInstance()
{
    NativeMessageHolder &held = nativeMessageHolder();
    std::scoped_lock guard(held.oLock);
    if (!held.pCurrent) {
        // The constructor runs with the holder's lock held, so other callers wait until the
        // library request has returned.
        held.oInstance_l.push_back(std::unique_ptr<NativeMessage>(new NativeMessage));
        held.pCurrent = held.oInstance_l.back().get();
    }
    return *held.pCurrent;
}

void NativeMessage::disposeInstance()
{
    NativeMessageHolder &held = nativeMessageHolder();
    std::scoped_lock guard(held.oLock);
    // Only the pointer is cleared; the library is left alone and references already handed out
    // stay valid.
    held.pCurrent = nullptr;
}

void NativeMessage::initialize()
{
    // Static, so the address given to the library stays valid after this method returns.
    static ConsoleCallback c_oCallback;
    if (auto *library = nativeMessageVex())
        library->initialize(&c_oCallback);
}

void NativeMessage::cleaning()
{
    if (auto *library = nativeMessageVex())
        library->cleaning();
}

QString NativeMessage::getNativeMsg(int number)
{
    std::scoped_lock guard(i_oLock);
    auto *library = nativeMessageVex();
    return library ? library->getNativeMsg(number) : QString();
}

QString NativeMessage::getAnsiMsg(int number)
{
    std::scoped_lock guard(i_oLock);
    auto *library = nativeMessageVex();
    return library ? library->getAnsiMsg(number) : QString();
}

void NativeMessage::resetLibraryForTest()
{
    nativeMessageLibrary().resetForTest();
}

} // namespace kelp::foundation
