/*
 * Carries out file, share, disk and folder-watch operations through the VexFileIo7 library and
 * hands back its results. Each operation fetches the library interface first and returns its own
 * failure value when there is none. Most calls hold the wrapper's lock while the library works;
 * the folder watch, moveFileInto, getWindowsDir and getVersionInfo do not. During a watch, an
 * adapter passes the library's callbacks to the caller's observer and keeps exceptions from
 * crossing into the library.
 */
#include "foundation/native/NativeFileIo.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/logging/FileIoLogger.h"
#include "foundation/values/INTEGER.h"
#include "foundation/native/IfNativeObserver.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include "vex/VexFileIo7.h"

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

NativeLibrary &nativeFileIoLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexFileIo7::LIBRARY_NAME));
    return c_oLibrary;
}

kelp::vex::IfVexFileIo7 *nativeFileIoVex()
{
    return nativeFileIoLibrary().getInterface<kelp::vex::IfVexFileIo7>();
}

// Hands the library's folder callbacks to the system's observer. Whatever the observer throws
// stays on this side: it goes to the central handler and never into the library.
class ObserverAdapter final : public kelp::vex::IfVexFolderObserver {
public:
    explicit ObserverAdapter(IfNativeObserver &observer) : i_oObserver(observer) {}

    void notifyStart() override { _guard([this] { i_oObserver.notifyStart(); }); }
    void inspectFolder() override { _guard([this] { i_oObserver.inspectFolder(); }); }
    // An observer that cannot answer ends the watch rather than keep it forever.
    bool queryStop() override
    {
        // If the observer throws, the assignment in the next step never happens and this starting
        // value is what the library receives.
        bool stop = true;
        _guard([this, &stop] { stop = i_oObserver.queryStop(); });
        return stop;
    }
    void notifyStop() override { _guard([this] { i_oObserver.notifyStop(); }); }

private:
    // Runs one callback and passes whatever it throws to the central handler. handleCurrent()
    // takes no argument and works on the exception in flight, so it has to be called inside the
    // catch block.
    template <class Call>
    static void _guard(const Call &call)
    {
        try {
            call();
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
    }

    // Not owned: the observer must outlive the adapter, which folderWatching ensures by keeping
    // the adapter on its own stack for one call.
    IfNativeObserver &i_oObserver;
};

} // namespace

NativeFileIo::NativeFileIo()
{
    i_oLogger = FileIoLogger::getLogger();
}

NativeFileIo &NativeFileIo::getInstance()
{
    NativeFileIo *made = &InstanceHolder<NativeFileIo>::get([] { return new NativeFileIo; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    nativeFileIoVex();
    return *made;
}

void NativeFileIo::disposeInstance()
{
    // The library handle is a separate static, so dropping the wrapper leaves it as it is.
    InstanceHolder<NativeFileIo>::dispose();
}

void NativeFileIo::initialize()
{
    // The wrapper has to exist before the library's set-up, because the set-up is given a pointer
    // to it.
    NativeFileIo &instance = getInstance();
    if (auto *library = nativeFileIoVex())
        library->initialize(&instance);
}

void NativeFileIo::cleaning()
{
    // Asks for the interface directly instead of through getInstance(), so the shut-down does not
    // create a wrapper that was already disposed of.
    if (auto *library = nativeFileIoVex())
        library->cleaning();
}

int NativeFileIo::removeShareFolder(const QString &shareName)
{
    // The lock is taken before the interface is fetched and held until the library returns, so
    // locked operations on this object run one after another. A long copy therefore delays, for
    // example, a free-space query.
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->removeShareFolder(this, shareName) : NATIVE_FAILED;
}

int NativeFileIo::removeFile(const QString &path)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->removeFile(this, path) : NATIVE_FAILED;
}

int NativeFileIo::removeDirectory(const QString &path)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->removeDirectory(this, path) : NATIVE_FAILED;
}

int NativeFileIo::moveFile(const QString &source, const QString &target, bool flag)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->moveFile(this, source, target, flag) : NATIVE_FAILED;
}

