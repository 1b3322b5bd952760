// The memory monitor: reclaim passes and their log blocks, the throttle, the pauses, the
// readings' events and their listeners, and its place as the exception handlers' reclaimer.
#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "StatTestSupport.h"
#include "TestSupport.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/monitors/HeapStatEvent.h"
#include "foundation/monitors/IfHeapStatListener.h"
#include "foundation/monitors/IfMemStatListener.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/monitors/MemStatEvent.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

using Area = IfLogPropertySource::Area;

// Keeps the order in which listeners of one test were called, with what they were told.
struct CallLog {
    std::mutex oLock;
    QStringList sCall_l;

    void add(const QString &call)
    {
        std::scoped_lock guard(oLock);
        sCall_l.append(call);
    }
    QStringList calls()
    {
        std::scoped_lock guard(oLock);
        return sCall_l;
    }
};

class RecordingHeapListener final : public IfHeapStatListener {
public:
    RecordingHeapListener(CallLog &log, QString name) : i_oLog(log), i_sName(std::move(name)) {}

    std::function<void()> fnOnCall;
    HeapStat oLast;

    void capacityStatusChanged(const HeapStatEvent &event) override
    {
        oLast = event.getSource();
        i_oLog.add(i_sName);
        if (fnOnCall)
            fnOnCall();
    }

private:
    CallLog &i_oLog;
    QString i_sName;
};

class RecordingMemListener final : public IfMemStatListener {
public:
    explicit RecordingMemListener(CallLog &log) : i_oLog(log) {}

    void virtualStatusChanged(const MemStatEvent &) override
    {
        i_oLog.add(QStringLiteral("virtual"));
    }
    void physicalStatusChanged(const MemStatEvent &) override
    {
        i_oLog.add(QStringLiteral("physical"));
    }

private:
    CallLog &i_oLog;
};

class MemStatControlerTest : public logtest::SeamFixture {
protected:
    MemStatControlerTest()
    {
        logtest::TestLogProperty &gc = i_oSource.oProperty_m[Area::Gc];
        gc.bFile = true;
        gc.sLevel = QStringLiteral("ALL");
        gc.sPath = logPath(QStringLiteral("GC.log"));
        dispose();
    }

    ~MemStatControlerTest() override { dispose(); }

    // A trim still waiting for quiet, or the refresh it hands to the application's thread, would
    // reach the next monitor: both are through before the monitor goes.
    static void dispose()
    {
        MemStatControler::waitForBackgroundTrims();
        QCoreApplication::processEvents();
        MemStatControler::disposeInstance();
    }

    // The monitor as the program's wiring makes it: the foundation's memory reclaimer.
    static MemStatControler &installedMonitor()
    {
        MemStatControler &monitor = MemStatControler::getInstance();
        IfMemoryReclaimer::setInstance(&monitor);
        return monitor;
    }

    // The lines of GC.log that open a reclaim pass, in order.
    QStringList gcPassLines() const
    {
        static const QRegularExpression pass(QStringLiteral("GC\\[[0-9,]+\\] -->"));
        QStringList found;
        for (const QString &line : readLines(logPath(QStringLiteral("GC.log.0")))) {
            const QRegularExpressionMatch match = pass.match(line);
            if (match.hasMatch())
                found.append(match.captured());
        }
        return found;
    }

    nativetest::NativeDirGuard i_oNativeDir;
    nativetest::EnvGuard i_oFail{"KELP_VEX_FAIL", QString()};
    stattest::ManualStatClock i_oClock;
};

TEST_F(MemStatControlerTest, ForcedReclaimLogsOneBlockPerPassWithAPauseBetweenPasses)
{
    MemStatControler &monitor = MemStatControler::getInstance();

    monitor.forceGc(3);
    EXPECT_EQ(gcPassLines(), (QStringList{"GC[0] -->", "GC[1] -->", "GC[2] -->"}));
    EXPECT_EQ(i_oClock.pauses(), (std::vector<int>{10, 10}));

    // The count goes on across requests, and forceGc() is one pass without a pause.
    monitor.forceGc();
    monitor.forceGc(0);
    EXPECT_EQ(gcPassLines(), (QStringList{"GC[0] -->", "GC[1] -->", "GC[2] -->", "GC[3] -->"}));
    EXPECT_EQ(i_oClock.pauses(), (std::vector<int>{10, 10}));

    // Every refresh logs the readings it found changed; the creation's refresh finds all.
    const QString log = QString::fromUtf8(kelp::test::readAll(logPath(QStringLiteral("GC.log.0"))));
    for (const char *reading : {"  VM       : Max[", "  Physical : Total[", "  Virtual  : Total[",
                                "  PageFile : Total["}) {
        SCOPED_TRACE(reading);
        EXPECT_TRUE(log.contains(QLatin1String(reading)));
    }
}

