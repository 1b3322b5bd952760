#include "shell/ui/ArchiveWorker.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kelp::shell {

namespace {
namespace archiveworker {

std::mutex c_oLock;
std::condition_variable c_oIdle;
int c_iRunning = 0;

// Counts the running workers for waitForIdle; released however the work ends.
class Running {
public:
    Running()
    {
        std::scoped_lock guard(c_oLock);
        ++c_iRunning;
    }
    ~Running()
    {
        {
            std::scoped_lock guard(c_oLock);
            --c_iRunning;
        }
        c_oIdle.notify_all();
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

} // namespace archiveworker
} // namespace

void ArchiveWorker::start(QWidget *window, std::function<void()> work)
{
    using namespace archiveworker;
    QPointer<QWidget> guarded(window);
    if (guarded)
        guarded->setEnabled(false);
    auto running = std::make_shared<Running>();
    // The thread owner joins the work at shut-down, so none outlives what it uses.
    const bool started = foundation::ThreadOwner::getInstance().start(
        [guarded, running, work = std::move(work)](std::stop_token) mutable {
        try {
            work();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // The window is enabled on the GUI thread, and only while it still exists.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [guarded] {
                    if (guarded)
                        guarded->setEnabled(true);
                },
                Qt::QueuedConnection);
        running.reset();
    });
    if (!started && guarded)  // no thread to be had: the work did not run
        guarded->setEnabled(true);
}

bool ArchiveWorker::waitForIdle(int timeoutMs)
{
    using namespace archiveworker;
    std::unique_lock guard(c_oLock);
    return c_oIdle.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [] { return c_iRunning == 0; });
}

} // namespace kelp::shell
