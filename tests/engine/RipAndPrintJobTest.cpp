// RIP and print in one engine pass through the job controller: every course of the job
// (success over one or more copies, a RIP document that cannot be kept, the engine's failure,
// cancel and retry error in any copy, the operator's cancel during a copy, before the first and
// between two) replayed with a scripted engine, the delete flags after a success, the
// builder's chain, and a spooled PDF RIPped and printed to a file port on the stand-ins.
#include "PrintTestSupport.h"

#include "engine/OrbJobBuilder.h"
#include "engine/ReqOrbColorRipPrint.h"
#include "engine/StrctOrbColorRIPnPrint.h"

#include "jobstore/LayoutDir.h"
#include "jobstore/LocationPages.h"

#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/PrinterEnv.h"
#include "settings/PropPortFile.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/OrbRip.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

namespace kelp::engine::enginetest {
namespace {
namespace ripnprint {

// What the scripted engine does in one copy.
struct PassScript {
    int iResult = 0;
    // Works until the copy is cancelled (or the test releases it).
    bool bHold = false;
    // The RIP document cannot be written from this copy on, until the job is marked failed.
    bool bUnsaveable = false;
};

// A RIP-and-print copy with the engine's part played by a script: it reports reading and
// printing as the engine does, writes a raster file into the job folder, notes whether the
// printer counted as printing meanwhile, and answers the scripted result.
class ScriptedRipPrint final : public ReqOrbColorRipPrint {
public:
    ScriptedRipPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::JobDir> job,
                     std::shared_ptr<jobstore::LocationPages> pages,
                     std::shared_ptr<settings::AbPropOutPort> port, QString name,
                     PassScript script, EngineLog &log, std::function<bool()> printing)
        : ReqOrbColorRipPrint(printerNo, structure, std::move(previous),
                              std::make_unique<foundation::OrbRip>(), std::move(layout), job,
                              std::move(pages), std::move(port)),
          i_sName(std::move(name)), i_oScript(script), i_oLog(log),
          i_oPrinting(std::move(printing)), i_sFolder(job->getThisDir())
    {
    }

protected:
    int _runRipPrint(foundation::OrbRip &, const settings::XmlEnv &, jobmodel::XmlSpool &,
                     jobmodel::XmlPrint &, jobmodel::XmlEdit &, jobstore::LocationPages &,
                     settings::AbPropOutPort &) override
    {
        notifyReadPercentChanged(100);
        notifyPercentChanged(40);
        notifyPageChanged(1);
        QFile raster(i_sFolder + QStringLiteral("/Page_001.cmyk"));
        if (raster.open(QIODevice::WriteOnly))
            raster.write("KELPRST1");
        raster.close();
        if (i_oScript.bUnsaveable)
            QDir().mkpath(i_sFolder + QStringLiteral("/RipInfo.xml"));
        i_oLog.started(i_sName + (i_oPrinting() ? QStringLiteral(" printing") : QString()));
        if (i_oScript.bHold)
            i_oLog.hold(i_sName, [this] { return isCancel(); });
        // A copy takes at least a millisecond, so the time it records counts as a print time.
        const qint64 begun = QDateTime::currentMSecsSinceEpoch();
        while (QDateTime::currentMSecsSinceEpoch() <= begun)
            std::this_thread::yield();
        i_oLog.ended(i_sName);
        return i_oScript.iResult;
    }

private:
    QString i_sName;
    PassScript i_oScript;
    EngineLog &i_oLog;
    std::function<bool()> i_oPrinting;
    QString i_sFolder;
};

// The controller's builder for these tests: the RIP-and-print kind makes what the test asks.
class RipPrintScriptBuilder final : public IfJobBuilder {
public:
    using Make = std::function<Structure(JobKey key)>;
    Make i_oMake;

