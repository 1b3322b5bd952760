/*
 * Checks how the base class for wrappers around native libraries treats what a library calls back:
 * progress reports, cancel queries, log lines and errors. TestWrapper opens the protected parts of
 * that class and scripts its work space check, while RecordingObserver turns notifications into
 * short texts that can be compared in order. The progress tests call startProgress first, then
 * report or query, and read the answer together with the recorded texts. The error tests follow
 * one message to the log or console, and on to a component or the main window, including when the
 * wrapper's lock delays the dialog.
 */
#include "foundation/native/AbRipNativeParent.h"

#include "foundation/native/IfProgressObserver.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/NativeErrorConverter.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"

#include <QtCore/QObject>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

using nativetest::RecordingLogger;
using nativetest::RecordingMainWindow;
using nativetest::RecordingPresenter;
using nativetest::ScopedMainWindow;

class TestWrapper final : public AbRipNativeParent {
public:
    // Number of the query being made (1-based), set by the test before each query.
    int iQuery = 0;
    // Holds the value of iQuery at the time of each check, so an expected list reads directly as
    // query numbers.
    std::vector<int> oCheckedAt_l;
    // The scripted answer of the work space check; false plays a full disk.
    bool bSpaceLeft = true;

    void setLogger(Logger *logger) { i_oLogger = logger; }

    // A library call that takes one call at a time: the wrapper's lock is held throughout.
    template <class F>
    void serialCall(F call)
    {
        // The guard lives until call() has returned, so whatever the callback triggers runs with
        // the lock held, and the lock is free again when serialCall returns.
        std::scoped_lock guard(lock());
        call();
    }

    // Whether another thread could take the wrapper's lock right now.
    bool isLockFreeForOthers()
    {
        bool free = false;
        // The attempt needs its own thread: on the thread that already holds the lock, try_lock
        // would succeed for a recursive mutex and is undefined for a plain one, so it would tell
        // nothing about others.
        std::thread other([this, &free] {
            if (lock().try_lock()) {
                free = true;
                // A successful attempt has to give the lock back, or the wrapper would stay locked
                // by a thread that has ended.
                lock().unlock();
            }
        });
        // Joining first makes the write to the captured local visible here and keeps the reference
        // valid for as long as the thread uses it.
        other.join();
        return free;
    }

    static QString header(const QString &file, int line) { return _positionHeader(file, line); }

protected:
    // Replaces the real check. The base class decides when to call it; the override just notes the
    // current query and gives the scripted answer.
    bool _checkWorkSpace() override
    {
        oCheckedAt_l.push_back(iQuery);
        return bSpaceLeft;
    }
};

// Writes each notification as a word and its value, such as "page 3", into one list, so a
// comparison covers the order as well as the values.
class RecordingObserver final : public IfProgressObserver {
public:
    QStringList oEvent_l;
    bool bThrowOnPage = false;

    void notifyReadPercentChanged(int percent) override
    {
        oEvent_l.append(QStringLiteral("read %1").arg(percent));
    }
    void notifyPhaseChanged(int phase) override
    {
        oEvent_l.append(QStringLiteral("phase %1").arg(phase));
    }
    void notifyPercentChanged(int percent) override
    {
        oEvent_l.append(QStringLiteral("percent %1").arg(percent));
    }
    void notifyPageChanged(int page) override
    {
        // Throws before anything is appended, so a page that failed leaves no trace in the list.
        if (bThrowOnPage)
            throw std::runtime_error("observer failed");
        oEvent_l.append(QStringLiteral("page %1").arg(page));
    }
    void notifyCancelDetected() override { oEvent_l.append(QStringLiteral("cancel")); }
};

