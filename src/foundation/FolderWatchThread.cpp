#include "foundation/FolderWatchThread.h"

#include "foundation/NativeFileIo.h"
#include "foundation/SimpleExceptionHandler.h"

#include <exception>
#include <thread>

namespace kelp::foundation {

void FolderWatchThread::start(IfNativeObserver *observer, const QString &path)
{
    // Detached: the watch ends through the observer's stop request, and the owner learns of
    // the end through notifyStop, so there is nothing to join.
    std::thread([observer, path] { _run(observer, path); }).detach();
}

void FolderWatchThread::_run(IfNativeObserver *observer, const QString &path)
{
    try {
        NativeFileIo::getInstance().folderWatching(path, observer);
    } catch (...) {
        // Nothing may leave a thread's function: std::terminate would end the program.
        SimpleExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

} // namespace kelp::foundation