// What the passes ask of the allocator, counted instead of run.
std::atomic<int> c_nMemStatTrims{0};

TEST_F(MemStatControlerTest, EachPassTrimsTheHeapOnceAndAThrottledRequestAsReclaimerIsThrottled)
{
    const MemStatControler::HeapTrimmer previous =
        MemStatControler::setHeapTrimmer([] { ++c_nMemStatTrims; });
    c_nMemStatTrims = 0;
    MemStatControler &monitor = installedMonitor();
    monitor.forceGc(3);
    monitor.refreshStatus();
    EXPECT_EQ(c_nMemStatTrims, 3);
    // Within the second after creation the reclaimer's throttled request runs nothing; a second
    // later it runs one pass.
    IfMemoryReclaimer::getInstance().invokeGc();
    EXPECT_EQ(c_nMemStatTrims, 3);
    i_oClock.advance(MemStatControler::MIN_GC_INTVL_MSEC);
    IfMemoryReclaimer::getInstance().invokeGc();
    EXPECT_EQ(c_nMemStatTrims, 4);
    MemStatControler::setHeapTrimmer(previous);
}

// The thread each counted trim ran on.
std::mutex c_oMemStatTrimThreadLock;
std::vector<std::thread::id> c_oMemStatTrimThreads;

TEST_F(MemStatControlerTest, TheReclaimAfterAnOperationTrimsOnAThreadOfItsOwn)
{
    const MemStatControler::HeapTrimmer previous = MemStatControler::setHeapTrimmer([] {
        const std::scoped_lock guard(c_oMemStatTrimThreadLock);
        c_oMemStatTrimThreads.push_back(std::this_thread::get_id());
    });
    c_oMemStatTrimThreads.clear();
    // Unreadable at creation, so the next refresh that reads tells both kinds.
    i_oFail.set(QStringLiteral("VexProc7.getMemoryStatus"));
    MemStatControler &monitor = installedMonitor();
    i_oFail.set(QString());
    CallLog calls;
    RecordingMemListener listener(calls);
    monitor.addMemStatListener(&listener);
    {
        // The end of an operation: logged at once, trimmed without the caller waiting.
        const MemoryReclaimScope operation;
        MemoryReclaimScope::request();
    }
    EXPECT_EQ(gcPassLines(), QStringList{"GC[0] -->"});
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.calls(), QStringList()) << "the readings wait for the trim";
    MemStatControler::waitForBackgroundTrims();
    {
        const std::scoped_lock guard(c_oMemStatTrimThreadLock);
        ASSERT_EQ(c_oMemStatTrimThreads.size(), 1u);
        EXPECT_NE(c_oMemStatTrimThreads.front(), std::this_thread::get_id());
    }
    // After the trim the readings are refreshed on the application's thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.calls(), (QStringList{"physical", "virtual"}));
    monitor.removeMemStatListener(&listener);
    // A forced reclaim still trims on the caller's thread, and the count goes on.
    monitor.forceGc();
    EXPECT_EQ(gcPassLines(), (QStringList{"GC[0] -->", "GC[1] -->"}));
    {
        const std::scoped_lock guard(c_oMemStatTrimThreadLock);
        ASSERT_EQ(c_oMemStatTrimThreads.size(), 2u);
        EXPECT_EQ(c_oMemStatTrimThreads.back(), std::this_thread::get_id());
    }
    MemStatControler::setHeapTrimmer(previous);
}

