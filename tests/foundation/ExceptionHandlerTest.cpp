// The error convention's handlers: what each kind of report logs, when memory is reclaimed,
// how running out of memory is handled and when the program is ended.
#include "LoggingTestSupport.h"

#include "foundation/lang/AbMethodControlException.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IgnoreExceptionHandler.h"
#include "foundation/logging/LocalizeExceptionHandler.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/lang/MissingResourceException.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/StderrExceptionHandler.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
#include <thread>

namespace kelp::jobstore {
// Stands for a guarded method of a later subsystem; records the line of its ExceptionUtil call.
struct JobDir {
    // The ways to leave the guarded block below. COMPLETE is the one that reaches its end without
    // an exception.
    enum class Way { NORMAL_RETURN, SKIP, ABNORMAL_RETURN, BUG_ABORT, COMPLETE };

    // Leaves the block in the chosen way and hands whatever was thrown to the handler. The result
    // turns true only at the end of the block, so each way that throws answers false. The log
    // patterns in the tests contain this struct's and method's names, so renaming either means
    // changing them too.
    static bool isExistEditParam(Way way, int &line)
    {
        bool result = false;
        try {
            // The cases need no break: each ExceptionUtil call leaves by throwing, so control does
            // not run on into the next case.
            switch (way) {
            // The assignment and the call must share one source line. The log names the line of
            // the call, and the tests compare it with this number.
            case Way::NORMAL_RETURN: line = __LINE__; foundation::ExceptionUtil::normalReturn();
            case Way::SKIP: line = __LINE__; foundation::ExceptionUtil::skip();
            case Way::ABNORMAL_RETURN: line = __LINE__; foundation::ExceptionUtil::abnormalReturn();
            case Way::BUG_ABORT:
                line = __LINE__; foundation::ExceptionUtil::bugAbort(QStringLiteral("never logged"));
            case Way::COMPLETE: break;
            }
            result = true;
        } catch (...) {
            // current_exception gives the thrown object only while the catch block is running, so
            // the call belongs here.
            foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
        return result;
    }
};
} // namespace kelp::jobstore

namespace kelp::foundation {
namespace {

using logtest::SeamFixture;
using Way = jobstore::JobDir::Way;

template <typename T>
std::exception_ptr makeException(const T &exception)
{
    return std::make_exception_ptr(exception);
}

// Builds an exception with a cause, as a real catch-and-rethrow would. For outer "cannot write"
// and inner "bad state" the handler later reports the second as "Caused by".
template <typename Outer>
std::exception_ptr nested(const Outer &outer, const std::exception_ptr &inner)
{
    try {
        // Throwing the inner exception makes it the one being handled, and throw_with_nested takes
        // that one as the cause.
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            std::throw_with_nested(outer);
        } catch (...) {
            return std::current_exception();
        }
    }
    // No path gets here, because rethrow_exception always throws and the inner catch returns.
    return nullptr;
}

class ExceptionHandlerTest : public SeamFixture {};

TEST_F(ExceptionHandlerTest, AbnormalReturnAtFineWritesOnePointLine)
{
    // An abnormal return is logged at FINE, so the threshold has to be that low for its line to
    // appear.
    useAppLog(QStringLiteral("FINE"));
    int line = 0;
    EXPECT_FALSE(jobstore::JobDir::isExistEditParam(Way::ABNORMAL_RETURN, line));

    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    const QRegularExpression shape(
        QStringLiteral("^\\[FINE\\] \\S.* ABNORMAL RETURN \\(at kelp::jobstore::JobDir\\.isExistEditParam:%1\\)$")
            .arg(line));
    EXPECT_TRUE(shape.match(lines.at(0)).hasMatch()) << lines.at(0).toStdString();
    // Leaving abnormally reclaims memory once but does not end the program.
    EXPECT_EQ(i_oReclaimer.iCount, 1);
    EXPECT_EQ(i_oEpilogue.iAbort, 0);
}

// One row per way out of a guarded block: its log line, reclaim, abort and the result.
TEST_F(ExceptionHandlerTest, EachWayOutLogsReclaimsAndAbortsAsTheConventionSays)
{
    struct Case {
        const char *name;
        Way way;
        const char *level;
        const char *expectedLine;  // regular expression, nullptr: no line
        int reclaims;
        int aborts;
        bool result;
    };
    // The silent ways run at ALL, which shows that they write nothing at all and are not merely
    // filtered out. Abnormal return runs at INFO, where its FINE line is dropped while the reclaim
    // still happens. The pattern for a bug has its location right after the word BUG, leaving no
    // place for the text passed to bugAbort.
    const Case cases[] = {
        {"NormalReturnIsSilent", Way::NORMAL_RETURN, "ALL", nullptr, 0, 0, false},
        {"SkipIsSilent", Way::SKIP, "ALL", nullptr, 0, 0, false},
        {"CompleteBlockSetsTheResult", Way::COMPLETE, "ALL", nullptr, 0, 0, true},
        {"AbnormalReturnBelowInfoIsNotWrittenButReclaims", Way::ABNORMAL_RETURN, "INFO", nullptr, 1, 0, false},
        {"BugLogsSevereWithoutItsTextAndAborts", Way::BUG_ABORT, "INFO",
         "^\\[SEVERE\\] .* BUG \\(at kelp::jobstore::JobDir\\.isExistEditParam:%1\\)$", 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The logger lets go of the log before the file is removed, and is then set up with the
        // row's level, so each row starts with an empty log.
        AbLogger::resetForTest();
        QFile::remove(logPath(QStringLiteral("APPLICATION.log.0")));
        useAppLog(QString::fromLatin1(c.level));
        // The counters belong to the fixture and would otherwise add up over the rows.
        i_oReclaimer.iCount = 0;
        i_oEpilogue.iAbort = 0;

        int line = 0;
        EXPECT_EQ(jobstore::JobDir::isExistEditParam(c.way, line), c.result);

        const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
        if (c.expectedLine) {
            ASSERT_EQ(lines.size(), 1);
            // The line number is known only after the call, so the pattern is completed here.
            const QString pattern = QString::fromLatin1(c.expectedLine).arg(line);
            EXPECT_TRUE(QRegularExpression(pattern).match(lines.at(0)).hasMatch())
                << lines.at(0).toStdString();
        } else {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(i_oReclaimer.iCount, c.reclaims);
        EXPECT_EQ(i_oEpilogue.iAbort, c.aborts);
        EXPECT_EQ(i_oEpilogue.iExit, 0);
    }
}

TEST_F(ExceptionHandlerTest, OrdinaryFailureIsHandledWithItsTraceAndNotIgnorable)
{
    useAppLog(QStringLiteral("INFO"));
    const bool ignorable = SimpleExceptionHandler::getInstance().handleException(
        nested(std::runtime_error("cannot write"), makeException(std::logic_error("bad state"))));

    EXPECT_FALSE(ignorable);
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // One header, the outer exception and its cause. The whole chain counts as one report and
    // reclaims once.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("[WARNING] ")));
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" EXCEPTION WAS HANDLED")));
    EXPECT_EQ(lines.at(1), QStringLiteral("std::runtime_error: cannot write"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Caused by: std::logic_error: bad state"));
    EXPECT_EQ(i_oReclaimer.iCount, 1);
    EXPECT_EQ(i_oEpilogue.iAbort, 0);
}

TEST_F(ExceptionHandlerTest, InsideAnOperationFailuresShareTheReclaimAtItsEnd)
{
    useAppLog(QStringLiteral("INFO"));
    {
        // While this scope is open, reports put off their reclaim. Three failures leave the count
        // at 0, and closing the block brings it to 1.
        const MemoryReclaimScope operation;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(SimpleExceptionHandler::getInstance().handleException(
                makeException(std::runtime_error("cannot read"))));
        EXPECT_EQ(i_oReclaimer.iCount, 0);
    }
    EXPECT_EQ(i_oReclaimer.iCount, 1);
    // Each failure also writes its trace, so only the header lines are counted.
    EXPECT_EQ(readLines(logPath(QStringLiteral("APPLICATION.log.0")))
                  .filter(QStringLiteral("EXCEPTION WAS HANDLED"))
                  .size(),
              3);
}

// Message texts of the out-of-memory report, so the test can see which one was shown.
class OutOfMemoryTest : public SeamFixture {
protected:
    OutOfMemoryTest()
    {
        writeTable(QStringLiteral("Message.properties"),
                   "EJ0_APP016_OUT_MEM=Out of memory.\n"
                   "AJ1_APP021_EXIT_AFTER_JOB_EXEC={0} ends after the running jobs.\n"
                   "AJ1_APP020_EXIT_AT_ONCE={0} ends now.\n");
    }
};

// Checks that running out of memory ends the program only when the job count is 0; with a job
// running the operator is told that the end comes later. A bad_alloc that is only the cause of
// another failure is treated the same way.
TEST_F(OutOfMemoryTest, EndsNowOnlyWhenNoJobRuns)
{
    struct Case {
        const char *name;
        std::exception_ptr exception;
        int jobs;
        const char *message;  // nullptr: not out of memory
        int aborts;
    };
    const Case cases[] = {
        {"WithJobsRunningTheProgramGoesOn", makeException(std::bad_alloc()), 1,
         "Out of memory.\nLumoraStellar ends after the running jobs.", 0},
        {"WithoutJobsItEndsAtOnce", makeException(std::bad_alloc()), 0,
         "Out of memory.\nLumoraStellar ends now.", 1},
        {"NestedAsTheCauseCountsToo",
         nested(std::runtime_error("load failed"), makeException(std::bad_alloc())), 0,
         "Out of memory.\nLumoraStellar ends now.", 1},
        {"OtherFailuresAreNot", makeException(std::runtime_error("disk full")), 0, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The out-of-memory mark lasts beyond a report. Without the reset, the last row would
        // still find it set by the rows before it.
        AppStat::getInstance().resetForTest();
        logtest::RecordingOperatorMessage message;
        // The service is installed by pointer and this recorder lives for one row only, so the
        // fixture's own is put back before the row ends.
        IfOperatorMessage::setInstance(&message);
        i_oJobs.iCount = c.jobs;
        i_oEpilogue.iAbort = 0;

        EXPECT_FALSE(SimpleExceptionHandler::getInstance().handleException(c.exception));

        IfOperatorMessage::setInstance(&i_oMessage);
        EXPECT_EQ(AppStat::getInstance().isOutOfMemory(), c.message != nullptr);
        // Ordinary failures expect an empty list: they are logged, but the operator sees no
        // message.
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(message.getTexts(), expected);
        EXPECT_EQ(i_oEpilogue.iAbort, c.aborts);
    }
}

// A message shown on one thread must not hold up reports of other threads: the message
// service here reports from a second thread and waits (bounded) for it to finish.
class ReportingOperatorMessage final : public logtest::RecordingOperatorMessage {
public:
    // A member and not a local of error(), because the thread may still be running when that call
    // returns, and destroying a joinable std::thread ends the process.
    std::thread oOther;
    // True only if the second report was finished while the message was still being shown.
    bool bOtherFinished = false;

    // Plays an operator message that stays open. It records the text, lets a second thread report
    // a failure through the same handler, and waits for that report before returning. If the
    // handler kept its lock while showing a message, the second report would be stuck until the
    // wait ran out.
    void error(const QString &text) override
    {
        RecordingOperatorMessage::error(text);
        std::promise<void> done;
        std::future<void> finished = done.get_future();
        oOther = std::thread([&done] {
            SimpleExceptionHandler::getInstance().handleException(
                std::make_exception_ptr(std::runtime_error("meanwhile")));
            done.set_value();
        });
        bOtherFinished = test::waitMoving([&](int ms) {
            return finished.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
        });
        // The other thread can finish at the latest once this call returns; join it later.
    }
};

TEST_F(OutOfMemoryTest, MessageIsShownAfterTheHandlerIsReleased)
{
    ReportingOperatorMessage message;
    IfOperatorMessage::setInstance(&message);
    // With one job counted the handler shows its message and does not go on to abort.
    i_oJobs.iCount = 1;

    SimpleExceptionHandler::getInstance().handleException(std::make_exception_ptr(std::bad_alloc()));

    IfOperatorMessage::setInstance(&i_oMessage);
    // A joinable thread proves that error() was called at all; otherwise the flag below would say
    // nothing about the lock.
    ASSERT_TRUE(message.oOther.joinable());
    // The join has to come before the message object is destroyed.
    message.oOther.join();
    EXPECT_TRUE(message.bOtherFinished);
}

TEST_F(ExceptionHandlerTest, MissingResourceLogsNoResourceWithoutReclaim)
{
    useAppLog(QStringLiteral("INFO"));
    const bool ignorable = LocalizeExceptionHandler::getInstance().handleException(makeException(
        MissingResourceException(QStringLiteral("no key"), QStringLiteral("Message"), QStringLiteral("x999"))));

    EXPECT_FALSE(ignorable);
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // A missing text takes a single line with the key in brackets, and no trace.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[WARNING\\] .* NO RESOURCE \\[x999\\]$"))
                    .match(lines.at(0)).hasMatch())
        << lines.at(0).toStdString();
    EXPECT_EQ(i_oReclaimer.iCount, 0);
}

TEST_F(ExceptionHandlerTest, LocalizeHandlesOtherFailuresLikeSimpleButAnswersFalse)
{
    useAppLog(QStringLiteral("INFO"));
    int line = 0;
    try {
        // Names the next source line, where bugAbort is called. Nothing may be put between the
        // two, or the number no longer matches the log.
        line = __LINE__ + 1;
        ExceptionUtil::bugAbort();
    } catch (...) {
        EXPECT_FALSE(LocalizeExceptionHandler::getInstance().handleException(std::current_exception()));
    }
    EXPECT_FALSE(LocalizeExceptionHandler::getInstance().handleException(
        makeException(std::runtime_error("broken table"))));

    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // One line for the bug, then a header and one trace line for the ordinary failure.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("[SEVERE] ")));
    // GoogleTest turns the body of a test into a method called TestBody, which is therefore the
    // method the log names.
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(".TestBody:%1)").arg(line)))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" EXCEPTION WAS HANDLED")));
    // Both failures reclaim memory, but only the bug asks for the program to be ended.
    EXPECT_EQ(i_oReclaimer.iCount, 2);
    EXPECT_EQ(i_oEpilogue.iAbort, 1);
}