    Structure buildColorRIPnPrint(const Job &, const Layout &, int, JobKey key) override
    {
        return i_oMake ? i_oMake(key) : nullptr;
    }
};

class RipAndPrintJobTest : public PrintFixture {
protected:
    RipAndPrintJobTest()
    {
        // The copies' messages read back as the print messages do: name, job names, copy.
        QFile table(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (table.open(QIODevice::Append)) {
            for (const char *key : {StrctColorRIPnPrint::MSG_RIPnPRN_START,
                                    StrctColorRIPnPrint::MSG_RIPnPRN_FINISH,
                                    StrctColorRIPnPrint::MSG_RIPnPRN_ERR}) {
                const QByteArray name(key);
                table.write(name + '=' + name.mid(name.indexOf('_', 4) + 1) + " {0}|{1}\n");
            }
        }
        table.close();
        foundation::MsgLocalizer::resetForTest();
    }
    ~RipAndPrintJobTest() override
    {
        i_oStatus.i_oOnStatus = nullptr;
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
    }

    // Starts the job's RIP and print through the controller, one scripted copy per script; the
    // copies are named "<name> 1", "<name> 2"... Answers the key, 0 when the start failed.
    JobKey startScripted(const Job &j, const QString &name, const QList<PassScript> &copies)
    {
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(BUILDER_CLASS), [this] { return &i_oRipPrintBuilder; });
        JobKey made = 0;
        i_oRipPrintBuilder.i_oMake = [&](JobKey key) -> IfJobBuilder::Structure {
            made = key;
            auto structure = std::make_shared<StrctOrbColorRIPnPrint>(PRINTER, key, j.pLayout);
            std::shared_ptr<jobstore::LocationPages> pages = j.pLayout->createLocationPages();
            if (!pages)
                return nullptr;
            std::shared_ptr<AbMethodRequest> previous;
            for (int n = 0; n < copies.size(); ++n) {
                auto request = std::make_shared<ScriptedRipPrint>(
                    PRINTER, structure, previous, j.pLayout, j.pJob, pages, i_pPort,
                    QStringLiteral("%1 %2").arg(name).arg(n + 1), copies[n], i_oLog,
                    [this] { return status(PRINTER) && status(PRINTER)->isPrinting(); });
                structure->addMethod(request);
                previous = request;
            }
            return structure;
        };
        const bool started =
            JobControler::getInstance().startColorRIPnPrint(j.pJob, j.pLayout, int(copies.size()));
        i_oRipPrintBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }

    // The messages naming exactly these jobs, by the end of their keys with the copy they
    // name ("RIPnPRN_START 1").
    QStringList copyMessagesOf(qsizetype from, qsizetype to, const QString &names)
    {
        static const QRegularExpression shown(QStringLiteral("^info (\\w+) (.*)\\|(\\d+)$"));
        QStringList found;
        const QStringList lines = i_oMediator.lines();
        for (const QString &line : lines.mid(from, to < 0 ? -1 : to - from)) {
            const QRegularExpressionMatch m = shown.match(line);
            if (m.hasMatch() && m.captured(2) == names)
                found.append(m.captured(1) + QLatin1Char(' ') + m.captured(3));
        }
        return found;
    }

