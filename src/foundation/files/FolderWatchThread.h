// The thread that watches one folder: it lives inside one blocking call of the native file
// library and ends when that call returns, i.e. after the observer asked to stop or the shut-down
// stopped the program's threads. Started by FileOperation::startFolderWatching (a hot folder's
// controller); ThreadOwner joins it.
#pragma once

#include <QtCore/QString>

#include <stop_token>

namespace kelp::foundation {

class IfNativeObserver;

class FolderWatchThread {
public:
    // Starts the thread and returns at once. The observer must stay alive until its
    // notifyStop() has been called, which is always the watch's last call.
    static void start(IfNativeObserver *observer, const QString &path);

private:
    static void _run(IfNativeObserver *observer, const QString &path, std::stop_token stop);
};

} // namespace kelp::foundation