TEST_F(ExceptionHandlerTest, IgnoreLogsTheMessageAtInfoAndAnswersTrue)
{
    useAppLog(QStringLiteral("INFO"));
    // The answer true marks the failure as one the caller may ignore; the other handlers tested
    // here answer false.
    EXPECT_TRUE(IgnoreExceptionHandler::getInstance().handleException(
        makeException(std::runtime_error("no sound device"))));

    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // The exception's message stands in the one line itself, so no trace follows.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[INFO\\] .* EXCEPTION WAS IGNORED \\(no sound device\\)$"))
                    .match(lines.at(0)).hasMatch())
        << lines.at(0).toStdString();
    EXPECT_EQ(i_oReclaimer.iCount, 0);
    EXPECT_EQ(i_oEpilogue.iAbort, 0);
}

TEST_F(ExceptionHandlerTest, WithoutEnvironmentNothingIsLoggedButTheVerdictsStay)
{
    useAppLog(QStringLiteral("ALL"));
    // Removed after the log was set up, so the missing environment alone must keep the handlers
    // from writing.
    IfAppEnv::install(nullptr);

    EXPECT_FALSE(SimpleExceptionHandler::getInstance().handleException(
        makeException(std::runtime_error("early"))));
    EXPECT_TRUE(IgnoreExceptionHandler::getInstance().handleException(
        makeException(std::runtime_error("early"))));

    IfAppEnv::install(&i_oEnv);
    EXPECT_TRUE(QDir(i_oEnv.sLogDir).entryList(QDir::Files).isEmpty());
    // The one reclaim comes from the simple handler, since the ignoring one does not reclaim even
    // with an environment.
    EXPECT_EQ(i_oReclaimer.iCount, 1);
}