TEST(AbRipNativeParentTest, WorkSpaceIsCheckedOnTheFirstQueryAndEveryHundredthAfter)
{
    TestWrapper wrapper;
    wrapper.startProgress();
    // Progress reports and cancel queries share one count.
    for (int n = 1; n <= 250; ++n) {
        // Odd queries ask for cancel and even ones report progress. With one shared count the
        // checks fall on 1, 101 and 201; with a count for each method they would fall on 1, 2, 201
        // and 202.
        wrapper.iQuery = n;
        if (n % 2)
            wrapper.queryCancel();
        else
            wrapper.notifyProgress(0, 0, 0);
    }
    EXPECT_EQ(wrapper.oCheckedAt_l, (std::vector<int>{1, 101, 201}));

    wrapper.oCheckedAt_l.clear();
    // Restarting must reset the count. After 250 queries the next check would otherwise be due at
    // the 301st, and neither of the two queries below would trigger one.
    wrapper.startProgress();
    for (int n = 1; n <= 2; ++n) {
        wrapper.iQuery = n;
        wrapper.queryCancel();
    }
    EXPECT_EQ(wrapper.oCheckedAt_l, (std::vector<int>{1}));
}

TEST(AbRipNativeParentTest, QueriesAnswerFromTheCancelFlagAndTheCheckedWorkSpace)
{
    struct Case {
        const char *pName;
        bool bCancel;
        bool bSpaceLeft;
        bool bObserver;
        // At queries 1, 2 and 101: the answer, and whether the observer heard of the cancel.
        std::vector<bool> oAnswer_l;
        std::vector<bool> oCancelHeard_l;
    };
    // Queries 1 and 101 check the work space and query 2 does not, which is why a full disk gives
    // true, false, true. A lack of space is not reported to the observer as a cancel.
    const Case cases[] = {
        {"running", false, true, true, {false, false, false}, {false, false, false}},
        {"no space: only the checking queries stop", false, false, true, {true, false, true},
         {false, false, false}},
        {"cancelled", true, true, true, {true, true, true}, {true, true, true}},
        {"cancelled without observer", true, true, false, {true, true, true},
         {false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pName);
        TestWrapper wrapper;
        RecordingObserver observer;
        wrapper.setProgressObserver(c.bObserver ? &observer : nullptr);
        wrapper.bSpaceLeft = c.bSpaceLeft;
        // startProgress clears the cancel flag, so the cancel has to be indicated after it.
        wrapper.startProgress();
        if (c.bCancel)
            wrapper.indicateCancel();
        std::vector<bool> answers;
        std::vector<bool> heard;
        for (int n = 1; n <= 101; ++n) {
            wrapper.iQuery = n;
            // Emptied before each query, so the comparison below means that this very query sent
            // exactly one cancel event and nothing else. Without an observer the list stays empty
            // and the result is false.
            observer.oEvent_l.clear();
            const bool answer = wrapper.queryCancel();
            if (n == 1 || n == 2 || n == 101) {
                answers.push_back(answer);
                heard.push_back(observer.oEvent_l == QStringList{"cancel"});
            }
        }
        EXPECT_EQ(answers, c.oAnswer_l);
        EXPECT_EQ(heard, c.oCancelHeard_l);
    }
}

TEST(AbRipNativeParentTest, StartProgressClearsAnEarlierCancel)
{
    TestWrapper wrapper;
    wrapper.startProgress();
    wrapper.indicateCancel();
    EXPECT_TRUE(wrapper.queryCancel());
    wrapper.startProgress();
    EXPECT_FALSE(wrapper.queryCancel());
    EXPECT_FALSE(wrapper.notifyProgress(1, 1, 1));
}

TEST(AbRipNativeParentTest, ObserverHearsOnlyChangesAndPagesOnlyForward)
{
    struct Step {
        int iPhase, iPercent, iPage;
        bool bRestart;  // startProgress before the report
        QStringList oEvent_l;
    };
    // The steps build on each other, since one wrapper remembers the last values throughout.
    // Within a report the order is phase, page, percent. A lower page is ignored and does not
    // replace the remembered one: after page 1, a report of page 0 and then page 1 again gives no
    // page event.
    const Step steps[] = {
        {1, 0, 1, false, {"phase 1", "page 1", "percent 0"}},
        {1, 0, 1, false, {}},
        {1, 10, 1, false, {"percent 10"}},
        {2, 10, 0, false, {"phase 2"}},
        {2, 20, 1, false, {"percent 20"}},
        {2, 20, 3, false, {"page 3"}},
        {2, 20, 2, false, {}},
        // A new operation forgets page and percentage but keeps the phase.
        {2, 20, 3, true, {"page 3", "percent 20"}},
    };
    TestWrapper wrapper;
    RecordingObserver observer;
    wrapper.setProgressObserver(&observer);
    wrapper.startProgress();
    int index = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(index++);
        if (step.bRestart)
            wrapper.startProgress();
        // Cleared after a possible restart, so the expected texts are those of the report alone.
        observer.oEvent_l.clear();
        wrapper.notifyProgress(step.iPhase, step.iPercent, step.iPage);
        EXPECT_EQ(observer.oEvent_l, step.oEvent_l);
    }
}