TEST_F(MemStatControlerTest, AHeapTrimDueDuringAnOperationWaitsForItsEnd)
{
    const MemStatControler::HeapTrimmer previous =
        MemStatControler::setHeapTrimmer([] { ++c_nMemStatTrims; });
    MemStatControler &monitor = MemStatControler::getInstance();
    c_nMemStatTrims = 0;
    monitor.reclaimAfterOperation();
    const auto waitForTrim = [](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (c_nMemStatTrims == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return c_nMemStatTrims > 0;
    };
    {
        // The next operation (a listing) starts before the quiet time is over and outlasts it.
        const MemoryReclaimScope operation;
        EXPECT_FALSE(waitForTrim(std::chrono::milliseconds(
            MemStatControler::QUIET_BEFORE_TRIM_MSEC * 3 / 2)))
            << "no trim while an operation is under way";
    }
    EXPECT_TRUE(test::waitMoving([&](int ms) { return waitForTrim(std::chrono::milliseconds(ms)); }))
        << "the trim runs once the operation has ended";
    EXPECT_EQ(c_nMemStatTrims, 1);
    MemStatControler::setHeapTrimmer(previous);
}

TEST_F(MemStatControlerTest, TheTrimmingThreadEndsWithTheShutDownAndComesBackOnDemand)
{
    const MemStatControler::HeapTrimmer previous = MemStatControler::setHeapTrimmer([] {
        const std::scoped_lock guard(c_oMemStatTrimThreadLock);
        c_oMemStatTrimThreads.push_back(std::this_thread::get_id());
    });
    c_oMemStatTrimThreads.clear();
    ThreadOwner &owner = ThreadOwner::getInstance();
    owner.stopAll();
    ASSERT_EQ(owner.countOwned(), 0);
    MemStatControler::getInstance().reclaimAfterOperation();
    // The trimming thread is the thread owner's, so the shut-down joins it.
    EXPECT_EQ(owner.countOwned(), 1);
    owner.stopAll();
    EXPECT_EQ(owner.countOwned(), 0);
    // A trim still waiting then is dropped; the next request has a new thread run it.
    MemStatControler::getInstance().reclaimAfterOperation();
    MemStatControler::waitForBackgroundTrims();
    {
        const std::scoped_lock guard(c_oMemStatTrimThreadLock);
        ASSERT_FALSE(c_oMemStatTrimThreads.empty());
        EXPECT_NE(c_oMemStatTrimThreads.back(), std::this_thread::get_id());
    }
    owner.stopAll();
    MemStatControler::setHeapTrimmer(previous);
}

TEST_F(MemStatControlerTest, ThrottledReclaimRunsAtMostOncePerSecond)
{
    struct Step {
        const char *name;
        std::int64_t advanceMs;
        int count;
        QStringList expected;  // pass lines after the step
    };
    const Step steps[] = {
        {"WithinASecondOfCreationNothingRuns", 999, 1, {}},
        {"ASecondAfterCreationItRuns", 1, 1, {"GC[0] -->"}},
        {"HalfASecondLaterNothingRuns", 500, 1, {"GC[0] -->"}},
        {"ASecondAfterTheLastItRunsAllPasses", 500, 2, {"GC[0] -->", "GC[1] -->", "GC[2] -->"}},
        {"ForcedReclaimIgnoresTheThrottle", 0, -1,
         {"GC[0] -->", "GC[1] -->", "GC[2] -->", "GC[3] -->"}},
        // The pause of the two passes moved the clock 10 ms: 1005 ms after the last throttled
        // reclaim, 995 ms after the forced one.
        {"AndDoesNotRestartIt", 995, 1,
         {"GC[0] -->", "GC[1] -->", "GC[2] -->", "GC[3] -->", "GC[4] -->"}},
    };
    MemStatControler &monitor = MemStatControler::getInstance();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        i_oClock.advance(step.advanceMs);
        if (step.count < 0)
            monitor.forceGc();
        else
            monitor.invokeGc(step.count);
        EXPECT_EQ(gcPassLines(), step.expected);
    }
}

