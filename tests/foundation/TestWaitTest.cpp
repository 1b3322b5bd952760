// The tests' waits for an outcome: they go on while the program works, however long, and end
// once it has stood still for their bound.
#include "TestSupport.h"

#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace kelp::test {
namespace {

// A worker that keeps a core busy for three times the bound: the wait goes on with it and ends
// with the outcome; then, with nothing moving, a wait for an outcome that never comes ends
// once the bound has passed (a wait bounded by the clock alone gave up in the first case).
TEST(TestWait, GoesOnWhileTheProgramWorksAndEndsOnceItStandsStill)
{
    constexpr int BOUND_MS = 1000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const qint64 start = StillWatch::threadCpuNs();
        volatile unsigned spin = 0;
        while (StillWatch::threadCpuNs() - start < qint64(3) * BOUND_MS * 1000000)
            spin = spin + 1;
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done.load(); }, BOUND_MS));
    worker.join();

    EXPECT_FALSE(waitUntil([] { return false; }, BOUND_MS));
    EXPECT_FALSE(waitMoving(
        [](int ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            return false;
        },
        BOUND_MS));
}

// A wait run by a posted event sees the events posted before that one: the program's start-up
// thread posts its first blocking call to the GUI thread while a test's steps, posted earlier,
// are about to run, and the steps then wait for the start. The event loop alone sends the
// earlier event only once another one is posted, which in a quiet test never came.
TEST(TestWait, AWaitInAPostedEventIsHandedTheEventsPostedBeforeIt)
{
    constexpr int BOUND_MS = 1000;
    QObject context;
    QEventLoop loop;
    bool served = false;
    bool seen = false;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            seen = waitUntil([&] { return served; }, BOUND_MS);
            loop.quit();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(&context, [&] { served = true; }, Qt::QueuedConnection);
    loop.exec();
    EXPECT_TRUE(seen);
}

// An event the wait runs opens a modal dialog that nobody answers: the wait gets control back
// only once the dialog's own loop ends. Once the program has stood still for the bound, the
// dialog is cancelled and named in a failure, and the wait ends without the outcome (a wait
// that only looked between events hung here for good).
TEST(TestWait, CancelsAnUnansweredModalDialogOnceTheProgramStandsStill)
{
    constexpr int BOUND_MS = 1000;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Nobody answers"));
    std::optional<int> result;
    QTimer::singleShot(0, &dialog, [&] { result = dialog.exec(); });
    bool came = true;
    EXPECT_NONFATAL_FAILURE(came = waitUntil([&] { return result.has_value(); }, BOUND_MS),
                            "the modal QDialog \"Nobody answers\"");
    EXPECT_FALSE(came);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace kelp::test