TEST(AbRipNativeParentTest, ReportsWithoutObserverAreNotRemembered)
{
    TestWrapper wrapper;
    wrapper.startProgress();
    // Nobody is listening yet. Were these values remembered, the identical report below would
    // count as unchanged and the new observer would hear nothing.
    wrapper.notifyProgress(3, 50, 4);
    RecordingObserver observer;
    wrapper.setProgressObserver(&observer);
    wrapper.notifyProgress(3, 50, 4);
    EXPECT_EQ(observer.oEvent_l, (QStringList{"phase 3", "page 4", "percent 50"}));
}

// Failures go to the central handler, which writes the application log of the fixture.
class AbRipNativeParentFailureTest : public logtest::SeamFixture {
};

TEST_F(AbRipNativeParentFailureTest, AFailingObserverDoesNotReachTheLibrary)
{
    TestWrapper wrapper;
    RecordingObserver observer;
    observer.bThrowOnPage = true;
    wrapper.setProgressObserver(&observer);
    wrapper.startProgress();
    // Starts as true, so the false expected below can come only from the call's own return value.
    bool answer = true;
    EXPECT_NO_THROW(answer = wrapper.notifyProgress(1, 5, 1));
    EXPECT_FALSE(answer);
    // The page was not passed on, so it is offered again.
    observer.bThrowOnPage = false;
    wrapper.notifyProgress(1, 5, 1);
    // The list is not cleared between the two reports. The first gives "phase 1", fails on the
    // page and still goes on to "percent 5"; the second finds phase and percentage unchanged and
    // adds just "page 1".
    EXPECT_EQ(observer.oEvent_l, (QStringList{"phase 1", "percent 5", "page 1"}));
}

TEST(AbRipNativeParentTest, EngineLogLinesCarryAPaddedPositionField)
{
    struct Case {
        int iLevel;
        const char *pText;
        const char *pFile;
        int iLine;
        const char *pExpected;
    };
    // The field is the file name without folders and last extension, a colon and the line, padded
    // so that the closing brace stands at index 22: "{RipMain:42" has 11 characters and gets 11
    // spaces. Longer names are not cut but push the brace to the right. Levels 0 and 1 put one
    // space before the text, and each level above adds two, so level 3 has five.
    const Case cases[] = {
        {1, "start", "RipMain.cpp", 42, "{RipMain:42           } start"},
        {0, "start", "RipMain.cpp", 42, "{RipMain:42           } start"},
        {3, "deep", "RipMain.cpp", 42, "{RipMain:42           }     deep"},
        {2, "windows", "C:\\src\\engine\\PageOut.c", 7, "{PageOut:7            }   windows"},
        {1, "dots", "/usr/src/orb/page.out.cpp", 1, "{page.out:1           } dots"},
        {1, "bare", "Makefile", 12, "{Makefile:12          } bare"},
        {1, "one short", "RasterWriter16.cpp", 12345, "{RasterWriter16:12345 } one short"},
        // Exactly 22 characters before the brace: nothing added.
        {1, "full", "RasterWriterABC.cpp", 12345, "{RasterWriterABC:12345} full"},
        {1, "long", "/x/AVeryLongEngineSourceName.cpp", 9876,
         "{AVeryLongEngineSourceName:9876} long"},
    };
    RecordingLogger logger(QStringLiteral("kelp.test.AbRipNativeParentTest.log"));
    TestWrapper wrapper;
    wrapper.setLogger(logger.get());
    QStringList expected;
    for (const Case &c : cases) {
        wrapper.notifyLog(c.iLevel, QString::fromUtf8(c.pText), QString::fromUtf8(c.pFile),
                          c.iLine);
        // The level shows in the indentation alone; the logger receives all of these lines as
        // INFO.
        expected.append(QStringLiteral("INFO ") + QString::fromUtf8(c.pExpected));
    }
    EXPECT_EQ(logger.lines(), expected);
    EXPECT_EQ(TestWrapper::header(QStringLiteral("RasterWriterABC.cpp"), 12345).indexOf('}'), 22);
}

