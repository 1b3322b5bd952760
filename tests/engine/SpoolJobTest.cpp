// A file added to the job list through the job controller's spool start, run end to end on the
// engine stand-ins: statuses, saved documents, previews, messages, and the courses of failure
// and cancel (the job folder moved to the error folder, nothing half-written left behind).
#include "SpoolTestSupport.h"

#include "../common/ScriptedPresenter.h"

#include "engine/AbSpoolJobStructure.h"

#include "jobstore/BmfIo.h"
#include "jobstore/JobInput.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/AppStat.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/JobStatLiteral.h"

#include "settings/XmlEnv.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace kelp::engine::enginetest {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// A one-page PostScript program that paints a square.
constexpr const char *ONE_PAGE_PS = "%!PS-Adobe-3.0\n%%Title: (Square)\n%%Pages: 1\n%%EndComments\n"
                                    "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

class SpoolJobTest : public SpoolFixture {};

struct SpoolCase {
    const char *name;
    const char *fixture; // under tests/fixtures, or null for the PostScript program above
    const char *fileName;
    const char *format;
    int pages;
};

class SpoolRoad : public SpoolFixture, public ::testing::WithParamInterface<SpoolCase> {};

TEST_P(SpoolRoad, PassesEveryStageAndKeepsTheDocuments)
{
    const SpoolCase &c = GetParam();
    const QString path =
        c.fixture ? input(QString::fromLatin1(c.fixture), QString::fromLatin1(c.fileName))
                  : inputText(QString::fromLatin1(c.fileName), ONE_PAGE_PS);
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, path, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(waitAllEnded());
    const QString key = onlyJob(MethodLiteral::IDX_COLOR);
    ASSERT_FALSE(key.isEmpty());

    const QList<int> expected{JobStatLiteral::IDX_SPOOL_WAIT, JobStatLiteral::IDX_SPOOL_READ,
                              JobStatLiteral::IDX_SPOOL_EXEC, JobStatLiteral::IDX_SPOOL_JPEG,
                              JobStatLiteral::IDX_JOB_STANDBY};
    EXPECT_EQ(i_oStatus.statuses(key), expected);
    EXPECT_EQ(i_oStatus.calls(key),
              (QStringList{QStringLiteral("addSpool"), QStringLiteral("documentInfo"),
                           QStringLiteral("thumbnail"), QStringLiteral("removeExec")}));
    EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_SPL_START));
    EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_SPL_FINISH));
    EXPECT_FALSE(mediatorShows(AbSpoolJobStructure::MSG_SPL_ERR));

    // What is on disk, read back by a fresh handle.
    const QString folder = orgDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + key;
    jobstore::JobDir job(MethodLiteral::IDX_COLOR, folder);
    const jobmodel::XmlSpool *spool = job.getSpoolInfo();
    ASSERT_NE(spool, nullptr);
    EXPECT_EQ(spool->getFormat(), QLatin1String(c.format));
    EXPECT_EQ(spool->queryPages(), c.pages);
    EXPECT_TRUE(spool->getTimePreRIP().has_value());
    EXPECT_TRUE(spool->getTimeAnalyze().has_value());
    EXPECT_TRUE(spool->getTimeJpeg().has_value());
    const jobmodel::XmlRip *rip = job.getRipInfo();
    ASSERT_NE(rip, nullptr);
    QList<int> pages;
    for (int page = 1; page <= c.pages; ++page)
        pages.append(page);
    EXPECT_EQ(rip->getPages(), std::optional<QList<int>>(pages));
    const jobmodel::XmlEdit *edit = job.getEditParam();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->getScale().has_value());
    EXPECT_NEAR(edit->getScale()->getWidth(), spool->queryPaperScanMm(), 1e-6);
    EXPECT_NEAR(edit->getScale()->getHeight(), spool->queryPaperFeedMm(), 1e-6);
    for (int page = 1; page <= c.pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(exists(QDir(folder).filePath(spool->queryJpegFileName(page))));
        EXPECT_TRUE(exists(QDir(folder).filePath(spool->queryThumbnailFileName(page))));
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(jobstore::BmfIo::getPpxFileName(page))).size(),
                  qint64(spool->queryPreviewScan()) * spool->queryPreviewFeed() * 6);
    }
    // The engine's preview pages went once the job kept them.
    EXPECT_EQ(QDir(folder + QStringLiteral("/wrk"))
                  .entryList({QStringLiteral("*.bmf")}, QDir::Files),
              QStringList());
    EXPECT_EQ(jobstore::AbDirControler::forMethod(0)->getJobStatus(key),
              JobStatLiteral::IDX_JOB_STANDBY);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SpoolRoad,
    ::testing::Values(SpoolCase{"PostScript", nullptr, "Square.ps", "PS", 1},
                      SpoolCase{"Pdf", "rip/two-pages.pdf", "Two.pdf", "PDF", 2},
                      // Its pages past the first are inspected side by side.
                      SpoolCase{"ManyPages", "rip/twenty-pages.pdf", "Twenty.pdf", "PDF", 20},
                      SpoolCase{"Tiff", "rip/cmyk.tif", "Cmyk.tif", "TIFF", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpoolJobTest, FailingPreRipMovesTheJobToTheErrorFolder)
{
    const QString path = inputText(QStringLiteral("Square.ps"), ONE_PAGE_PS);
    for (const bool deleteOnError : {true, false}) {
        SCOPED_TRACE(deleteOnError);
        setDeleteOnSpoolError(deleteOnError);
        const QStringList before = jobKeys(MethodLiteral::IDX_COLOR);
        {
            test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexOrbCtrl7.preRip"));
            ASSERT_TRUE(JobControler::getInstance().startSpool(
                PRINTER, path, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true));
            ASSERT_TRUE(waitAllEnded());
        }
        EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_SPL_ERR));
        EXPECT_FALSE(mediatorShows(AbSpoolJobStructure::MSG_SPL_FINISH));
        const QString errFolder = errDir(MethodLiteral::IDX_COLOR);
        if (deleteOnError) {
            // The job left the list; its folder is under "Err" and no longer under "Org".
            EXPECT_EQ(jobKeys(MethodLiteral::IDX_COLOR), before);
            const QStringList moved = QDir(errFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(moved.size(), 1);
            EXPECT_FALSE(
                exists(orgDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + moved.first()));
            EXPECT_TRUE(i_oStatus.calls(moved.first()).contains(QStringLiteral("remove")));
            EXPECT_EQ(i_oStatus.statuses(moved.first()).mid(0, 2),
                      (QList<int>{JobStatLiteral::IDX_SPOOL_WAIT, JobStatLiteral::IDX_SPOOL_READ}));
            EXPECT_EQ(i_oStatus.statuses(moved.first()).last(), JobStatLiteral::IDX_FAILED);
        } else {
            // Kept in "Org", marked failed, so the operator sees it and can remove it.
            const QStringList now = jobKeys(MethodLiteral::IDX_COLOR);
            ASSERT_EQ(now.size(), before.size() + 1);
            const QString key = now.last();
            EXPECT_EQ(jobstore::AbDirControler::forMethod(0)->getJobStatus(key) & 0xFF,
                      JobStatLiteral::IDX_FAILED);
            EXPECT_FALSE(i_oStatus.calls(key).contains(QStringLiteral("remove")));
        }
    }
}

