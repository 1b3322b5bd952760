// The observer of a native folder watch: the hot-folder observer implements it and hands it to
// the folder-watching thread. Every call arrives on that watching thread, while
// NativeFileIo::folderWatching blocks there.
#pragma once

namespace kelp::foundation {

class IfNativeObserver {
public:
    virtual ~IfNativeObserver() = default;

    // Watching has begun: changes from now on are reported.
    virtual void notifyStart() = 0;
    // The folder's content changed (a file was closed after writing or moved in, or a
    // sub-folder was created); the observer scans the folder itself.
    virtual void inspectFolder() = 0;
    // Asked at least every 100 ms while the watch waits; true ends the watch.
    virtual bool queryStop() = 0;
    // Watching has ended; always the last call, also when the watch could not begin.
    virtual void notifyStop() = 0;
};

} // namespace kelp::foundation
