/*
 * Passes requests for error texts to the message library, one at a time under the instance's lock.
 * The library object is a function-local static outside the singleton, so disposing the instance
 * does not load it again. Set-up and release go straight to the library and need no instance.
 */
#include "foundation/native/NativeMessage.h"

#include "foundation/native/AbRipNativeParent.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"

#include "vex/VexMsg7.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &nativeMessageLibrary()
{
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

} // namespace

NativeMessage::NativeMessage()
{
    // Using the class loads its library.
    nativeMessageVex();
}

NativeMessage &NativeMessage::getInstance()
{
    return InstanceHolder<NativeMessage>::get([] { return new NativeMessage; });
}

void NativeMessage::disposeInstance()
{
    InstanceHolder<NativeMessage>::dispose();
}

void NativeMessage::initialize()
{
    // Static, so the pointer handed to the library stays valid after this call returns.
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
    // The null text tells the caller there is no library, which is an expected state here because
    // a missing message library does not end the program.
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