// A failed spool moved to the error folder is marked as failed on its file while the job
// drive has its room; one that ended while the drive was short of room is left unmarked, so
// that the next start gives a file taken from a hot folder back instead of deleting it.
TEST_F(SpoolJobTest, OnlyASpoolThatFailedWithRoomLeftIsMarkedAsFailedOnItsFile)
{
    // A reserve of one gibibyte against the free space the case reads.
    class ReservedDisk final : public foundation::IfDiskStatEnv {
    public:
        ReservedDisk() : i_pPrevious(setInstance(this)) {}
        ~ReservedDisk() override { setInstance(i_pPrevious); }
        QString getJobRootDirectory() const override { return QDir::tempPath(); }
        QString getJobDrive() const override { return QStringLiteral("T"); }
        int getDiskKeepGb() const override { return 1; }

    private:
        IfDiskStatEnv *i_pPrevious;
    };
    setDeleteOnSpoolError(true);
    // The engine's warning about the drive is recorded, not shown.
    test::ScriptedPresenter presenter;
    foundation::IfMessagePresenter *const previousPresenter =
        foundation::IfMessagePresenter::setInstance(&presenter);
    const auto restorePresenter = qScopeGuard(
        [previousPresenter] { foundation::IfMessagePresenter::setInstance(previousPresenter); });
    struct Case {
        const char *behaviour;
        std::int64_t iFree;
        bool bMarked;
    };
    for (const Case &c : {Case{"room left", std::int64_t(1) << 40, true},
                          Case{"300 KiB left", 300 * 1024, false}}) {
        SCOPED_TRACE(c.behaviour);
        ReservedDisk disk;
        foundation::DiskStatControler::disposeInstance();
        const auto previous = foundation::DiskStatControler::setFreeSpaceReader(
            [free = c.iFree](const QString &) { return free; });
        const QString path = inputText(QStringLiteral("Square.ps"), ONE_PAGE_PS);
        const QStringList before =
            QDir(errDir(MethodLiteral::IDX_COLOR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        {
            test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexOrbCtrl7.preRip"));
            ASSERT_TRUE(JobControler::getInstance().startSpool(
                PRINTER, path, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true));
            ASSERT_TRUE(waitAllEnded());
        }
        foundation::DiskStatControler::setFreeSpaceReader(previous);
        foundation::DiskStatControler::disposeInstance();
        QStringList moved =
            QDir(errDir(MethodLiteral::IDX_COLOR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        moved.removeIf([&](const QString &key) { return before.contains(key); });
        ASSERT_EQ(moved.size(), 1);
        const QString folder = errDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + moved.first();
        EXPECT_EQ(jobstore::JobInput::isRejected(folder), c.bMarked);
        EXPECT_TRUE(exists(folder + QStringLiteral("/Square.ps")));
    }
}

// A hot folder's file whose spool failed for want of room is never marked as failed on its
// file, though the room is back by the time the spool ends (the default reserve of 1 GiB
// against a reading of 1 TiB free once the failed job's own files are gone): the start gives
// it back to its hot folder. Only a file the engine cannot read marks its folder.
TEST_F(SpoolJobTest, ASpoolThatFailedForRoomIsNeverMarkedAsFailedOnItsFile)
{
    class DefaultReserve final : public foundation::IfDiskStatEnv {
    public:
        DefaultReserve() : i_pPrevious(setInstance(this)) {}
        ~DefaultReserve() override { setInstance(i_pPrevious); }
        QString getJobRootDirectory() const override { return QDir::tempPath(); }
        QString getJobDrive() const override { return QStringLiteral("T"); }
        int getDiskKeepGb() const override { return 1; }

    private:
        IfDiskStatEnv *i_pPrevious;
    };
    setDeleteOnSpoolError(true);
    test::ScriptedPresenter presenter;
    foundation::IfMessagePresenter *const previousPresenter =
        foundation::IfMessagePresenter::setInstance(&presenter);
    const auto restorePresenter = qScopeGuard(
        [previousPresenter] { foundation::IfMessagePresenter::setInstance(previousPresenter); });
    const QString hot = settings::XmlEnv::getInstance()->queryHotRootDir_() + QStringLiteral("Hot01/");
    struct Case {
        const char *behaviour;
        QByteArray bytes;
        QString sFail;
        bool bShortAtStart;  // the first reading finds less than the reserve free
        bool bMarked;
    };
    const Case cases[] = {
        {"a preview page finds no room", ONE_PAGE_PS, QStringLiteral("VexOrbCtrl7.previewNoRoom"),
         false, false},
        {"the engine fails while the disk is short", ONE_PAGE_PS,
         QStringLiteral("VexOrbCtrl7.preRip"), true, false},
        {"a file the engine cannot read", "just some text\n", QString(), false, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        DefaultReserve disk;
        foundation::DiskStatControler::disposeInstance();
        auto readings = std::make_shared<std::atomic<int>>(0);
        const auto previous = foundation::DiskStatControler::setFreeSpaceReader(
            [readings, shortFirst = c.bShortAtStart](const QString &) -> std::int64_t {
                return shortFirst && readings->fetch_add(1) == 0 ? 300 * 1024
                                                                 : std::int64_t(1) << 40;
            });
        const QString name = QStringLiteral("Client%1.ps").arg(++n);
        writeFile(hot + name, c.bytes);
        const QStringList before =
            QDir(errDir(MethodLiteral::IDX_COLOR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        {
            test::ScopedEnv fail("KELP_VEX_FAIL", c.sFail);
            ASSERT_TRUE(JobControler::getInstance().startSpool(
                PRINTER, hot + name, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), false));
            ASSERT_TRUE(waitAllEnded());
        }
        foundation::DiskStatControler::setFreeSpaceReader(previous);
        foundation::DiskStatControler::disposeInstance();
        QStringList moved =
            QDir(errDir(MethodLiteral::IDX_COLOR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        moved.removeIf([&](const QString &key) { return before.contains(key); });
        ASSERT_EQ(moved.size(), 1);
        const QString folder = errDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + moved.first();
        EXPECT_EQ(jobstore::JobInput::isRejected(folder), c.bMarked);
        EXPECT_EQ(test::readAll(folder + QLatin1Char('/') + name), c.bytes);
        if (c.bMarked)
            continue;
        // The next start's clean-up of the error folder.
        EXPECT_EQ(jobstore::JobInput::giveBackTaken(folder), jobstore::JobInput::Taken::RETURNED);
        EXPECT_EQ(test::readAll(hot + name), c.bytes);
    }
}

TEST_F(SpoolJobTest, InputTheEngineCannotReadIsRefusedWithItsMessage)
{
    const QString path = inputText(QStringLiteral("Notes.txt"), "just some text\n");
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, path, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_SPL_ERR));
    EXPECT_FALSE(mediatorShows(AbSpoolJobStructure::MSG_SPL_FINISH));
    EXPECT_TRUE(jobKeys(MethodLiteral::IDX_COLOR).isEmpty());
}

// A cancelled spool's folder goes to "Err" whole. The operator's cancel marks it as ended by
// itself, so the next start deletes it; one cut short by the program's end is left unmarked, so
// that the next start gives a file taken from a hot folder back instead of deleting it.
TEST_F(SpoolJobTest, CancelDuringPreRipEndsCancelledWithNothingHalfWritten)
{
    struct Case {
        const char *behaviour;
        bool bProgramEnds;
        QStringList work;  // what the work folder holds in "Err"
    };
    for (const Case &c :
         {Case{"the operator's cancel", false,
               {QString::fromLatin1(jobstore::JobInput::REJECTED_MARK)}},
          Case{"the program's end", true, {}}}) {
        SCOPED_TRACE(c.behaviour);
        // A program that never ends keeps the engine in its pre-RIP until the cancel reaches it.
        const QString path = input(QStringLiteral("rip/loop.ps"), QStringLiteral("Loop.ps"));
        ASSERT_TRUE(JobControler::getInstance().startSpool(
            PRINTER, path, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true));
        QString key;
        ASSERT_TRUE(i_oLog.waitFor([&] {
            key = onlyJob(MethodLiteral::IDX_COLOR);
            return !key.isEmpty() && preRipStarted(key);
        }));
        {
            const auto running = qScopeGuard(
                [] { foundation::AppStat::getInstance().setFinalizing(false); });
            if (c.bProgramEnds) {
                // As the program's end does: no new work, then every job cancelled.
                foundation::AppStat::getInstance().setFinalizing(true);
                JobControler::getInstance().cancelAllJobs();
            } else {
                JobControler::getInstance().cancelJob(*i_oStatus.executionKey(key));
            }
            ASSERT_TRUE(waitAllEnded());
        }

        EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_CANCEL_DETECT));
        EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_CANCELED));
        EXPECT_FALSE(mediatorShows(AbSpoolJobStructure::MSG_SPL_FINISH));
        const QList<int> statuses = i_oStatus.statuses(key);
        ASSERT_GE(statuses.size(), 2);
        EXPECT_EQ(statuses.mid(statuses.size() - 2),
                  (QList<int>{JobStatLiteral::IDX_CANCELING, JobStatLiteral::IDX_CANCEL}));
        // Moved whole to "Err": no preview page, no engine scratch folder, no RIP document.
        EXPECT_TRUE(jobKeys(MethodLiteral::IDX_COLOR).isEmpty());
        const QString moved = errDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + key;
        ASSERT_TRUE(exists(moved));
        EXPECT_EQ(QDir(moved + QStringLiteral("/wrk"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  c.work);
        EXPECT_FALSE(exists(moved + QStringLiteral("/RipInfo.xml")));
    }
}

TEST_F(SpoolJobTest, CancelBeforeThePreRipStartedEndsCancelled)
{
    setDeleteOnSpoolError(false);
    // The first job holds the printer's pre-RIP channel; the second waits behind it.
    JobControler::getInstance().setClock([] { return std::int64_t(1'800'000'000'000); });
    const QString loop = input(QStringLiteral("rip/loop.ps"), QStringLiteral("Loop.ps"));
    const QString square = inputText(QStringLiteral("Square.ps"), ONE_PAGE_PS);
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, loop, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(i_oLog.waitFor([&] {
        const QStringList keys = jobKeys(MethodLiteral::IDX_COLOR);
        return keys.size() == 1 && preRipStarted(keys.first());
    }));
    const QString first = jobKeys(MethodLiteral::IDX_COLOR).first();
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, square, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    const QStringList keys = jobKeys(MethodLiteral::IDX_COLOR);
    ASSERT_EQ(keys.size(), 2);
    const QString second = keys.last();
    // The clock stands still, so the second key is the one after the first.
    JobControler::getInstance().cancelJob(*i_oStatus.executionKey(first) + 1);
    JobControler::getInstance().cancelJob(*i_oStatus.executionKey(first));
    ASSERT_TRUE(waitAllEnded());

    EXPECT_TRUE(mediatorShows(AbSpoolJobStructure::MSG_REMOVED));
    // Listed waiting as it was taken in, it never started, leaves the printer's executing jobs
    // and does not stay "cancelling".
    EXPECT_EQ(i_oStatus.calls(second),
              (QStringList{QStringLiteral("addSpool"), QStringLiteral("removeExec")}));
    EXPECT_EQ(i_oStatus.statuses(second),
              (QList<int>{JobStatLiteral::IDX_SPOOL_WAIT, JobStatLiteral::IDX_CANCELING,
                          JobStatLiteral::IDX_CANCEL}));
    EXPECT_EQ(jobstore::AbDirControler::forMethod(0)->getJobStatus(second) & 0xFF,
              JobStatLiteral::IDX_CANCEL);
}

TEST_F(SpoolJobTest, EachEngineEndLeavesTheJobInItsFinalStatus)
{
    struct Case {
        const char *name;
        const char *fail;
        int status;
    };
    const Case cases[] = {
        {"EngineFailure", "VexOrbCtrl7.preRip", JobStatLiteral::IDX_FAILED},
        {"EngineCancel", "VexOrbCtrl7.preRip:cancel", JobStatLiteral::IDX_CANCEL},
        // Not left "cancelling" with nothing more to run.
        {"RetryError", "VexOrbCtrl7.preRip:retry", JobStatLiteral::IDX_CANCEL},
    };
    setDeleteOnSpoolError(false);
    const QString path = inputText(QStringLiteral("Square.ps"), ONE_PAGE_PS);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = jobKeys(MethodLiteral::IDX_COLOR);
        {
            test::ScopedEnv fail("KELP_VEX_FAIL", QString::fromLatin1(c.fail));
            ASSERT_TRUE(JobControler::getInstance().startSpool(
                PRINTER, path, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), true));
            ASSERT_TRUE(waitAllEnded());
        }
        const QStringList now = jobKeys(MethodLiteral::IDX_COLOR);
        ASSERT_EQ(now.size(), before.size() + 1);
        const QString key = now.last();
        EXPECT_EQ(i_oStatus.statuses(key).last(), c.status);
        EXPECT_EQ(jobstore::AbDirControler::forMethod(0)->getJobStatus(key) & 0xFF, c.status);
    }
}

TEST_F(SpoolJobTest, ACancelThatComesAfterTheEndChangesNothing)
{
    setDeleteOnSpoolError(false);
    // The first job holds the printer's pre-RIP channel; the second waits behind it.
    JobControler::getInstance().setClock([] { return std::int64_t(1'800'000'000'000); });
    const QString loop = input(QStringLiteral("rip/loop.ps"), QStringLiteral("Loop.ps"));
    const QString square = inputText(QStringLiteral("Square.ps"), ONE_PAGE_PS);
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, loop, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(i_oLog.waitFor([&] {
        const QStringList keys = jobKeys(MethodLiteral::IDX_COLOR);
        return keys.size() == 1 && preRipStarted(keys.first());
    }));
    const QString first = jobKeys(MethodLiteral::IDX_COLOR).first();
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, square, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    const QStringList keys = jobKeys(MethodLiteral::IDX_COLOR);
    ASSERT_EQ(keys.size(), 2);
    const QString second = keys.last();
    // The clock stands still, so the second key is the one after the first.
    const JobKey running = *i_oStatus.executionKey(first);
    const JobKey waiting = running + 1;
    const std::shared_ptr<AbJobStructure> runningJob =
        JobControler::getInstance().getExecutingStructure(running);
    const std::shared_ptr<AbJobStructure> waitingJob =
        JobControler::getInstance().getExecutingStructure(waiting);
    ASSERT_NE(runningJob, nullptr);
    ASSERT_NE(waitingJob, nullptr);
    // One ends at once (none of its steps ran), the other when its engine sees the cancel.
    JobControler::getInstance().cancelJob(waiting);
    JobControler::getInstance().cancelJob(running);
    ASSERT_TRUE(waitAllEnded());
    const auto detected = [&] {
        return i_oMediator.lines()
            .filter(QLatin1String(AbSpoolJobStructure::MSG_CANCEL_DETECT))
            .size();
    };
    const qsizetype detectedAtEnd = detected();
    const QList<int> firstEnded = i_oStatus.statuses(first);
    const QList<int> secondEnded = i_oStatus.statuses(second);
    ASSERT_EQ(firstEnded.last(), JobStatLiteral::IDX_CANCEL);
    ASSERT_EQ(secondEnded.last(), JobStatLiteral::IDX_CANCEL);

    // The operator's second stop, the shut-down's, and a cancel from one that still held the
    // ended jobs.
    for (const JobKey key : {running, waiting})
        JobControler::getInstance().cancelJob(key);
    JobControler::getInstance().cancelAllJobs();
    EXPECT_FALSE(runningJob->cancelMethods());
    EXPECT_FALSE(waitingJob->cancelMethods());
    EXPECT_EQ(detected(), detectedAtEnd);
    EXPECT_EQ(i_oStatus.statuses(first), firstEnded);
    EXPECT_EQ(i_oStatus.statuses(second), secondEnded);
    for (const QString &key : {first, second})
        EXPECT_EQ(jobstore::AbDirControler::forMethod(0)->getJobStatus(key) & 0xFF,
                  JobStatLiteral::IDX_CANCEL);
}

} // namespace
} // namespace kelp::engine::enginetest