TEST_F(ExceptionHandlerTest, StderrWritesTheHeaderAndTrace)
{
    testing::internal::CaptureStderr();
    const bool ignorable = StderrExceptionHandler::getInstance().handleException(
        makeException(std::runtime_error("no Env folder")));
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(ignorable);
    // The whole output is compared: unlike the log's header, this one carries no level or time.
    EXPECT_EQ(written, "EXCEPTION WAS HANDLED\nstd::runtime_error: no Env folder\n");
}

TEST_F(ExceptionHandlerTest, DisposedHandlerIsReplacedAndStaysUsable)
{
    useAppLog(QStringLiteral("INFO"));
    // Keeps a reference across the disposal, as a caller in the middle of a report might.
    SimpleExceptionHandler &before = SimpleExceptionHandler::getInstance();
    SimpleExceptionHandler::disposeInstance();
    SimpleExceptionHandler &after = SimpleExceptionHandler::getInstance();

    EXPECT_NE(&before, &after);
    // The disposed handler must still be a living object that can take a report. The two log lines
    // below, header and trace, show that it did its full work.
    EXPECT_FALSE(before.handleException(makeException(std::runtime_error("late guard"))));
    EXPECT_EQ(readLines(logPath(QStringLiteral("APPLICATION.log.0"))).size(), 2);
}

