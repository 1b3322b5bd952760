// Loggers configured from their settings, the two line formats, the rotating log files with
// their lock files, and the disposal of per-job loggers.
#include "LoggingTestSupport.h"

#include "foundation/lang/AbMethodControlException.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/FileLogHandler.h"
#include "foundation/logging/GcLogger.h"
#include "foundation/logging/IfTextArea.h"
#include "foundation/logging/JobLogger.h"
#include "foundation/logging/LevelFormatter.h"
#include "foundation/logging/LogFormatter.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/LoggerUtil.h"
#include "foundation/logging/PrintLogger.h"
#include "foundation/logging/TextAreaHandler.h"

#include "TestSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

using logtest::SeamFixture;
using Area = IfLogPropertySource::Area;

// Runs from most to least severe. The tests log in this order and compare the written names in the
// same order, so expected lists have to keep it too.
const LogLevel c_aAllLevels[] = {LogLevel::SEVERE, LogLevel::WARNING, LogLevel::INFO,
                                 LogLevel::CONFIG, LogLevel::FINE,    LogLevel::FINER,
                                 LogLevel::FINEST};

// Level names of the lines of a log file, in order.
QStringList levelsOf(const QStringList &lines)
{
    QStringList levels;
    // The name has to stand in brackets at the very start of the line and consist of A to Z:
    // "[INFO] record" gives INFO, while a trace line such as "Caused by: ..." is skipped.
    static const QRegularExpression head(QStringLiteral("^\\[([A-Z]+)\\] "));
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = head.match(line);
        if (match.hasMatch())
            levels.append(match.captured(1));
    }
    return levels;
}

// Adds nothing to SeamFixture but the suite name; the fakes are installed before each test body
// and taken out after it.
class LoggingTest : public SeamFixture {};

