// The RIP of one job alone through the job controller: every course of the job (success, a RIP
// document that cannot be kept, the engine's failure, cancel and retry error, the operator's
// cancel during and before the RIP) replayed with a scripted engine, and a spooled PDF
// rasterised end to end on the engine stand-in.
#include "SpoolTestSupport.h"

#include "../common/VexRasterImage.h"

#include "engine/AbRipJobStructure.h"
#include "engine/AbProgressContent.h"
#include "engine/ReqOrbColorRip.h"
#include "engine/ReqOrbWhiteGenerateRip.h"
#include "engine/StrctOrbColorRipOnly.h"

#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/native/OrbRip.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace kelp::engine::enginetest {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// What the scripted engine does inside the colour RIP.
struct RipScript {
    QString sName;
    int iResult = 0;
    // Works until the request is cancelled (or the test releases it).
    bool bHold = false;
};

// The colour RIP request with the engine's part played by a script: it reports reading and
// rendering as the engine does, writes a raster file into the job folder and answers the
// scripted result.
class ScriptedColorRip final : public ReqOrbColorRip {
public:
    ScriptedColorRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::JobDir> job, RipScript script, EngineLog &log)
        : ReqOrbColorRip(printerNo, structure, nullptr, std::make_unique<foundation::OrbRip>(),
                         std::move(layout), job),
          i_oScript(std::move(script)), i_oLog(log), i_sFolder(job->getThisDir())
    {
    }

protected:
    int _runEngine(foundation::OrbRip &, const settings::XmlEnv &, jobmodel::XmlSpool &,
                   jobmodel::XmlRip &, jobmodel::XmlPrint &, jobmodel::XmlEdit &) override
    {
        notifyReadPercentChanged(100);
        notifyPercentChanged(40);
        notifyPageChanged(1);
        QFile raster(i_sFolder + QStringLiteral("/Page_001.cmyk"));
        if (raster.open(QIODevice::WriteOnly))
            raster.write("KELPRST1");
        raster.close();
        i_oLog.started(i_oScript.sName);
        if (i_oScript.bHold)
            i_oLog.hold(i_oScript.sName, [this] { return isCancel(); });
        i_oLog.ended(i_oScript.sName);
        return i_oScript.iResult;
    }

private:
    RipScript i_oScript;
    EngineLog &i_oLog;
    QString i_sFolder;
};

class RipOnlyJobTest : public SpoolFixture {
protected:
    // Starts the colour RIP of the job through the controller with the scripted engine; the
    // job's execution key, 0 when the start failed.
    JobKey startScripted(const Job &j, const RipScript &script)
    {
        // The builder the controller finds plays the real one with the scripted request.
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(BUILDER_CLASS), [this] { return &i_oBuilder; });
        JobKey made = 0;
        i_oBuilder.i_oMake = [&](JobKey key) {
            made = key;
            auto structure =
                std::make_shared<StrctOrbColorRipOnly>(PRINTER, key, j.pJob, j.pLayout);
            structure->addMethod(std::make_shared<ScriptedColorRip>(PRINTER, structure, j.pLayout,
                                                                    j.pJob, script, i_oLog));
            return structure;
        };
        const bool started = JobControler::getInstance().startColorRipOnly(j.pJob, j.pLayout);
        i_oBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }

    // The job's messages by the end of their keys, in order.
    QStringList messagesOf(qsizetype from, qsizetype to)
    {
        static const std::pair<const char *, const char *> known[] = {
            {AbRipJobStructure::MSG_RIP_START, "RIP_START"},
            {AbRipJobStructure::MSG_RIP_FINISH, "RIP_FINISH"},
            {AbRipJobStructure::MSG_RIP_ERR, "RIP_ERR"},
            {AbRipJobStructure::MSG_CANCELED, "CANCELED"},
            {AbRipJobStructure::MSG_CANCEL_DETECT, "CANCEL_DETECT"},
            {AbRipJobStructure::MSG_REMOVED, "REMOVED"}};
        QStringList found;
        const QStringList lines = i_oMediator.lines();
        for (const QString &line : lines.mid(from, to < 0 ? -1 : to - from)) {
            if (!line.startsWith(QLatin1String("info ")))
                continue;
            for (const auto &[key, name] : known)
                if (line.contains(QLatin1String(key)))
                    found.append(QString::fromLatin1(name));
        }
        return found;
    }
};