// The built-in shut-down: refused while a hot folder changes, otherwise the process ends.
class DefaultEpilogueTest : public SeamFixture {
protected:
    // The base fixture has put its recording shut-down in place by now; null brings back the
    // built-in one.
    DefaultEpilogueTest() { IfEpilogue::setInstance(nullptr); }
};

TEST_F(DefaultEpilogueTest, RefusesWhileHotFolderChanges)
{
    useAppLog(QStringLiteral("INFO"));
    writeTable(QStringLiteral("Message.properties"),
               "AJ1_APP009_CANT_EXIT_HOT={0} cannot end while a hot folder changes.\n");
    AppStat::getInstance().setHotFolderChanging(true);

    // Both calls must come back. If either were not refused, the test process itself would end
    // here.
    IfEpilogue::getInstance().abort();
    IfEpilogue::getInstance().exit(true);

    // A refusal must not leave the program marked as ending.
    EXPECT_FALSE(AppStat::getInstance().isFinalizing());
    // Loading the table logs at INFO; each refusal adds one warning.
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")))
                                  .filter(QRegularExpression(QStringLiteral("^\\[WARNING\\] ")));
    // One warning for abort and one for exit.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(line.endsWith(QStringLiteral(" LumoraStellar cannot end while a hot folder changes.")))
            << line.toStdString();
}

// No fixture: the child process ends without cleaning up, so it must not own a folder.
TEST(DefaultEpilogue, EndsTheProcessWithItsStatus)
{
    // Re-run in a fresh process: the Qt application of this one has threads of its own.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each statement runs in a child process and only its exit status comes back. An orderly exit
    // gives 0; exit(false) and abort both give 1.
    EXPECT_EXIT(IfEpilogue::getInstance().exit(true), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(IfEpilogue::getInstance().exit(false), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(IfEpilogue::getInstance().abort(), testing::ExitedWithCode(1), "");
    // After running out of memory even an orderly exit reports 1. The mark is set inside the
    // child, so this process's own state stays as it was.
    EXPECT_EXIT(
        {
            AppStat::getInstance().setOutOfMemory(true);
            IfEpilogue::getInstance().exit(true);
        },
        testing::ExitedWithCode(1), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
} // namespace kelp::foundation