TEST_F(LoggingTest, LevelTextSelectsWhatIsWritten)
{
    struct Case {
        const char *name;
        const char *level;
        QStringList written;
        bool warned;  // one console line says the text is not recognised
    };
    // Level texts are matched exactly, case included. Text that is not a level name switches the
    // log off rather than falling back to a default, and differs from "OFF" only by the console
    // warning.
    const Case cases[] = {
        {"UpperCaseInfoWritesInfoAndAbove", "INFO", {"SEVERE", "WARNING", "INFO"}, false},
        {"FinestWritesEverything", "FINEST",
         {"SEVERE", "WARNING", "INFO", "CONFIG", "FINE", "FINER", "FINEST"}, false},
        {"LowerCaseSwitchesOffWithAWarning", "info", {}, true},
        {"EmptySwitchesOffWithAWarning", "", {}, true},
        {"MisspeltOffSwitchesOffWithAWarning", "OF", {}, true},
        {"OffSwitchesOffQuietly", "OFF", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets the loggers around a whole test, not between cases, so each case does
        // it here. The old file has to go as well, because a log file is appended to and would
        // still hold the previous case's records.
        AbLogger::resetForTest();
        QFile::remove(logPath(QStringLiteral("APPLICATION.log.0")));
        useAppLog(QString::fromLatin1(c.level));

        // The capture spans getLogger() alone: the warning is expected while the logger is being
        // configured, before a record is logged.
        testing::internal::CaptureStderr();
        Logger *logger = AppLogger::getLogger();
        const QString console = QString::fromStdString(testing::internal::GetCapturedStderr());
        for (const LogLevel &level : c_aAllLevels)
            logger->log(level, QStringLiteral("record"));

        // A log that is switched off may leave an empty file or none; readLines() gives an empty
        // list for both.
        EXPECT_EQ(levelsOf(readLines(logPath(QStringLiteral("APPLICATION.log.0")))), c.written);
        if (c.warned) {
            EXPECT_EQ(console.count(QLatin1Char('\n')), 1) << console.toStdString();
            EXPECT_TRUE(console.startsWith(QStringLiteral("[WARNING] Log level \"%1\"")
                                               .arg(QString::fromLatin1(c.level))))
                << console.toStdString();
        } else {
            EXPECT_TRUE(console.isEmpty()) << console.toStdString();
        }
    }
}

TEST_F(LoggingTest, NoOutputsWriteNowhere)
{
    // useAppLog() returns the stored settings themselves, so a change made before the first
    // getLogger() call is what the logger is configured from.
    logtest::TestLogProperty &app = useAppLog(QStringLiteral("ALL"));
    app.bFile = false;

    testing::internal::CaptureStderr();
    AppLogger::getLogger()->log(LogLevel::SEVERE, QStringLiteral("lost"));
    const std::string console = testing::internal::GetCapturedStderr();

    // The root's own console output went with the configuration.
    EXPECT_TRUE(console.empty()) << console;
    // The listing would also show a lock file, so this proves that no file output was opened at
    // all.
    EXPECT_TRUE(QDir(i_oEnv.sLogDir).entryList(QDir::Files).isEmpty());
}

TEST_F(LoggingTest, ConsoleShowsInfoAndAboveWhileTheFileTakesAll)
{
    logtest::TestLogProperty &app = useAppLog(QStringLiteral("ALL"));
    app.bConsole = true;

    testing::internal::CaptureStderr();
    Logger *logger = AppLogger::getLogger();
    logger->log(LogLevel::FINE, QStringLiteral("detail"));
    // A number is grouped when it fills a slot, so 1200 becomes "1,200"; text goes in as it is.
    logger->log(LogLevel::INFO, QStringLiteral("{0} of {1}"), QVariantList{QStringLiteral("Page"), 1200});
    const std::string console = testing::internal::GetCapturedStderr();

    // The whole output is compared, so the FINE record must be absent from the console although
    // the logger itself lets ALL through.
    EXPECT_EQ(console, "[INFO] Page of 1,200\n");
    EXPECT_EQ(levelsOf(readLines(logPath(QStringLiteral("APPLICATION.log.0")))),
              (QStringList{"FINE", "INFO"}));
}

TEST_F(LoggingTest, RecordWithExceptionCarriesTheTraceInBothFormats)
{
    logtest::TestLogProperty &app = useAppLog(QStringLiteral("ALL"));
    app.bConsole = true;
    int line = 0;
    std::exception_ptr exception;
    try {
        try {
            // This has to stay on the line directly above the throwing call. Anything put between
            // the two, even a comment, makes the number differ from the one in the trace.
            line = __LINE__ + 1;
            ExceptionUtil::abnormalReturn(QStringLiteral("no layout"));
        } catch (...) {
            // Wraps the exception being handled inside the new one; that link is what the "Caused
            // by" line is printed from.
            std::throw_with_nested(std::runtime_error("print failed"));
        }
    } catch (...) {
        // The pointer keeps the exception and its nested cause alive after the catch block, so it
        // can be logged further down.
        exception = std::current_exception();
    }

    testing::internal::CaptureStderr();
    AppLogger::getLogger()->log(LogLevel::WARNING, QStringLiteral("EXCEPTION WAS HANDLED"), exception);
    const QString console = QString::fromStdString(testing::internal::GetCapturedStderr());

    const QStringList consoleLines = console.split(QLatin1Char('\n'));
    // Stops the test here if lines are lacking, since the checks below index up to 3. The final
    // line end also leaves an empty last element after the split.
    ASSERT_GE(consoleLines.size(), 4) << console.toStdString();
    EXPECT_EQ(consoleLines.at(0), QStringLiteral("[WARNING] EXCEPTION WAS HANDLED"));
    EXPECT_EQ(consoleLines.at(1), QStringLiteral("std::runtime_error: print failed"));
    EXPECT_EQ(consoleLines.at(2),
              QStringLiteral("Caused by: kelp::foundation::AbnormalReturnException: no layout"));
    // The frame names the function that googletest generates for the test, TestBody, and ends with
    // the line stored before the throw.
    EXPECT_TRUE(consoleLines.at(3).startsWith(QStringLiteral("\tat kelp::foundation::")));
    EXPECT_TRUE(consoleLines.at(3).endsWith(QStringLiteral(".TestBody:%1").arg(line)));

    const QStringList fileLines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    ASSERT_EQ(fileLines.size(), 4);
    // The file format puts more text between level and message than the console does. The pattern
    // leaves its content open but requires some.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[WARNING\\] \\S.* EXCEPTION WAS HANDLED$"))
                    .match(fileLines.at(0)).hasMatch())
        << fileLines.at(0).toStdString();
    // Below the head line both formats are the same: exception, cause and one frame. Taking three
    // console lines drops the empty element left by the split.
    EXPECT_EQ(fileLines.mid(1), consoleLines.mid(1, 3));
}

TEST_F(LoggingTest, JapaneseLevelNamesFollowTheDefaultLocale)
{
    // The locale is in place before the formatter is built, so this test does not tell whether an
    // existing formatter follows a later change.
    test::ScopedDefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    LevelFormatter formatter;
    struct Case {
        LogLevel level;
        const char *name;
    };
    const Case cases[] = {{LogLevel::SEVERE, "重大"},  {LogLevel::WARNING, "警告"},
                          {LogLevel::INFO, "情報"},    {LogLevel::CONFIG, "構成"},
                          {LogLevel::FINE, "詳細"},    {LogLevel::FINER, "詳細レベル (中)"},
                          {LogLevel::FINEST, "詳細レベル (高)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatter.format(LogRecord(c.level, QStringLiteral("x"))),
                  QStringLiteral("[%1] x\n").arg(QString::fromUtf8(c.name)));
    }
}