TEST_F(MemStatControlerTest, RequestForAvailableMemoryGivesUpAfterThirtyPasses)
{
    struct Case {
        const char *name;
        std::int64_t bytes;
        bool expected;
        int passes;
    };
    const Case cases[] = {
        {"AvailableAtOnceNeedsNoPass", 0, true, 0},
        {"NeverAvailable", std::numeric_limits<std::int64_t>::max(), false, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemStatControler::disposeInstance();
        stattest::ManualStatClock clock;
        MemStatControler &monitor = MemStatControler::getInstance();
        const qsizetype before = gcPassLines().size();
        EXPECT_EQ(monitor.requestAvailableMemory(c.bytes), c.expected);
        const QStringList passes = gcPassLines().mid(before);
        EXPECT_EQ(passes.size(), c.passes);
        if (!passes.isEmpty()) {
            EXPECT_EQ(passes.first(), QStringLiteral("GC[0] -->"));
            EXPECT_EQ(passes.last(), QStringLiteral("GC[%1] -->").arg(c.passes - 1));
        }
        EXPECT_EQ(int(clock.pauses().size()), c.passes);
    }
}

TEST_F(MemStatControlerTest, RefreshTellsOnlyTheReadingsThatChanged)
{
    // Unreadable at creation: the figures stay unread until the library answers again.
    i_oFail.set(QStringLiteral("VexProc7.getMemoryStatus"));
    MemStatControler &monitor = MemStatControler::getInstance();
    EXPECT_EQ(monitor.getMemStatus().getTotalPhys(), 0);
    CallLog calls;
    RecordingMemListener listener(calls);
    monitor.addMemStatListener(&listener);

    struct Step {
        const char *name;
        const char *fail;
        QStringList expected;
    };
    const Step steps[] = {
        {"StillUnreadableIsUnchanged", "VexProc7.getMemoryStatus", {}},
        {"FirstFiguresChangeBoth", "", {"physical", "virtual"}},
        {"FiguresKeptOnFailureAreUnchanged", "VexProc7.getMemoryStatus", {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        calls.sCall_l.clear();
        i_oFail.set(QString::fromLatin1(step.fail));
        monitor.refreshStatus();
        EXPECT_EQ(calls.calls(), step.expected);
    }
    EXPECT_GT(monitor.getMemStatus().getTotalPhys(), 0);
    EXPECT_GE(monitor.getMemStatus().getTotalPhys(), monitor.getMemStatus().getAvailPhys());
    monitor.removeMemStatListener(&listener);
}

TEST_F(MemStatControlerTest, ListenersHearTheLastRegisteredFirstAndWithoutTheMonitorsLock)
{
    MemStatControler &monitor = MemStatControler::getInstance();
    CallLog calls;
    RecordingHeapListener first(calls, QStringLiteral("first"));
    RecordingHeapListener second(calls, QStringLiteral("second"));
    bool otherThreadGotThrough = false;
    first.fnOnCall = [&] {
        otherThreadGotThrough =
            stattest::runsOnAnotherThread([&monitor] { monitor.getHeapStatus(); });
    };
    monitor.addHeapStatListener(&first);
    monitor.addHeapStatListener(&second);

    monitor.fireHeapStatusChanged();
    EXPECT_EQ(calls.calls(), (QStringList{"second", "first"}));
    EXPECT_TRUE(otherThreadGotThrough);
    EXPECT_EQ(first.oLast, monitor.getHeapStatus());

    monitor.removeHeapStatListener(&second);
    calls.sCall_l.clear();
    monitor.fireHeapStatusChanged();
    EXPECT_EQ(calls.calls(), (QStringList{"first"}));
    monitor.removeHeapStatListener(&first);
}

TEST_F(MemStatControlerTest, AThrowingListenerIsReportedAndTheOthersStillHear)
{
    MemStatControler &monitor = MemStatControler::getInstance();
    CallLog calls;
    RecordingHeapListener quiet(calls, QStringLiteral("quiet"));
    RecordingHeapListener throwing(calls, QStringLiteral("throwing"));
    throwing.fnOnCall = [] { throw std::runtime_error("panel gone"); };
    monitor.addHeapStatListener(&quiet);
    monitor.addHeapStatListener(&throwing);

    monitor.fireHeapStatusChanged();
    EXPECT_EQ(calls.calls(), (QStringList{"throwing", "quiet"}));
    // The handler's own reclaim, asked for from inside the monitor, does not come back into it.
    EXPECT_TRUE(gcPassLines().isEmpty());
    monitor.removeHeapStatListener(&throwing);
    monitor.removeHeapStatListener(&quiet);
}

TEST_F(MemStatControlerTest, TheExceptionHandlersReclaimReachesTheMonitorOnceItExists)
{
    const auto report = [] {
        try {
            ExceptionUtil::abnormalReturn(QStringLiteral("test"));
        } catch (...) {
            SimpleExceptionHandler::getInstance().handleException(std::current_exception());
        }
    };
    report();
    EXPECT_EQ(i_oReclaimer.iCount, 1);
    EXPECT_TRUE(gcPassLines().isEmpty());

    installedMonitor();
    report();
    EXPECT_EQ(i_oReclaimer.iCount, 1);
    EXPECT_EQ(gcPassLines(), (QStringList{"GC[0] -->"}));
}

} // namespace
} // namespace kelp::foundation
