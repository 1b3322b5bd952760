// Runs a job backup or restore on a worker thread of its own while the main window is disabled,
// and enables the window again on the GUI thread when the work is over, however it ended. The
// worker catches everything. Started from the GUI thread; the window may be null (tests).
#pragma once

#include <functional>

class QWidget;

namespace kelp::shell {

class ArchiveWorker {
public:
    static void start(QWidget *window, std::function<void()> work);
    // Tests: waits until no worker runs (at most timeoutMs); true when none does.
    static bool waitForIdle(int timeoutMs);

private:
    ArchiveWorker() = delete;
};

} // namespace kelp::shell
