// The disk monitor: the reserve against the free space, the operator's warning and where it
// goes, the three-second reading, the listeners, and the real free space of the job drive.
#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "StatTestSupport.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/DiskStatEvent.h"
#include "foundation/monitors/IfDiskStatListener.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/IfWorkSpace.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace kelp::foundation {
namespace {

// 2^30 = 1073741824 bytes, held in 64 bits because the tests use multiples: 3 * GB is 3221225472,
// more than a 32-bit int can hold.
constexpr std::int64_t GB = std::int64_t(1) << 30;

// Notes its name in a shared list and keeps the free space the event carried. The list has no
// lock: the test causes the calls itself through refreshStatus and fireCapacityStatusChanged and
// reads the list right afterwards.
class RecordingDiskListener final : public IfDiskStatListener {
public:
    RecordingDiskListener(QStringList &calls, QString name)
        : i_sCall_l(calls), i_sName(std::move(name))
    {
    }

    std::function<void()> fnOnCall;
    // Starts at -2 because -1 is a real answer, the one for unreadable free space; -2 therefore
    // still means that no call came.
    std::int64_t lLastFree = -2;

    void capacityStatusChanged(const DiskStatEvent &event) override
    {
        lLastFree = event.getSource().getFree();
        i_sCall_l.append(i_sName);
        if (fnOnCall)
            fnOnCall();
    }

private:
    QStringList &i_sCall_l;
    QString i_sName;
};

class DiskStatControlerTest : public logtest::SeamFixture {
protected:
    // Prepares what a new monitor needs: the two message texts, which the warning joins with a
    // space, and an existing job folder.
    DiskStatControlerTest()
    {
        writeTable(QStringLiteral("Message.properties"),
                   "EJ2_APP012_NO_MORE_DISKSPACE=Drive {0} has less than {1} GB free.\n"
                   "AJ0_APP013_EXPAND_DISPSPACE=Make room on the drive.\n");
        i_oDiskEnv.sJobRoot = i_oDir.path() + QStringLiteral("/Jobs");
        QDir().mkpath(i_oDiskEnv.sJobRoot);
        // Drops a monitor left from before, so that the next getInstance creates one that sees
        // this fixture's environment and clock.
        DiskStatControler::disposeInstance();
    }

    // The installed reader points back to this fixture. The monitor goes first and the reader
    // second, both while the members they use are still alive.
    ~DiskStatControlerTest() override
    {
        DiskStatControler::disposeInstance();
        DiskStatControler::setFreeSpaceReader({});
    }

    // The free space the monitor reads from now on; counts the readings.
    void useFreeSpace(std::int64_t bytes)
    {
        // Stored before the reader is installed, and tests call this before getInstance, because
        // creating the monitor already takes a reading. Later a test may set i_lFree directly to
        // change what the next reading finds.
        i_lFree = bytes;
        DiskStatControler::setFreeSpaceReader([this](const QString &path) {
            EXPECT_EQ(path, i_oDiskEnv.sJobRoot);
            ++i_iReads;
            return i_lFree.load();
        });
    }

    // Gives the texts of the dialogs shown since the test began, not just the new ones, and checks
    // on the way that each was shown as a warning.
    QStringList dialogTexts()
    {
        QStringList texts;
        for (const nativetest::ShownMessage &shown : i_oPresenter.shown()) {
            EXPECT_EQ(shown.iKind, MsgIssue::KIND_WARNING);
            texts.append(shown.sText);
        }
        return texts;
    }