bool NativeFileIo::isUsing(const QString &path)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    // Without the library the file counts as in use, so a caller that waits for a file to become
    // free does not touch it on a mere guess.
    return !library || library->isUsing(this, path);
}

int NativeFileIo::isSharing(const QString &folder, BOOLEAN &sharing)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    if (!library)
        return NATIVE_FAILED;
    // The library fills a plain bool, and the caller's object is set only on success; after a
    // failure it still holds its earlier value, so the result must be checked first.
    bool shared = false;
    const int result = library->isSharing(this, folder, shared);
    if (result == NATIVE_SUCCESS)
        sharing.setboolean(shared);
    return result;
}

QString NativeFileIo::getWindowsDir()
{
    auto *library = nativeFileIoVex();
    return library ? library->getWindowsDir(this) : QString();
}

int NativeFileIo::getVersionInfo(const QString &path, INTEGER &v1, INTEGER &v2, INTEGER &v3,
                                 INTEGER &v4)
{
    auto *library = nativeFileIoVex();
    if (!library)
        return NATIVE_FAILED;
    // Collected here first so that the four output objects change together or not at all: on a
    // failure result none of them is written.
    qint32 numbers[4] = {};
    const int result =
        library->getVersionInfo(this, path, numbers[0], numbers[1], numbers[2], numbers[3]);
    if (result == NATIVE_SUCCESS) {
        v1.setint(numbers[0]);
        v2.setint(numbers[1]);
        v3.setint(numbers[2]);
        v4.setint(numbers[3]);
    }
    return result;
}

std::int64_t NativeFileIo::getDiskSpace(const QString &path)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    // Minus one marks a missing library and cannot be mistaken for a size, whereas zero could be a
    // real reading. Callers must test for a negative value before calculating with it.
    return library ? library->getDiskSpace(this, path) : -1;
}

std::int64_t NativeFileIo::getDiskFreeSpace(const QString &path)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->getDiskFreeSpace(this, path) : -1;
}

int NativeFileIo::folderWatching(const QString &path, IfNativeObserver *observer)
{
    // No lock is taken, because the call stays in the library until the watch ends; holding the
    // lock that long would stop the locked file operations of every other thread.
    auto *library = nativeFileIoVex();
    if (!library) {
        // The watching thread's owner waits for the end of the watch.
        if (observer)
            ObserverAdapter(*observer).notifyStop();
        return NATIVE_FAILED;
    }
    // Without an observer there is nothing to adapt, and the library is given the null pointer
    // itself.
    if (!observer)
        return library->folderWatching(this, path, nullptr);
    // A local object is enough, since the library uses the adapter only during the blocking call
    // below.
    ObserverAdapter adapter(*observer);
    return library->folderWatching(this, path, &adapter);
}

int NativeFileIo::copyFile(const QString &source, const QString &target, bool flag)
{
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->copyFile(this, source, target, flag) : NATIVE_FAILED;
}

int NativeFileIo::copyFileUnsynced(const QString &source, const QString &target, bool flag)
{
    // The name does not refer to this lock: the call is serialised just like copyFile and differs
    // only in the library function it reaches.
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->copyFileUnsynced(this, source, target, flag) : NATIVE_FAILED;
}

int NativeFileIo::moveFileInto(const QString &source, const QString &folder, const QString &name,
                               const QString &staging)
{
    // Runs without the wrapper's lock, so it can overlap with other moves and with the locked
    // operations; callers that need an order between them must arrange it themselves.
    auto *library = nativeFileIoVex();
    return library ? library->moveFileInto(this, source, folder, name, staging) : NATIVE_FAILED;
}

int NativeFileIo::addShareFolder(const QString &folder, const QString &shareName,
                                 const QString &comment)
{
    // Uses the same lock as removeShareFolder and isSharing, so within this object a share is not
    // queried or removed while it is being added.
    std::scoped_lock guard(lock());
    auto *library = nativeFileIoVex();
    return library ? library->addShareFolder(this, folder, shareName, comment) : NATIVE_FAILED;
}

} // namespace kelp::foundation