// Log lines are dropped when there is no logger, unlike errors, which then go to the console.
TEST(AbRipNativeParentTest, LogLinesWithoutLoggerGoNowhere)
{
    TestWrapper wrapper;
    testing::internal::CaptureStdout();
    wrapper.notifyLog(1, QStringLiteral("text"), QStringLiteral("a.cpp"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

class NativeErrorTest : public logtest::SeamFixture {
protected:
    static constexpr int ID = 0x08008005;  // VEX, wide information text, detail 5

    NativeErrorTest() : i_oMainWindowGuard(&i_oMainWindow) {}

    // The guard is built from this window's address, so the window is declared first: it is then
    // constructed before the guard and destroyed after it.
    RecordingMainWindow i_oMainWindow;
    ScopedMainWindow i_oMainWindowGuard;
    RecordingPresenter i_oPresenter;
};

TEST_F(NativeErrorTest, ErrorIsLoggedWithItsPositionAndShownWithoutIt)
{
    RecordingLogger logger(QStringLiteral("kelp.test.AbRipNativeParentTest.error"));
    TestWrapper wrapper;
    wrapper.setLogger(logger.get());
    // Built with the same arguments that notifyError gets below, so the test depends on where the
    // text goes and not on its wording.
    const QString message =
        NativeErrorConverter::buildMessage(ID, 0, QStringLiteral("info"), 0);
    ASSERT_FALSE(message.isEmpty());

    struct Case {
        const char *pFile;
        int iLine;
        const char *pHeader;
    };
    const Case cases[] = {
        {"D:\\work\\vex\\src\\RegStore.cpp", 310, "{RegStore:310         } "},
        {"/build/lib/ReadAndCheckTheWholeTree.cxx", 12345, "{ReadAndCheckTheWholeTree:12345} "},
        // A brace inside the file name does not cut the shown text.
        {"odd}name.c", 9, "{odd}name:9           } "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pFile);
        // Logger and window are shared by the cases, so the sizes taken here prove that one error
        // adds exactly one log line and one dialog.
        const qsizetype before = logger.lines().size();
        const qsizetype shownBefore = i_oMainWindow.shown().size();
        wrapper.notifyError(ID, 0, QStringLiteral("info"), QString::fromUtf8(c.pFile), c.iLine);
        ASSERT_EQ(logger.lines().size(), before + 1);
        EXPECT_EQ(logger.lines().last(),
                  QStringLiteral("WARNING ") + QString::fromUtf8(c.pHeader) + message);
        ASSERT_EQ(i_oMainWindow.shown().size(), shownBefore + 1);
        EXPECT_EQ(i_oMainWindow.shown().last(), QStringLiteral("warning:") + message);
    }
}

TEST_F(NativeErrorTest, WarningGoesToTheComponentElseTheMainWindowElseNowhere)
{
    TestWrapper wrapper;
    const QString message = NativeErrorConverter::buildMessage(ID, 0, QStringLiteral("x"), 0);

    // Before the main window exists and without a component: dropped.
    i_oMainWindow.bExists = false;
    testing::internal::CaptureStdout();
    wrapper.notifyError(ID, 0, QStringLiteral("x"), QStringLiteral("a.cpp"), 1);
    // Without a logger the line goes to the console.
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
              TestWrapper::header(QStringLiteral("a.cpp"), 1) + message + QLatin1Char('\n'));
    EXPECT_TRUE(i_oMainWindow.shown().isEmpty());
    EXPECT_TRUE(i_oPresenter.shown().empty());

    i_oMainWindow.bExists = true;
    // There is still no logger, so the capture keeps the console line out of the test's own
    // output; its text was compared above.
    testing::internal::CaptureStdout();
    wrapper.notifyError(ID, 0, QStringLiteral("x"), QStringLiteral("a.cpp"), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(i_oMainWindow.shown(), (QStringList{QStringLiteral("warning:") + message}));

    QObject component;
    wrapper.setMessageComponent(&component);
    testing::internal::CaptureStdout();
    wrapper.notifyError(ID, 0, QStringLiteral("x"), QStringLiteral("a.cpp"), 1);
    testing::internal::GetCapturedStdout();
    // Still the one warning from before: once a component is set, the message goes to the
    // presenter with that component as parent and no longer to the main window.
    EXPECT_EQ(i_oMainWindow.shown().size(), 1);
    const auto shown = i_oPresenter.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pParent, &component);
    EXPECT_EQ(shown[0].sText, message);
    EXPECT_EQ(shown[0].iKind, MsgIssue::KIND_WARNING);
}

TEST_F(NativeErrorTest, AdviceFollowsTheWarningWhenTheConverterHasOne)
{
    // A port driver's "disconnected" detail comes with advice.
    constexpr int DISCONNECTED = 0x02000101;
    const QString adviceText =
        NativeErrorConverter::createAdviceMessage(DISCONNECTED, 0).value_or(QString());
    // An empty text here means that the converter had no advice, and the comparison at the end
    // would then prove nothing.
    ASSERT_FALSE(adviceText.isEmpty());
    RecordingLogger logger(QStringLiteral("kelp.test.AbRipNativeParentTest.advice"));
    TestWrapper wrapper;
    wrapper.setLogger(logger.get());
    wrapper.notifyError(DISCONNECTED, 0, QString(), QStringLiteral("port.c"), 3);
    const QStringList shown = i_oMainWindow.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("warning:")));
    EXPECT_EQ(shown[1], QStringLiteral("advice:") + adviceText);
}