TEST_F(LoggingTest, MessagesAreFormattedOnlyWithParameters)
{
    LevelFormatter formatter;
    struct Case {
        const char *name;
        const char *message;
        QVariantList parameters;
        const char *expected;
    };
    // Without parameters the text is passed through untouched, apostrophe and slot included. With
    // parameters, numbered slots are filled, and "{x}" stays because it is not a numbered slot.
    const Case cases[] = {
        {"NoParametersLeavesSlotsAndQuotes", "it's {0}", {}, "[INFO] it's {0}\n"},
        {"ParametersFillSlots", "Hot Folder [{0}]-[{1}] : Detected", {"A", "b.ps"},
         "[INFO] Hot Folder [A]-[b.ps] : Detected\n"},
        {"NoSlotLeavesTheText", "path {x}", {"A"}, "[INFO] path {x}\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogRecord record(LogLevel::INFO, QString::fromUtf8(c.message));
        // Also called with an empty list, which has to count as having no parameters.
        record.setParameters(c.parameters);
        EXPECT_EQ(formatter.format(record), QString::fromUtf8(c.expected));
    }
}

TEST_F(LoggingTest, AreaLoggerWaitsForTheEnvironmentAndIsCreatedOnce)
{
    i_oSource.oProperty_m[Area::Gc] = {};
    // The reference stays valid while other areas are added, as std::map does not move its
    // elements. The level keeps its default "ALL", which lets the FINEST record below through.
    logtest::TestLogProperty &gc = i_oSource.oProperty_m[Area::Gc];
    gc.bFile = true;
    gc.sPath = logPath(QStringLiteral("GC.log"));

    // With no environment installed getLogger() still returns a logger, but one that takes
    // nothing, not even SEVERE. It has to be installed again before the threads start, or they
    // could not configure it.
    IfAppEnv::install(nullptr);
    Logger *early = GcLogger::getLogger();
    EXPECT_FALSE(early->isLoggable(LogLevel::SEVERE));
    IfAppEnv::install(&i_oEnv);

    // Concurrent first configuration: one logger, one file output, no second generation.
    constexpr int threads = 8;
    // Each thread counts down and then waits, so all eight reach getLogger() at nearly the same
    // moment. Each writes its own element of the presized vector, and the results are read after
    // the joins, so no lock is needed.
    std::latch start(threads);
    std::vector<Logger *> seen(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = GcLogger::getLogger();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // The logger handed out early is configured in place, not replaced, so pointers callers
    // already hold remain good.
    for (Logger *logger : seen)
        EXPECT_EQ(logger, early);
    EXPECT_EQ(early->getName(), QStringLiteral("kelp::foundation::GcLogger"));
    EXPECT_EQ(early->getHandlers().size(), 1u);
    early->log(LogLevel::FINEST, QStringLiteral("collected"));
    // A second file handler on this path would have found the lock taken and opened GC.log.0.1.
    // The lock file is listed because the handler is still open.
    EXPECT_EQ(QDir(i_oEnv.sLogDir).entryList(QDir::Files, QDir::Name),
              (QStringList{"GC.log.0", "GC.log.0.lck"}));
}

TEST_F(LoggingTest, JobLoggersAreNamedByTheirFileAndDisposeClosesIt)
{
    // No path is set for these areas, because a job logger gets its file from its constructor. A
    // count of 1 makes that path the file itself, with no ".0" added.
    logtest::TestLogProperty &job = i_oSource.oProperty_m[Area::Job];
    job.bFile = true;
    job.iCount = 1;
    job.sLevel = QStringLiteral("INFO");
    logtest::TestLogProperty &print = i_oSource.oProperty_m[Area::Print];
    print.bFile = true;
    print.iCount = 1;
    print.sLevel = QStringLiteral("INFO");
    const QString jobDir = i_oDir.path() + QStringLiteral("/20240102_030405_006");
    // The folder has to exist before the loggers are made: a file handler does not create it and
    // throws instead.
    ASSERT_TRUE(QDir().mkpath(jobDir));
    const QString ripPath = jobDir + QLatin1Char('/') + QLatin1String(JobLogger::RIP_LOG);
    const QString printPath = jobDir + QLatin1Char('/') + QLatin1String(PrintLogger::PRINT_LOG);

    JobLogger rip(ripPath);
    PrintLogger printLog(printPath);
    EXPECT_EQ(rip.getLogger()->getName(), ripPath);
    EXPECT_EQ(printLog.getLogger()->getName(), printPath);
    rip.getLogger()->log(LogLevel::INFO, QStringLiteral("rip start"));
    printLog.getLogger()->log(LogLevel::INFO, QStringLiteral("print start"));
    EXPECT_EQ(readLines(ripPath).size(), 1);
    EXPECT_EQ(readLines(printPath).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(ripPath + QStringLiteral(".lck")));

    LoggerUtil::disposeLogger(rip.getLogger());
    LoggerUtil::disposeLogger(printLog.getLogger());
    // The disposed logger can still be called. SEVERE would pass the INFO level, so the record is
    // lost because the file is closed, not because of its level.
    rip.getLogger()->log(LogLevel::SEVERE, QStringLiteral("after dispose"));

    EXPECT_EQ(readLines(ripPath).size(), 1);
    // Disposal removes the lock files and leaves the logs.
    EXPECT_EQ(QDir(jobDir).entryList(QDir::Files, QDir::Name),
              (QStringList{"Print.log", "Rip.log"}));
    // The job folder can go now.
    EXPECT_TRUE(QDir(jobDir).removeRecursively());
    // Null is accepted, so a caller need not check first.
    LoggerUtil::disposeLogger(nullptr);
}

// Writes the message and a line end, so sizes are known.
class PlainFormatter final : public LogFormatter {
public:
    QString format(const LogRecord &record) override
    {
        return record.getMessage() + lineSeparator();
    }
};

// Works on the handler directly, without loggers or settings. The handlers are locals of the test
// bodies, so they are gone before the temporary folder is deleted.
class FileLogHandlerTest : public ::testing::Test {
protected:
    std::shared_ptr<FileLogHandler> open(qint64 limit, int count)
    {
        // The constructor already opens the file and its lock, before a formatter is set. With the
        // last argument true, existing content is kept and appended to.
        auto handler = std::make_shared<FileLogHandler>(base(), limit, count, true);
        handler->setFormatter(std::make_shared<PlainFormatter>());
        return handler;
    }

    static void write(FileLogHandler &handler, const char *message)
    {
        handler.publish(LogRecord(LogLevel::INFO, QString::fromLatin1(message)));
    }

    QString base() const { return i_oDir.path() + QStringLiteral("/APPLICATION.log"); }
    QStringList files() const { return QDir(i_oDir.path()).entryList(QDir::Files, QDir::Name); }
    // The suffix is what the handler adds to the base path: ".0" is the current file, ".1" the
    // older one, and an empty suffix the single file of a count of 1.
    QByteArray content(const char *suffix) const { return test::readAll(base() + QLatin1String(suffix)); }

    QTemporaryDir i_oDir;
};

TEST_F(FileLogHandlerTest, TwoFilesTurnAfterTheRecordThatReachesTheLimit)
{
    auto handler = open(10, 2);
    EXPECT_EQ(files(), (QStringList{"APPLICATION.log.0", "APPLICATION.log.0.lck"}));
    write(*handler, "1234");   // 5 bytes
    write(*handler, "56789");  // 11 bytes: written whole, then the files turn
    EXPECT_EQ(content(".1"), QByteArray("1234\n56789\n"));
    EXPECT_EQ(content(".0"), QByteArray());
    write(*handler, "abc");
    // "abc" and "defgh" take 4 and 6 bytes with their line ends, exactly 10, so reaching the limit
    // is enough to turn the files.
    write(*handler, "defgh");  // the second turn replaces the old .1
    write(*handler, "z");
    EXPECT_EQ(content(".1"), QByteArray("abc\ndefgh\n"));
    EXPECT_EQ(content(".0"), QByteArray("z\n"));

    // Closing removes the lock file but no log.
    handler->close();
    EXPECT_EQ(files(), (QStringList{"APPLICATION.log.0", "APPLICATION.log.1"}));
}

TEST_F(FileLogHandlerTest, OneFileIsThePathItselfAndStartsAgainAtTheLimit)
{
    auto handler = open(6, 1);
    EXPECT_EQ(files(), (QStringList{"APPLICATION.log", "APPLICATION.log.lck"}));
    // 6 bytes with the line end, which reaches the limit at once. With no second file to turn to,
    // the content is dropped and "x" starts the file afresh.
    write(*handler, "12345");
    write(*handler, "x");
    EXPECT_EQ(content(""), QByteArray("x\n"));
}

TEST_F(FileLogHandlerTest, AppendsToAnExistingFileAndCountsItTowardsTheLimit)
{
    {
        QFile old(base() + QStringLiteral(".0"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier\n");  // 8 bytes
    }
    auto handler = open(10, 2);
    // 8 bytes found plus 4 written make 12, past the limit of 10, so the files turn. Were the old
    // bytes not counted, the record would stay in .0.
    write(*handler, "now");
    EXPECT_EQ(content(".1"), QByteArray("earlier\nnow\n"));
    EXPECT_EQ(content(".0"), QByteArray());
}

TEST_F(FileLogHandlerTest, LockFilesSeparateHandlersOfOneName)
{
    // A lock file that a crashed run left behind is taken over.
    {
        QFile stale(base() + QStringLiteral(".0.lck"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    // A limit of 0 means no limit: the 6 bytes written below do not turn the files.
    auto first = open(0, 2);
    // The first handler holds the lock on .0, so this one adds a number of its own and writes
    // .0.1, which is not the older file .1.
    auto second = open(0, 2);
    write(*first, "first");
    write(*second, "second");
    EXPECT_EQ(content(".0"), QByteArray("first\n"));
    EXPECT_EQ(content(".0.1"), QByteArray("second\n"));

    first->close();
    second->close();
    EXPECT_EQ(files(), (QStringList{"APPLICATION.log.0", "APPLICATION.log.0.1"}));
}

TEST_F(FileLogHandlerTest, RefusesBadArgumentsAndMissingFolders)
{
    // At least one file is required and the limit may not be negative. A missing folder is a
    // failure at run time, not a bad argument, hence the other exception type.
    EXPECT_THROW(FileLogHandler(base(), 10, 0, true), std::invalid_argument);
    EXPECT_THROW(FileLogHandler(base(), -1, 1, true), std::invalid_argument);
    EXPECT_THROW(FileLogHandler(i_oDir.path() + QStringLiteral("/missing/x.log"), 0, 1, true),
                 std::runtime_error);
    // A refused construction leaves neither a log nor a lock file behind.
    EXPECT_TRUE(files().isEmpty());
}

class RecordingTextArea final : public IfTextArea {
public:
    QStringList oText_l;
    bool bFail = false;

    void append(const QString &text) override
    {
        // Thrown before the text is stored, so a failed append leaves the recorded list as it was.
        if (bFail)
            throw std::runtime_error("widget gone");
        oText_l.append(text);
    }
};

class HeadFormatter final : public LogFormatter {
public:
    QString format(const LogRecord &record) override { return record.getMessage(); }
    // Returns the head whenever asked; that it appears once is the handler's doing.
    QString getHead(const LogHandler *) override { return QStringLiteral("HEAD"); }
};

TEST(TextAreaHandler, HeadOnceThenRecordsAboveItsLevel)
{
    RecordingTextArea area;
    TextAreaHandler handler(&area);
    handler.setFormatter(std::make_shared<HeadFormatter>());
    handler.setLevel(LogLevel::INFO);
    std::vector<int> codes;
    handler.setErrorManager([&codes](const QString &, std::exception_ptr, int code) {
        codes.push_back(code);
    });

    handler.publish(LogRecord(LogLevel::FINE, QStringLiteral("hidden")));
    handler.publish(LogRecord(LogLevel::INFO, QStringLiteral("a")));
    handler.publish(LogRecord(LogLevel::WARNING, QStringLiteral("b")));
    EXPECT_EQ(area.oText_l, (QStringList{"HEAD", "a", "b"}));

    area.bFail = true;
    // The exception from the area does not reach the caller of publish(); it arrives at the error
    // manager as WRITE_FAILURE.
    handler.publish(LogRecord(LogLevel::INFO, QStringLiteral("c")));
    // Without a formatter the record fails before it gets to the area. The second code is
    // therefore FORMAT_FAILURE although the area would still throw.
    handler.setFormatter(nullptr);
    handler.publish(LogRecord(LogLevel::INFO, QStringLiteral("d")));
    EXPECT_EQ(codes, (std::vector<int>{LogHandler::WRITE_FAILURE, LogHandler::FORMAT_FAILURE}));

    TextAreaHandler withoutArea;
    withoutArea.setFormatter(std::make_shared<HeadFormatter>());
    withoutArea.setErrorManager([&codes](const QString &, std::exception_ptr, int code) {
        codes.push_back(code);
    });
    withoutArea.publish(LogRecord(LogLevel::SEVERE, QStringLiteral("nowhere")));
    // Still the two codes from above: a handler with no area drops the record without reporting an
    // error.
    EXPECT_EQ(codes.size(), 2u);
}

} // namespace
} // namespace kelp::foundation
