#include "foundation/files/FolderWatchThread.h"

#include "foundation/native/IfNativeObserver.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <exception>

namespace kelp::foundation {

namespace {

// Passes every call on and also ends the watch when the thread's owner asks it to stop.
class OwnedFolderObserver final : public IfNativeObserver {
public:
    OwnedFolderObserver(IfNativeObserver *observer, std::stop_token stop)
        : i_pObserver(observer), i_oStop(std::move(stop))
    {
    }
    void notifyStart() override { i_pObserver->notifyStart(); }
    void inspectFolder() override { i_pObserver->inspectFolder(); }
    bool queryStop() override { return i_oStop.stop_requested() || i_pObserver->queryStop(); }
    void notifyStop() override { i_pObserver->notifyStop(); }

private:
    IfNativeObserver *i_pObserver;
    std::stop_token i_oStop;
};

} // namespace

void FolderWatchThread::start(IfNativeObserver *observer, const QString &path)
{
    // The owner of the program's threads joins it at shut-down; until then the watch ends
    // through the observer's stop request, and the observer learns of the end through notifyStop.
    const bool started = ThreadOwner::getInstance().start(
        [observer, path](std::stop_token stop) { _run(observer, path, std::move(stop)); });
    if (!started)
        observer->notifyStop();
}

void FolderWatchThread::_run(IfNativeObserver *observer, const QString &path,
                             std::stop_token stop)
{
    OwnedFolderObserver owned(observer, std::move(stop));
    try {
        NativeFileIo::getInstance().folderWatching(path, &owned);
    } catch (...) {
        // Nothing may leave a thread's function: std::terminate would end the program.
        SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::foundation
