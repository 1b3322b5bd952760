// The CPU monitor: its timer thread (a reading at once, then one per period), the listeners it
// tells when the reading changed, and stopping it, also from inside a listener.
#include "NativeTestSupport.h"
#include "StatTestSupport.h"

#include "foundation/monitors/CpuStatControler.h"
#include "foundation/monitors/CpuStatEvent.h"
#include "foundation/monitors/IfCpuStatListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace kelp::foundation {
namespace {

// Adds one entry per call, "name:read" or "name:unreadable", to a list that several listeners
// share, so that one list shows both who was told and in which order. The list and its mutex
// belong to the fixture: the monitor's timer thread appends here while the test thread takes the
// entries out.
class RecordingCpuListener final : public IfCpuStatListener {
public:
    RecordingCpuListener(std::mutex &lock, QStringList &calls, QString name)
        : i_oLock(lock), i_sCall_l(calls), i_sName(std::move(name))
    {
    }

    // Set this before the listener is registered, because the timer thread reads it without the
    // lock.
    std::function<void()> fnOnCall;

    void usageStatusChanged(const CpuStatEvent &event) override
    {
        {
            // The guard ends with this inner block, so fnOnCall runs unlocked and may wait for
            // other threads.
            std::scoped_lock guard(i_oLock);
            i_sCall_l.append(QStringLiteral("%1:%2").arg(i_sName).arg(
                event.getSource().getUsage() >= 0 ? QStringLiteral("read")
                                                  : QStringLiteral("unreadable")));
        }
        if (fnOnCall)
            fnOnCall();
    }

private:
    std::mutex &i_oLock;
    QStringList &i_sCall_l;
    QString i_sName;
};

class CpuStatControlerTest : public ::testing::Test {
protected:
    // The monitor is one per process, so each test drops it before and after. The constructor body
    // runs once the members exist and the destructor body before they go, so the clock and the
    // environment guards outlive the monitor made in a test.
    CpuStatControlerTest() { CpuStatControler::disposeInstance(); }
    ~CpuStatControlerTest() override { CpuStatControler::disposeInstance(); }

    QStringList takeCalls()
    {
        std::scoped_lock guard(i_oLock);
        QStringList calls;
        // Swapping empties the shared list, so each step sees only its own calls.
        calls.swap(i_sCall_l);
        return calls;
    }

    nativetest::NativeDirGuard i_oNativeDir;
    // The library's reading is not under the test's control; a failing one stays the same.
    nativetest::EnvGuard i_oFail{"KELP_VEX_FAIL", QStringLiteral("VexProc7.getCpuUsage")};
    stattest::ManualStatClock i_oClock;
    std::mutex i_oLock;
    QStringList i_sCall_l;
};

TEST_F(CpuStatControlerTest, ReadsAtOnceThenOnEveryTickThatChangesTheReading)
{
    EXPECT_FALSE(CpuStatControler::isExistInstance());
    CpuStatControler &monitor = CpuStatControler::getInstance();
    EXPECT_TRUE(CpuStatControler::isExistInstance());
    ASSERT_TRUE(i_oClock.awaitWaits(1));  // the first reading ran before the first period
    // The fixture makes the library call fail, and a failed reading shows as -1.
    EXPECT_EQ(monitor.getStatus().getUsage(), -1);
    EXPECT_GT(monitor.getStatus().getProcessors(), 0);

    RecordingCpuListener first(i_oLock, i_sCall_l, QStringLiteral("first"));
    RecordingCpuListener second(i_oLock, i_sCall_l, QStringLiteral("second"));
    monitor.addCpuStatListener(&first);
    monitor.addCpuStatListener(&second);

    struct Step {
        const char *name;
        const char *fail;
        QStringList expected;
    };
    // The rows build on each other. The monitor starts at -1, so failing again changes nothing;
    // clearing the failure gives a readable value, and failing once more goes back to -1.
    const Step steps[] = {
        {"AnUnchangedReadingTellsNobody", "VexProc7.getCpuUsage", {}},
        {"AChangedOneTellsTheLastRegisteredFirst", "", {"second:read", "first:read"}},
        {"ChangingBackTellsAgain", "VexProc7.getCpuUsage",
         {"second:unreadable", "first:unreadable"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        i_oFail.set(QString::fromLatin1(step.fail));
        ASSERT_TRUE(i_oClock.tick());
        EXPECT_EQ(takeCalls(), step.expected);
    }

    monitor.stopPeriodicalUpdate();
    EXPECT_TRUE(i_oClock.awaitNoneWaiting());
    EXPECT_TRUE(CpuStatControler::isExistInstance());
    // Stopped, the monitor still answers a refresh asked for by hand.
    i_oFail.set(QString());
    // The last tick left the reading at -1, so this working call is a change and both listeners
    // hear it.
    monitor.refreshStatus();
    EXPECT_EQ(takeCalls(), (QStringList{"second:read", "first:read"}));
    // Both listeners are locals that die before the fixture disposes the monitor, so they must be
    // unregistered here.
    monitor.removeCpuStatListener(&second);
    monitor.removeCpuStatListener(&first);
}

TEST_F(CpuStatControlerTest, AListenerMayStopTheTimerFromTheTimerThread)
{
    CpuStatControler &monitor = CpuStatControler::getInstance();
    ASSERT_TRUE(i_oClock.awaitWaits(1));
    RecordingCpuListener stopper(i_oLock, i_sCall_l, QStringLiteral("stopper"));
    bool otherThreadGotThrough = false;
    // Runs while the monitor is telling its listeners. A second thread must get the status
    // meanwhile, which shows that no lock is held during the call. The stop then comes from the
    // timer's own thread, where waiting for that thread to end would never finish.
    stopper.fnOnCall = [&] {
        otherThreadGotThrough =
            stattest::runsOnAnotherThread([&monitor] { monitor.getStatus(); });
        monitor.stopPeriodicalUpdate();
    };
    monitor.addCpuStatListener(&stopper);

    // The first reading failed, so a working library makes the next tick a change; without a
    // change the stopper would not be called.
    i_oFail.set(QString());
    ASSERT_TRUE(i_oClock.tick());
    EXPECT_EQ(takeCalls(), (QStringList{"stopper:read"}));
    EXPECT_TRUE(otherThreadGotThrough);
    EXPECT_TRUE(i_oClock.awaitNoneWaiting());

    // A new start after the stop reads at once again.
    monitor.removeCpuStatListener(&stopper);
    monitor.startPeriodicalUpdate();
    EXPECT_TRUE(i_oClock.awaitWaits(3));
    monitor.stopPeriodicalUpdate();
}

} // namespace
} // namespace kelp::foundation