    RipPrintScriptBuilder i_oRipPrintBuilder;
};

constexpr int WAIT_RIP = JobStatLiteral::IDX_JOB_WAIT_RIP;
constexpr int READ = JobStatLiteral::IDX_EXEC_READ;
constexpr int RIP_AND = JobStatLiteral::IDX_EXEC_RIP_AND;
constexpr int STANDBY = JobStatLiteral::IDX_JOB_STANDBY;
constexpr int PRINTED = JobStatLiteral::IDX_JOB_PRINTED;
constexpr int CANCELING = JobStatLiteral::IDX_CANCELING;
constexpr int CANCEL = JobStatLiteral::IDX_CANCEL;
constexpr int FAILED = JobStatLiteral::IDX_FAILED;

struct CourseCase {
    const char *name;
    QList<PassScript> copies;
    // The operator cancels while this copy (from 1) runs; 0: never.
    int cancelDuring;
    // The operator cancels while the first copy waits behind another job.
    bool beforeStart;
    QList<int> statuses;
    QStringList messages;
    // Copies the engine ran.
    int ran;
    // The RIP document on disk holds a RIP-and-print time.
    bool saved;
    // The raster file is still there.
    bool dataKept;
};

class RipAndPrintCourse : public RipAndPrintJobTest,
                          public ::testing::WithParamInterface<CourseCase> {};

TEST_P(RipAndPrintCourse, EndsWithItsStatusesMessagesAndData)
{
    const CourseCase &c = GetParam();
    const Job j = makeJob(QStringLiteral("Course.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    const QString raster = j.pJob->getThisDir() + QStringLiteral("/Page_001.cmyk");
    const QString document = j.pJob->getThisDir() + QStringLiteral("/RipInfo.xml");
    // The disk takes the RIP document again once the job is marked failed, so the removal of
    // the RIP data that follows can record itself.
    i_oStatus.i_oOnStatus = [document](const QString &, int status) {
        if (status == FAILED)
            QDir().rmdir(document);
    };
    // The job's own lines of the guidance pane: from its start to its end.
    qsizetype from = 0;
    qsizetype to = -1;

    if (c.beforeStart) {
        // Another job holds the printer; this one waits behind it.
        const Job first = makeJob(QStringLiteral("First.ps"));
        ASSERT_NE(startScripted(first, QStringLiteral("first"), {PassScript{0, true}}), 0);
        ASSERT_TRUE(i_oLog.waitFor([&] {
            return i_oLog.events().contains(QStringLiteral("start first 1 printing"));
        }));
        from = i_oMediator.lines().size();
        const JobKey key = startScripted(j, QStringLiteral("job"), c.copies);
        ASSERT_NE(key, 0);
        writeFile(raster);
        JobControler::getInstance().cancelJob(key);
        // Removed at once; the first job's own end comes after.
        to = i_oMediator.lines().size();
        i_oLog.release(QStringLiteral("first 1"));
    } else {
        const JobKey key = startScripted(j, QStringLiteral("job"), c.copies);
        ASSERT_NE(key, 0);
        if (c.cancelDuring > 0) {
            const QString started = QStringLiteral("start job %1 printing").arg(c.cancelDuring);
            ASSERT_TRUE(i_oLog.waitEvent(started));
            JobControler::getInstance().cancelJob(key);
        }
    }
    ASSERT_TRUE(waitExecutionEnded());
    i_oStatus.i_oOnStatus = nullptr;

    EXPECT_EQ(statusesOf(j.sKey), c.statuses);
    EXPECT_EQ(copyMessagesOf(from, to, QStringLiteral("Course.ps")).join(QStringLiteral(" | ")).toStdString(),
              c.messages.join(QStringLiteral(" | ")).toStdString())
        << i_oMediator.lines().join(QLatin1Char('\n')).toStdString();
    // Each copy that ran found the printer printing, and the printer is not printing now.
    QStringList ran;
    for (const QString &event : i_oLog.events())
        if (event.startsWith(QLatin1String("start job ")))
            ran.append(event);
    QStringList expected;
    for (int n = 1; n <= c.ran; ++n)
        expected.append(QStringLiteral("start job %1 printing").arg(n));
    EXPECT_EQ(ran, expected);
    ASSERT_NE(status(PRINTER), nullptr);
    EXPECT_FALSE(status(PRINTER)->isPrinting());
    const int copiesRun = c.ran + (c.beforeStart ? 1 : 0);
    EXPECT_EQ(status(PRINTER)->i_nOn.load(), copiesRun);
    EXPECT_EQ(status(PRINTER)->i_nOff.load(), copiesRun);

    EXPECT_EQ(exists(raster), c.dataKept);
    jobstore::JobDir reread(MethodLiteral::IDX_COLOR, j.pJob->getThisDir());
    const jobmodel::XmlRip *rip =
        QFileInfo(document).isFile() ? reread.getRipInfo() : nullptr;
    EXPECT_EQ(rip && rip->getTimeRIPnPrn().value_or(0) > 0, c.saved);
    // The job left the printer's executing list, whatever the course.
    EXPECT_TRUE(i_oStatus.calls(j.sKey).contains(QStringLiteral("removeExec")));
}

INSTANTIATE_TEST_SUITE_P(
    Courses, RipAndPrintCourse,
    ::testing::Values(
        CourseCase{"Success",
                   {PassScript{}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, PRINTED},
                   {"RIPnPRN_START 1", "RIPnPRN_FINISH 1"},
                   1,
                   true,
                   true},
        // Between the copies the job keeps the stage the engine set.
        CourseCase{"TwoCopies",
                   {PassScript{}, PassScript{}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, READ, RIP_AND, PRINTED},
                   {"RIPnPRN_START 1", "RIPnPRN_FINISH 1", "RIPnPRN_START 2",
                    "RIPnPRN_FINISH 2"},
                   2,
                   true,
                   true},
        // The raster goes with the unrecorded copy: the job ends failed, not standing by with
        // nothing to print. (The documents are saved once more as the job fails; by then the
        // disk takes them again.)
        CourseCase{"SuccessButTheRipDocumentCannotBeSaved",
                   {PassScript{0, false, true}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, FAILED},
                   {"RIPnPRN_START 1", "RIPnPRN_FINISH 1", "RIPnPRN_ERR 1"},
                   1,
                   true,
                   false},
        CourseCase{"EngineFailure",
                   {PassScript{-1}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, CANCELING, FAILED},
                   {"RIPnPRN_START 1", "RIPnPRN_ERR 1"},
                   1,
                   false,
                   false},
        // The copies after the failing one never run.
        CourseCase{"FailureInTheSecondOfThreeCopies",
                   {PassScript{}, PassScript{-1}, PassScript{}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, READ, RIP_AND, CANCELING, FAILED},
                   {"RIPnPRN_START 1", "RIPnPRN_FINISH 1", "RIPnPRN_START 2", "RIPnPRN_ERR 2"},
                   2,
                   true,
                   false},
        CourseCase{"EngineCancel",
                   {PassScript{-2}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, CANCELING, CANCEL},
                   {"RIPnPRN_START 1", "CANCELED 1"},
                   1,
                   false,
                   false},
        CourseCase{"RetryError",
                   {PassScript{-3}},
                   0,
                   false,
                   {WAIT_RIP, READ, RIP_AND, CANCELING, CANCEL},
                   {"RIPnPRN_START 1", "RIPnPRN_ERR 1"},
                   1,
                   false,
                   false},
        CourseCase{"OperatorCancelDuringTheCopy",
                   {PassScript{-2, true}},
                   1,
                   false,
                   {WAIT_RIP, READ, RIP_AND, CANCELING, CANCELING, CANCEL},
                   {"RIPnPRN_START 1", "CANCEL_DETECT 1", "CANCELED 1"},
                   1,
                   false,
                   false},
        CourseCase{"OperatorCancelBeforeTheCopyStarted",
                   {PassScript{}},
                   0,
                   true,
                   {WAIT_RIP, CANCELING, STANDBY},
                   {"CANCEL_DETECT 1", "REMOVED 1"},
                   0,
                   false,
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

// The builder makes one RIP-and-print request per copy, and nothing for a printer without an
// output port or for no copy at all; the controller then starts nothing.
TEST_F(RipAndPrintJobTest, BuilderMakesOneRequestPerCopyOnlyWithAnOutputPort)
{
    const Job j = makeJob(QStringLiteral("Built.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    OrbJobBuilder &builder = OrbJobBuilder::getInstance();
    EXPECT_EQ(builder.buildColorRIPnPrint(j.pJob, j.pLayout, 1, 1), nullptr);
    EXPECT_FALSE(JobControler::getInstance().startColorRIPnPrint(j.pJob, j.pLayout, 1));
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
    EXPECT_TRUE(i_oStatus.statuses(j.sKey).isEmpty());

    useFilePort(PRINTER, i_oDir.path() + QStringLiteral("/Printed"));
    EXPECT_EQ(builder.buildColorRIPnPrint(j.pJob, j.pLayout, 0, 1), nullptr);
    for (int copies : {1, 3}) {
        const IfJobBuilder::Structure built =
            builder.buildColorRIPnPrint(j.pJob, j.pLayout, copies, 1);
        ASSERT_NE(std::dynamic_pointer_cast<StrctOrbColorRIPnPrint>(built), nullptr);
        EXPECT_EQ(built->getMethodCount(), copies);
        EXPECT_TRUE(built->isPrintJobStructure());
    }

    // The directory controller disposing of the job meanwhile (a job of the printer ended)
    // leaves the handle held here whole, and the build still works on it.
    ASSERT_TRUE(j.pJob->saveRipInfo());
    jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR)->disposeJobDir(j.sKey);
    EXPECT_EQ(j.pJob->getPrinterNo(), PRINTER);
    EXPECT_NE(builder.buildColorRIPnPrint(j.pJob, j.pLayout, 1, 1), nullptr);
}

TEST_F(RipAndPrintJobTest, SpooledPdfIsRippedAndPrintedInOnePassToAFilePort)
{
    const QString out = i_oDir.path() + QStringLiteral("/Printed");
    useFilePort(PRINTER, out);
    Job spooled;
    ASSERT_NO_FATAL_FAILURE(spoolTwoPages(spooled));
    const QString &key = spooled.sKey;
    const std::shared_ptr<jobstore::JobDir> &job = spooled.pJob;
    const std::shared_ptr<jobstore::LayoutDir> &layout = spooled.pLayout;
    ASSERT_NO_FATAL_FAILURE(useRollArea(*layout));

    ASSERT_TRUE(JobControler::getInstance().startColorRIPnPrint(job, layout, 1));
    ASSERT_TRUE(waitAllEnded());

    const QList<int> statuses = statusesOf(key);
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses.mid(statuses.size() - 4), (QList<int>{WAIT_RIP, READ, RIP_AND, PRINTED}));
    EXPECT_EQ(copyMessagesOf(0, -1, QStringLiteral("Two.pdf")),
              (QStringList{QStringLiteral("RIPnPRN_START 1"), QStringLiteral("RIPnPRN_FINISH 1")}));
    jobstore::JobDir reread(MethodLiteral::IDX_COLOR, job->getThisDir());
    ASSERT_NE(reread.getRipInfo(), nullptr);
    EXPECT_GT(reread.getRipInfo()->getTimeRIPnPrn().value_or(0), 0);
    EXPECT_FALSE(status(PRINTER)->isPrinting());
    EXPECT_EQ(status(PRINTER)->i_nOn.load(), 1);
    EXPECT_EQ(status(PRINTER)->i_nOff.load(), 1);

    // One command file whose one sheet holds the two pages along the feed.
    expectTwoPagesAlongFeed(out);
}

} // namespace ripnprint
} // namespace
} // namespace kelp::engine::enginetest