struct CourseCase {
    const char *name;
    int result;
    bool hold;        // the operator cancels while the RIP runs
    bool beforeStart; // the operator cancels while the RIP waits behind another job
    QList<int> statuses;
    QStringList messages;
    bool saved;    // the RIP time is in the saved RIP document
    bool dataKept; // the raster file is still there
    // The RIP document cannot be written until the job has been marked failed.
    bool unsaveable = false;
};

class RipOnlyCourse : public RipOnlyJobTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(RipOnlyCourse, EndsWithItsStatusesMessagesAndData)
{
    const CourseCase &c = GetParam();
    const Job j = makeJob(QStringLiteral("Course.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    const QString raster = j.pJob->getThisDir() + QStringLiteral("/Page_001.cmyk");
    // The job's own lines of the guidance pane: from its start to its end.
    qsizetype from = 0;
    qsizetype to = -1;
    const QString document = j.pJob->getThisDir() + QStringLiteral("/RipInfo.xml");
    if (c.unsaveable) {
        // A folder where the document goes; gone again once the job is marked failed, so the
        // removal of the RIP data that follows can record itself.
        ASSERT_TRUE(QDir().mkpath(document));
        i_oStatus.i_oOnStatus = [document](const QString &, int status) {
            if (status == JobStatLiteral::IDX_FAILED)
                QDir().rmdir(document);
        };
    }

    if (c.beforeStart) {
        // Another job holds the printer's RIP channel; this one waits behind it.
        const Job first = makeJob(QStringLiteral("First.ps"));
        RipScript holding{QStringLiteral("first"), 0, true};
        ASSERT_NE(startScripted(first, holding), 0);
        ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start first")));
        from = i_oMediator.lines().size();
        const JobKey key = startScripted(j, RipScript{QStringLiteral("job"), c.result});
        ASSERT_NE(key, 0);
        writeFile(raster);
        JobControler::getInstance().cancelJob(key);
        // Removed at once; the first job's own end comes after.
        to = i_oMediator.lines().size();
        i_oLog.release(QStringLiteral("first"));
    } else {
        const JobKey key = startScripted(j, RipScript{QStringLiteral("job"), c.result, c.hold});
        ASSERT_NE(key, 0);
        if (c.hold) {
            ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start job")));
            JobControler::getInstance().cancelJob(key);
        }
    }
    ASSERT_TRUE(waitExecutionEnded());
    i_oStatus.i_oOnStatus = nullptr;

    EXPECT_EQ(statusesOf(j.sKey), c.statuses);
    EXPECT_EQ(messagesOf(from, to), c.messages);
    EXPECT_EQ(exists(raster), c.dataKept);
    jobstore::JobDir reread(MethodLiteral::IDX_COLOR, j.pJob->getThisDir());
    const jobmodel::XmlRip *rip =
        QFileInfo(j.pJob->getThisDir() + QStringLiteral("/RipInfo.xml")).isFile()
            ? reread.getRipInfo()
            : nullptr;
    EXPECT_EQ(rip && rip->getTimeRIP().has_value(), c.saved);
    // The job left the printer's executing list, whatever the course.
    EXPECT_TRUE(i_oStatus.calls(j.sKey).contains(QStringLiteral("removeExec")));
}

constexpr int WAIT_RIP = JobStatLiteral::IDX_JOB_WAIT_RIP;
constexpr int READ = JobStatLiteral::IDX_EXEC_READ;
constexpr int RENDER = JobStatLiteral::IDX_EXEC_RENDER;
constexpr int STANDBY = JobStatLiteral::IDX_JOB_STANDBY;
constexpr int CANCELING = JobStatLiteral::IDX_CANCELING;
constexpr int CANCEL = JobStatLiteral::IDX_CANCEL;
constexpr int FAILED = JobStatLiteral::IDX_FAILED;

INSTANTIATE_TEST_SUITE_P(
    Courses, RipOnlyCourse,
    ::testing::Values(CourseCase{"Success",
                                 0,
                                 false,
                                 false,
                                 {WAIT_RIP, READ, RENDER, STANDBY},
                                 {"RIP_START", "RIP_FINISH"},
                                 true,
                                 true},
                      // The job's raster goes with the unrecorded RIP: it ends failed, not
                      // standing by with nothing to print.
                      CourseCase{"SuccessButTheRipDocumentCannotBeSaved",
                                 0,
                                 false,
                                 false,
                                 {WAIT_RIP, READ, RENDER, FAILED},
                                 {"RIP_START", "RIP_ERR"},
                                 false,
                                 false,
                                 true},
                      CourseCase{"EngineFailure",
                                 -1,
                                 false,
                                 false,
                                 {WAIT_RIP, READ, RENDER, CANCELING, FAILED},
                                 {"RIP_START", "RIP_ERR"},
                                 false,
                                 false},
                      CourseCase{"EngineCancel",
                                 -2,
                                 false,
                                 false,
                                 {WAIT_RIP, READ, RENDER, CANCELING, CANCEL},
                                 {"RIP_START", "CANCELED"},
                                 false,
                                 false},
                      // Ends cancelled rather than staying "cancelling" with nothing left to run.
                      CourseCase{"RetryError",
                                 -3,
                                 false,
                                 false,
                                 {WAIT_RIP, READ, RENDER, CANCELING, CANCEL},
                                 {"RIP_START", "RIP_ERR"},
                                 false,
                                 false},
                      CourseCase{"OperatorCancelWhileRipping",
                                 -2,
                                 true,
                                 false,
                                 {WAIT_RIP, READ, RENDER, CANCELING, CANCELING, CANCEL},
                                 {"RIP_START", "CANCEL_DETECT", "CANCELED"},
                                 false,
                                 false},
                      CourseCase{"OperatorCancelButTheRipSucceeds",
                                 0,
                                 true,
                                 false,
                                 {WAIT_RIP, READ, RENDER, CANCELING, STANDBY},
                                 {"RIP_START", "CANCEL_DETECT", "RIP_FINISH"},
                                 true,
                                 true},
                      CourseCase{"OperatorCancelBeforeTheRipStarted",
                                 0,
                                 false,
                                 true,
                                 {WAIT_RIP, CANCELING, STANDBY},
                                 {"CANCEL_DETECT", "REMOVED"},
                                 false,
                                 true}),
    [](const auto &info) { return std::string(info.param.name); });

// The progress lines a RIP request builds: the render line counts the spool's pages only for a
// job alone in its layout, a white-plate RIP counts its plates, and the read line takes the
// engine's read and page reports: forward only, a jump to the end only from close by or once
// the last page renders.
TEST_F(RipOnlyJobTest, ARipRequestsLinesCountWhatItRendersAndTakeTheEnginesReports)
{
    Job j = makeJob(QStringLiteral("Lines.ps"));
    ASSERT_NE(j.pJob, nullptr);
    j.pJob->getSpoolInfo()->notifyPages(3);
    jobmodel::XmlEdit *edit = j.pJob->getEditParam();
    ASSERT_NE(edit, nullptr);
    const auto colorRip = [&j] {
        return std::make_shared<ReqOrbColorRip>(PRINTER, nullptr, nullptr,
                                                std::make_unique<foundation::OrbRip>(), j.pLayout,
                                                j.pJob);
    };
    const auto renderPages = [](const AbMethodRequest &request) {
        const AbMethodRequest::ProgressContents lines = request.getProgressContents();
        return lines.size() == 2 ? lines[1]->getPages() : -1;
    };

    const std::shared_ptr<ReqOrbColorRip> alone = colorRip();
    EXPECT_EQ(renderPages(*alone), 3) << "a job alone counts the spool's pages";

    const struct {
        const char *name;
        bool special;
        bool clear;
        int plates;
    } whites[] = {
        {"NeitherComposed", false, false, 1},
        {"SpecialColour", true, false, 2},
        {"Clear", false, true, 2},
        {"SpecialColourAndClear", true, true, 3},
    };
    for (const auto &w : whites) {
        SCOPED_TRACE(w.name);
        edit->setSpecialColorComposition(w.special);
        edit->setClearComposition(w.clear);
        const ReqOrbWhiteGenerateRip white(PRINTER, nullptr, nullptr,
                                           std::make_unique<foundation::OrbRip>(), j.pLayout,
                                           j.pJob);
        EXPECT_EQ(renderPages(white), w.plates);
    }

    // The engine's reports on the job alone: each step's read and current page after it.
    enum Report { Read, Page };
    const struct {
        Report report;
        int value;
        int read;
        int page;
    } steps[] = {
        {Read, 40, 40, 0},   {Read, 30, 40, 0},  // never back
        {Page, 2, 40, 2},    {Read, 100, 40, 2}, // a jump of 60 before the last page: dropped
        {Read, 90, 90, 2},   {Read, 100, 90, 2}, // exactly 10 points: dropped
        {Read, 91, 91, 2},   {Read, 100, 100, 2},
    };
    const AbMethodRequest::ProgressContents lines = alone->getProgressContents();
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        if (steps[i].report == Read)
            alone->notifyReadPercentChanged(steps[i].value);
        else
            alone->notifyPageChanged(steps[i].value);
        EXPECT_EQ(lines[0]->getCurrentPercent(), steps[i].read);
        EXPECT_EQ(lines[1]->getCurrentPage(), steps[i].page);
    }
    // Once the last page renders, the end is taken from anywhere.
    const std::shared_ptr<ReqOrbColorRip> last = colorRip();
    const AbMethodRequest::ProgressContents lastLines = last->getProgressContents();
    ASSERT_EQ(lastLines.size(), 2u);
    last->notifyReadPercentChanged(20);
    last->notifyPageChanged(3);
    last->notifyReadPercentChanged(100);
    EXPECT_EQ(lastLines[0]->getCurrentPercent(), 100);

    // A job in a layout of two: the render line counts no pages.
    ASSERT_NE(j.pLayout->getLayoutParam(), nullptr);
    j.pLayout->getLayoutParam()->addJob(QStringLiteral("20240102_030405_099"));
    EXPECT_EQ(renderPages(*colorRip()), 0);
}

TEST_F(RipOnlyJobTest, SpooledPdfIsRasterisedOnTheStandIn)
{
    Job spooled;
    ASSERT_NO_FATAL_FAILURE(spoolTwoPages(spooled));
    const QString &key = spooled.sKey;
    const std::shared_ptr<jobstore::JobDir> &job = spooled.pJob;
    const std::shared_ptr<jobstore::LayoutDir> &layout = spooled.pLayout;

    ASSERT_TRUE(JobControler::getInstance().startColorRipOnly(job, layout));
    ASSERT_TRUE(waitAllEnded());

    const QList<int> statuses = i_oStatus.statuses(key);
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses.mid(statuses.size() - 4),
              (QList<int>{JobStatLiteral::IDX_JOB_WAIT_RIP, JobStatLiteral::IDX_EXEC_READ,
                          JobStatLiteral::IDX_EXEC_RENDER, JobStatLiteral::IDX_JOB_STANDBY}));
    EXPECT_TRUE(mediatorShows(AbRipJobStructure::MSG_RIP_FINISH));
    EXPECT_FALSE(mediatorShows(AbRipJobStructure::MSG_RIP_ERR));

    // The saved RIP document, read by a fresh handle, names the rasters of both pages.
    jobstore::JobDir reread(MethodLiteral::IDX_COLOR, job->getThisDir());
    const jobmodel::XmlRip *rip = reread.getRipInfo();
    ASSERT_NE(rip, nullptr);
    EXPECT_TRUE(rip->getTimeRIP().has_value());
    for (const PageProbe &probe : twoPageProbes()) {
        const std::optional<QImage> image = test::vexRasterFileToImage(
            QDir(job->getThisDir()).filePath(rip->queryCmykFileName(probe.page)));
        ASSERT_TRUE(image.has_value()) << probeName(probe);
        expectProbeColor(probe, image->pixelColor(int(probe.x * (image->width() - 1)),
                                                  int(probe.y * (image->height() - 1))));
    }
}

} // namespace
} // namespace kelp::engine::enginetest