TEST_F(NativeErrorTest, DialogsOfASerialisedCallWaitUntilTheWrapperIsFree)
{
    RecordingLogger logger(QStringLiteral("kelp.test.AbRipNativeParentTest.lock"));
    TestWrapper wrapper;
    wrapper.setLogger(logger.get());
    // Stays empty if no dialog is ever shown, which tells that case apart from a dialog shown
    // while the lock was held.
    std::optional<bool> freeWhileShown;
    // Runs while the warning is being shown and tries the lock from a second thread. A dialog
    // opened under the lock would block other callers of the wrapper until the user closed it.
    i_oMainWindow.fnOnShow = [&] { freeWhileShown = wrapper.isLockFreeForOthers(); };
    bool shownInsideCall = true;
    wrapper.serialCall([&] {
        wrapper.notifyError(ID, 0, QStringLiteral("x"), QStringLiteral("a.cpp"), 1);
        // Read while the lock is still held: the error has been reported by now, but its dialog
        // must not have appeared.
        shownInsideCall = !i_oMainWindow.shown().isEmpty();
    });
    EXPECT_FALSE(shownInsideCall);
    ASSERT_TRUE(freeWhileShown.has_value());
    EXPECT_TRUE(*freeWhileShown);
    // The postponed dialog has been shown by the time serialCall is back, once and not lost.
    EXPECT_EQ(i_oMainWindow.shown().size(), 1);
}

} // namespace
} // namespace kelp::foundation