    nativetest::NativeDirGuard i_oNativeDir;
    nativetest::EnvGuard i_oFail{"KELP_VEX_FAIL", QString()};
    nativetest::RecordingPresenter i_oPresenter;
    stattest::ManualStatClock i_oClock;
    stattest::FakeDiskStatEnv i_oDiskEnv;
    std::atomic<std::int64_t> i_lFree{0};
    std::atomic<int> i_iReads{0};
};

TEST_F(DiskStatControlerTest, WorkSpaceIsTheReserveToTheByte)
{
    struct Case {
        const char *name;
        int keepGb;
        std::int64_t free;
        bool expected;
    };
    // The rule is free >= keepGb * GB. For a reserve of 3 the edge is 3221225472 bytes: one byte
    // less is refused, one more is enough. With no reserve, 0 free bytes still pass, while -1 is
    // no amount at all and is refused.
    const Case cases[] = {
        {"OneByteBelowTheReserveIsRefused", 1, GB - 1, false},
        {"ExactlyTheReserveIsEnough", 1, GB, true},
        {"MoreThanTheReserveIsEnough", 3, 3 * GB + 1, true},
        {"ThreeGbKeepIsThreeTimesTheBytes", 3, 3 * GB - 1, false},
        {"UnreadableFreeSpaceIsRefused", 1, -1, false},
        {"NoReserveTakesAFullDrive", 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still here, so a kept monitor would go on using the previous row's
        // reading. A new one reads c.free when it is created.
        DiskStatControler::disposeInstance();
        // A presenter for each row starts with an empty list, so warnings from earlier rows are
        // not counted.
        nativetest::RecordingPresenter presenter;
        i_oDiskEnv.iKeepGb = c.keepGb;
        useFreeSpace(c.free);
        DiskStatControler &monitor = DiskStatControler::getInstance();
        EXPECT_EQ(monitor.checkWorkSpace(), c.expected);
        // The plain question must give the opposite answer without warning again: the list below
        // holds one text at most although the monitor was asked twice.
        EXPECT_EQ(monitor.isNoMoreWorkSpace(), !c.expected);
        const QString warning = QStringLiteral("Drive T has less than %1 GB free. "
                                               "Make room on the drive.")
                                    .arg(c.keepGb);
        std::vector<QString> texts;
        for (const nativetest::ShownMessage &shown : presenter.shown())
            texts.push_back(shown.sText);
        EXPECT_EQ(texts, c.expected ? std::vector<QString>{} : std::vector<QString>{warning});
    }
}

// The native bridge asks the disk monitor through its work-space check: nothing installed is a
// wiring fault it says, never a silent yes; installed, it answers what the monitor answers.
TEST_F(DiskStatControlerTest, TheBridgesWorkSpaceCheckIsTheMonitors)
{
    // An empty check uninstalls the current one, and setCheck hands back the one it replaced,
    // which is put back at the end of the test.
    const IfWorkSpace::Check before = IfWorkSpace::setCheck({});
    EXPECT_THROW(IfWorkSpace::checkWorkSpace(), std::logic_error);
    i_oDiskEnv.iKeepGb = 1;
    // One byte below the 1 GB reserve and exactly on it, so the answer has to change between the
    // two rounds.
    for (const std::int64_t free : {GB - 1, GB}) {
        SCOPED_TRACE(free);
        nativetest::RecordingPresenter presenter;
        useFreeSpace(free);
        DiskStatControler::disposeInstance();
        DiskStatControler::installAsWorkSpace();
        EXPECT_EQ(IfWorkSpace::checkWorkSpace(), free >= GB);
    }
    // The first use of the monitor installs it too.
    IfWorkSpace::setCheck({});
    DiskStatControler::disposeInstance();
    DiskStatControler::getInstance();
    // The reader still reports the loop's last value, exactly 1 GB, so the check answers yes.
    EXPECT_TRUE(IfWorkSpace::checkWorkSpace());
    // The count is static and may already hold notes from other tests, so only the difference is
    // compared.
    const std::uint64_t shortBefore = DiskStatControler::getShortCount();
    IfWorkSpace::noteNoRoom();
    EXPECT_EQ(DiskStatControler::getShortCount(), shortBefore + 1);
    IfWorkSpace::setCheck(before);
}

// A disk that filled up within the last reading's age: the throttled look still sees the room,
// the look for a decision that deletes something sees the disk as it is.
TEST_F(DiskStatControlerTest, ALookBeforeADeletionReadsTheFreeSpaceNow)
{
    i_oDiskEnv.iKeepGb = 1;
    useFreeSpace(2 * GB);
    DiskStatControler &monitor = DiskStatControler::getInstance();
    EXPECT_FALSE(monitor.isNoMoreWorkSpace());
    // The drive is now full, but the clock has not moved. The next question is answered from the 2
    // GB reading, and only the "now" question reads again.
    i_lFree = 0;
    EXPECT_FALSE(monitor.isNoMoreWorkSpace());
    EXPECT_TRUE(monitor.isNoMoreWorkSpaceNow());
    // The forced reading also replaces the stored status.
    EXPECT_EQ(monitor.getStatus().getFree(), 0);
}

TEST_F(DiskStatControlerTest, TheWarningGoesToTheMainWindowOnceItExistsAndWithoutTheLock)
{
    useFreeSpace(GB - 1);
    DiskStatControler &monitor = DiskStatControler::getInstance();
    nativetest::RecordingMainWindow mainWindow;
    nativetest::ScopedMainWindow installed(&mainWindow);
    bool otherThreadGotThrough = false;
    // Called while the main window shows the warning. If the monitor held its lock during that
    // time, the other thread could not get the status.
    mainWindow.fnOnShow = [&] {
        otherThreadGotThrough =
            stattest::runsOnAnotherThread([&monitor] { monitor.getStatus(); });
    };
    const QString warning =
        QStringLiteral("Drive T has less than 1 GB free. Make room on the drive.");

    struct Case {
        const char *name;
        bool mainWindowExists;
        QStringList inMainWindow;
        QStringList inDialogs;
    };
    // Neither list is cleared between the rows. The dialog of the first row is therefore still
    // expected in the second, where the new warning must reach the main window only.
    const Case cases[] = {
        {"BeforeTheMainWindowADialog", false, {}, {warning}},
        {"AfterwardsTheMainWindow", true, {QStringLiteral("warning:") + warning}, {warning}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mainWindow.bExists = c.mainWindowExists;
        // Both rows use the same reading, yet each check warns: a repeated shortage is not kept
        // quiet.
        EXPECT_FALSE(monitor.checkWorkSpace());
        EXPECT_EQ(mainWindow.shown(), c.inMainWindow);
        EXPECT_EQ(dialogTexts(), c.inDialogs);
    }
    EXPECT_TRUE(otherThreadGotThrough);
}

TEST_F(DiskStatControlerTest, FreeSpaceIsReadAtMostOnceInThreeSeconds)
{
    useFreeSpace(2 * GB);
    DiskStatControler &monitor = DiskStatControler::getInstance();
    // The creation reads although no time has passed.
    EXPECT_EQ(i_iReads, 1);
    EXPECT_EQ(monitor.getStatus().getFree(), 2 * GB);

    struct Step {
        const char *name;
        std::int64_t advanceMs;
        std::int64_t free;  // what the drive has now
        bool expected;
        int reads;
    };
    // Times add up from the reading at creation. At 2000 ms the old 2 GB still counts; at exactly
    // 3000 ms the drive is read again and found short. The third row shares that reading although
    // the drive has room again, and at 6000 ms the third reading sees the room.
    const Step steps[] = {
        {"TwoSecondsLaterTheOldFigureCounts", 2000, GB - 1, true, 1},
        {"ThreeSecondsAfterTheReadingItIsReadAgain", 1000, GB - 1, false, 2},
        {"TheNextCheckAtOnceSharesThatReading", 0, 2 * GB, false, 2},
        {"AndLaterOnesReadAgain", 3000, 2 * GB, true, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        i_oClock.advance(step.advanceMs);
        i_lFree = step.free;
        EXPECT_EQ(monitor.checkWorkSpace(), step.expected);
        EXPECT_EQ(i_iReads, step.reads);
    }
}

TEST_F(DiskStatControlerTest, ListenersHearChangesTheLastRegisteredFirst)
{
    useFreeSpace(5 * GB);
    DiskStatControler &monitor = DiskStatControler::getInstance();
    QStringList calls;
    RecordingDiskListener first(calls, QStringLiteral("first"));
    RecordingDiskListener second(calls, QStringLiteral("second"));
    bool otherThreadGotThrough = false;
    // Asks for the status from another thread in the middle of a notification, which works only if
    // listeners are told without the lock held.
    first.fnOnCall = [&] {
        otherThreadGotThrough =
            stattest::runsOnAnotherThread([&monitor] { monitor.getStatus(); });
    };
    monitor.addDiskStatListener(&first);
    monitor.addDiskStatListener(&second);

    struct Step {
        const char *name;
        std::int64_t free;
        bool fire;  // fireCapacityStatusChanged instead of a refresh
        QStringList expected;
    };
    // The free space goes from 5 GB at creation to 5, 4 and 4 GB. In the last row nothing changed
    // on the drive, but fireCapacityStatusChanged tells the listeners regardless.
    const Step steps[] = {
        {"UnchangedFreeSpaceTellsNobody", 5 * GB, false, {}},
        {"ChangedFreeSpaceTellsEveryone", 4 * GB, false, {"second", "first"}},
        {"AChangedReserveTellsEveryone", 4 * GB, true, {"second", "first"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        calls.clear();
        i_lFree = step.free;
        // Makes the last reading old enough to be replaced, so silence in the first row means
        // unchanged space and not a skipped reading.
        i_oClock.advance(DiskStatControler::MIN_REFRESH_INTVL_MSEC);
        if (step.fire)
            monitor.fireCapacityStatusChanged();
        else
            monitor.refreshStatus();
        EXPECT_EQ(calls, step.expected);
    }
    EXPECT_EQ(first.lLastFree, 4 * GB);
    EXPECT_TRUE(otherThreadGotThrough);
    // The listeners and their list are locals, while the monitor lives on until the fixture's
    // destructor.
    monitor.removeDiskStatListener(&second);
    monitor.removeDiskStatListener(&first);
}

TEST_F(DiskStatControlerTest, TheRealJobDriveIsAskedThroughTheFileLibrary)
{
    struct Case {
        const char *name;
        int keepGb;
        const char *fail;
        bool expected;
    };
    // No reader is installed here, so the file library is asked. A reserve of 1 << 24 GB is 2^54
    // bytes, which still fits in 64 bits. The last row has no reserve and must fail all the same,
    // because an unreadable figure does not count as 0.
    const Case cases[] = {
        {"NoReserveOnARealDrive", 0, "", true},
        {"AReserveNoDriveHas", 1 << 24, "", false},
        {"AFailingLibraryCountsAsNoSpace", 0, "VexFileIo7.getDiskFreeSpace", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DiskStatControler::disposeInstance();
        nativetest::RecordingPresenter presenter;
        i_oDiskEnv.iKeepGb = c.keepGb;
        // Set before the monitor is created, since creation already reads.
        i_oFail.set(QString::fromLatin1(c.fail));
        DiskStatControler &monitor = DiskStatControler::getInstance();
        EXPECT_EQ(monitor.checkWorkSpace(), c.expected);
        EXPECT_EQ(presenter.shown().size(), c.expected ? 0u : 1u);
        const DiskStat reading = monitor.getStatus();
        EXPECT_EQ(reading.getDriveLetter(), QStringLiteral("T"));
        EXPECT_GT(reading.getTotal(), 0);
        // Only the free-space call is made to fail: the total above stays readable while the free
        // space becomes -1.
        if (*c.fail)
            EXPECT_EQ(reading.getFree(), -1);
        else
            EXPECT_GE(reading.getTotal(), reading.getFree());
    }
}

} // namespace
} // namespace kelp::foundation
