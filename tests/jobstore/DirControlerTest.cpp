// The directory controllers on a temporary job root: listing, handles, job status, folder
// completeness, printed state, RIP data and the job limit.
#include "JobStoreTestSupport.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobRunNote.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// Each test starts from fresh controllers; the instances of a test are retired afterwards.
void disposeControlers()
{
    // The next getInstance() then gives a new controller that has listed nothing, so a test sees
    // only what it put on disk itself. All four are disposed because a test may use more than one
    // method.
    ClDirControler::disposeInstance();
    ApDirControler::disposeInstance();
    RpDirControler::disposeInstance();
    VqDirControler::disposeInstance();
}

// The helpers write folders through JobDir and LayoutDir objects of their own, apart from the
// controllers, so a controller learns of them only from disk. The usual order is therefore: make
// the folders, call listupDirs(), then ask. What a helper's JobDir changes without saving stays
// unknown to the controller.
class DirControlerTest : public jobstoretest::JobStoreFixture {
protected:
    DirControlerTest() { disposeControlers(); }
    // Runs before the base fixture is destroyed, so the controllers go while the fixture's job
    // root still stands.
    ~DirControlerTest() override { disposeControlers(); }

    static QString key(int n)
    {
        // The padded counter makes text order equal to number order: key(2) ends in _002 and sorts
        // before key(10), which ends in _010.
        return QStringLiteral("20240131_142501_%1").arg(n, 3, 10, QLatin1Char('0'));
    }

    // A job folder with its property file naming a layout of the same key.
    std::unique_ptr<JobDir> makeJob(int method, const QString &jobKey)
    {
        auto job = std::make_unique<JobDir>(method, makeJobFolder(method, jobKey));
        // Only the name is recorded; the layout folder itself is left to the caller.
        job->setLayoutDir(jobKey);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(job->savePropDir());
        return job;
    }

    // A RIP document with the given print and RIP-and-print times and raster base names.
    static void saveRipInfo(JobDir &job, qint64 printMs, qint64 ripAndPrintMs,
                            std::optional<QList<int>> pages = std::nullopt)
    {
        // Two zero times describe a job that was ripped but not printed. The recorded file size
        // has to be above zero, since a size of 0 makes the RIP files count as not there.
        jobmodel::XmlRip *rip = job.createRipInfo();
        rip->setTimeCmdPrn(printMs);
        rip->setTimeRIPnPrn(ripAndPrintMs);
        rip->setBinaryFileBaseName(QStringLiteral("Rip"));
        rip->setBinaryFileSize(1024);
        rip->setPages(pages);
        // A failure here leaves only this helper; the test itself runs on.
        ASSERT_TRUE(job.saveRipInfo());
    }

    // A spool document of the running engine core with pages and preview names.
    static jobmodel::XmlSpool *saveSpoolInfo(JobDir &job, int pages)
    {
        // The document is returned so that callers can ask it for the preview file names that
        // follow from the base names set here.
        jobmodel::XmlSpool *spool = job.createSpoolInfo();
        spool->setSpooled(foundation::AppStat::getInstance().getCore());
        spool->setPages(pages);
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setThumbnailFileBaseName(QStringLiteral("Thumbnail"));
        EXPECT_TRUE(job.saveSpoolInfo());
        return spool;
    }

    // Everything an editable job needs to count as complete, previews included.
    std::unique_ptr<JobDir> makeCompleteJob(int method, const QString &jobKey, int pages)
    {
        std::unique_ptr<JobDir> job = makeJob(method, jobKey);
        jobmodel::XmlSpool *spool = saveSpoolInfo(*job, pages);
        job->createEditParam();
        EXPECT_TRUE(job->saveEditParam());
        for (int page = 1; page <= pages; ++page) {
            writeFile(job->getThisDir() + QLatin1Char('/') + spool->queryThumbnailFileName(page));
            // RIP-separated jobs have a thumbnail for each page but no page JPEG; the files of the
            // four plates below take its place.
            if (method != MethodLiteral::IDX_RIP_SEP)
                writeFile(job->getThisDir() + QLatin1Char('/') + spool->queryJpegFileName(page));
        }
        if (method == MethodLiteral::IDX_RIP_SEP) {
            for (int plate = 1; plate <= 4; ++plate) {
                writeFile(job->getThisDir() + QLatin1Char('/')
                          + spool->querySeparationJpegFileName(plate));
                writeFile(job->getThisDir() + QLatin1Char('/')
                          + spool->querySeparationThumbnailFileName(plate));
            }
        }
        // The layout folder carries the job's key, the same name that makeJob() put into the job's
        // properties, and its layout document lists the job, so the two sides point at each other.
        LayoutDir layout(method, makeLayoutFolder(method, jobKey));
        layout.createPrintParam();
        EXPECT_TRUE(layout.savePrintParam());
        jobmodel::XmlLayout *layoutParam = layout.createLayoutParam();
        layoutParam->addJob(jobKey);
        EXPECT_TRUE(layout.saveLayoutParam());
        // The area document's content plays no part in these tests.
        writeFile(layout.getThisDir() + QLatin1Char('/') + LayoutDir::getAreaFileName(),
                  QByteArray("<java/>"));
        return job;
    }

    static void writeBin(const JobDir &job, const QString &name)
    {
        writeFile(job.getThisDir() + QLatin1Char('/') + name);
    }
};

TEST_F(DirControlerTest, ListingRegistersOnlyDatedFolders)
{
    const int cl = MethodLiteral::IDX_COLOR;
    // Made in the order 2, 1 but listed as 1, 2: the list follows the dated names, not the order
    // in which the folders were made.
    makeJobFolder(cl, key(2));
    makeJobFolder(cl, key(1));
    makeJobFolder(cl, QStringLiteral("Temporary"));
    writeFile(orgDir(cl) + QLatin1Char('/') + key(3)); // a plain file of key length
    makeLayoutFolder(cl, key(1));
    makeLayoutFolder(cl, QStringLiteral("x"));

    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_EQ(controler.getJobKeySet(), QStringList({key(1), key(2)})) << "creation order";
    EXPECT_EQ(controler.getLayoutKeySet(), QStringList({key(1)}));
    // A folder without any document is still a job, and it starts as ready.
    EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_STANDBY);

    // A method whose folders were never made holds no jobs, and that is no failure.
    EXPECT_TRUE(VqDirControler::getInstance().listupDirs());
    EXPECT_EQ(VqDirControler::getInstance().getJobCount(), 0);
    EXPECT_TRUE(ApDirControler::getInstance().listupDirs());
    EXPECT_EQ(ApDirControler::getInstance().getLayoutCount(), 0);
}

// A job or layout folder that is a link is no job: it is not listed, and neither removing RIP
// data (RIP document, RIP output, tiles) nor the move into "Err" reaches the files at the link's
// target.
// A listing again holds what the disk holds: job and layout folders removed behind the
// program's back leave the keys, the others stay.
TEST_F(DirControlerTest, AListingAgainForgetsFoldersRemovedBehindItsBack)
{
    const int cl = MethodLiteral::IDX_COLOR;
    for (int n = 1; n <= 3; ++n) {
        makeJob(cl, key(n));
        makeLayoutFolder(cl, key(n));
    }
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    ASSERT_EQ(controler.getJobCount(), 3);
    ASSERT_EQ(controler.getLayoutKeySet().size(), 3);
    // One job folder and one layout folder of different keys go, so the two lists must be brought
    // up to date apart from each other: job 3 stays without its layout, layout 2 stays without its
    // job, and job 4 arrives without a layout.
    ASSERT_TRUE(QDir(i_pEnv->getOrgDir_(cl) + key(2)).removeRecursively());
    ASSERT_TRUE(QDir(i_pEnv->getLayoutDir_(cl) + key(3)).removeRecursively());
    makeJob(cl, key(4));

    ASSERT_TRUE(controler.listupDirs());
    // Sorted before comparing, because the order after a second listing is not what is tested
    // here.
    QStringList jobs = controler.getJobKeySet();
    jobs.sort();
    EXPECT_EQ(jobs, (QStringList{key(1), key(3), key(4)}));
    EXPECT_EQ(controler.getJobCount(), 3);
    QStringList layouts = controler.getLayoutKeySet();
    layouts.sort();
    EXPECT_EQ(layouts, (QStringList{key(1), key(2)}));
}

TEST_F(DirControlerTest, LinkedFoldersAreNoJobsAndNothingReachesThroughThem)
{
    const int cl = MethodLiteral::IDX_COLOR;
    makeJob(cl, key(1));
    makeLayoutFolder(cl, key(1));
    // A real folder with a RIP document and RIP output, kept outside the job tree, so that a
    // deletion through the link would have something to destroy.
    const QString outside = i_oDir.path() + QStringLiteral("/Outside/") + key(2);
    QDir().mkpath(outside + QStringLiteral("/wrk"));
    JobDir outsideJob(cl, outside);
    saveRipInfo(outsideJob, 0, 0);
    for (const char *name : {"Rip_001.bin", "Rip_001.cmyk", "Tile_01_01.cmyk"})
        writeFile(outside + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(QFile::link(outside, orgDir(cl) + QLatin1Char('/') + key(2)));
    ASSERT_TRUE(QFile::link(outside, layoutDir(cl) + QLatin1Char('/') + key(2)));
    // Taken once all files are in place and compared again at the end. The check on the RIP
    // document below keeps that comparison from passing on a folder that never held one.
    const QStringList before = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_TRUE(before.contains(QString::fromLatin1(jobmodel::XmlRip::MY_FILE_NAME)));

    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_EQ(controler.getJobKeySet(), QStringList{key(1)});
    EXPECT_EQ(controler.getLayoutKeySet(), QStringList{key(1)});

    // Built directly on the link's path, since the controller does not list it: JobDir has to
    // refuse by itself as well.
    JobDir linked(cl, orgDir(cl) + QLatin1Char('/') + key(2));
    EXPECT_FALSE(linked.removeRipInfo());
    EXPECT_FALSE(controler.removeSpoolErrorJob(key(2)));
    EXPECT_FALSE(controler.removeRipData(key(2)));
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(QFileInfo::exists(errDir(cl) + QLatin1Char('/') + key(2)));
}

TEST_F(DirControlerTest, ListedJobStartsPrintedWhenItsRipDocumentRecordsAPrint)
{
    const int ap = MethodLiteral::IDX_APP_SEP;
    struct Row { const char *name; qint64 print; qint64 ripAndPrint; bool withRip; int expected; };
    // Either time above zero is enough: 5 with 0 and 0 with 7 both count as printed, while a
    // document with two zeros reads like no document.
    const Row rows[] = {
        {"NoRipDocument", 0, 0, false, JobStatLiteral::IDX_JOB_STANDBY},
        {"NotPrinted", 0, 0, true, JobStatLiteral::IDX_JOB_STANDBY},
        {"PrintTime", 5, 0, true, JobStatLiteral::IDX_JOB_PRINTED},
        {"OnlyRipAndPrintTime", 0, 7, true, JobStatLiteral::IDX_JOB_PRINTED},
    };
    int n = 0;
    for (const Row &row : rows) {
        std::unique_ptr<JobDir> job = makeJob(ap, key(++n));
        if (row.withRip)
            saveRipInfo(*job, row.print, row.ripAndPrint);
    }
    ApDirControler &controler = ApDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(controler.getJobStatus(key(++n)), row.expected);
    }
}

// What the job list read when the program stopped is what a listing reads again: a job whose
// last status was failed or cancelled starts in it, any later status gives the job its printed
// or ready state from its documents, a spool that failed keeps nothing, and a note the program
// did not write is no status.
TEST_F(DirControlerTest, AListedJobStartsFailedOrCancelledWhenItLastEndedSo)
{
    const int ap = MethodLiteral::IDX_APP_SEP;
    struct Row {
        const char *name;
        bool printed;
        std::vector<int> states;  // set in turn before the restart
        QByteArray note;          // written over the note before the restart, when not empty
        int expected;
    };
    // Outside the spool the last status decides. Failed or cancelled comes back even on a job with
    // a print time. When another status followed, only the RIP document counts, so
    // FailedThenPrinted reads printed and FailedThenRunAgain reads ready, although it was waiting
    // for the RIP when the program stopped.
    const Row rows[] = {
        {"Failed", false, {JobStatLiteral::IDX_EXEC_PRINT, JobStatLiteral::IDX_FAILED}, {},
         JobStatLiteral::IDX_FAILED},
        {"CancelledAfterAPrint", true, {JobStatLiteral::IDX_CANCEL}, {},
         JobStatLiteral::IDX_CANCEL},
        {"FailedThenRunAgain", false, {JobStatLiteral::IDX_FAILED, JobStatLiteral::IDX_JOB_WAIT_RIP},
         {}, JobStatLiteral::IDX_JOB_STANDBY},
        {"FailedThenPrinted", true,
         {JobStatLiteral::IDX_FAILED, JobStatLiteral::IDX_EXEC_PRINT,
          JobStatLiteral::IDX_JOB_STANDBY},
         {}, JobStatLiteral::IDX_JOB_PRINTED},
        {"CancelledThenEdited", false,
         {JobStatLiteral::IDX_CANCEL, JobStatLiteral::IDX_JOB_EDIT, JobStatLiteral::IDX_JOB_STANDBY},
         {}, JobStatLiteral::IDX_JOB_STANDBY},
        {"FailedTwice", false, {JobStatLiteral::IDX_FAILED, JobStatLiteral::IDX_FAILED}, {},
         JobStatLiteral::IDX_FAILED},
        // A spool that fails leaves no note: its folder goes to the error folder.
        {"CancelledInItsSpool", false,
         {JobStatLiteral::IDX_SPOOL_WAIT, JobStatLiteral::IDX_SPOOL_EXEC,
          JobStatLiteral::IDX_CANCELING, JobStatLiteral::IDX_CANCEL},
         {}, JobStatLiteral::IDX_JOB_STANDBY},
        {"FailedAfterItsSpool", false,
         {JobStatLiteral::IDX_SPOOL_EXEC, JobStatLiteral::IDX_JOB_STANDBY,
          JobStatLiteral::IDX_EXEC_PRINT, JobStatLiteral::IDX_FAILED},
         {}, JobStatLiteral::IDX_FAILED},
        {"DamagedNote", false, {JobStatLiteral::IDX_FAILED}, "{\"status\":", 
         JobStatLiteral::IDX_JOB_STANDBY},
        {"NoteOfAnotherState", true, {JobStatLiteral::IDX_FAILED}, "{\"status\":\"printing\"}",
         JobStatLiteral::IDX_JOB_PRINTED},
    };
    int n = 0;
    for (const Row &row : rows) {
        std::unique_ptr<JobDir> job = makeJob(ap, key(++n));
        if (row.printed)
            saveRipInfo(*job, 1234, 0);
    }
    {
        // The block ends the use of this reference before the controllers are disposed; the second
        // half of the test takes a new one.
        ApDirControler &controler = ApDirControler::getInstance();
        ASSERT_TRUE(controler.listupDirs());
        n = 0;
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            const QString jobKey = key(++n);
            // Each status is set through the controller, because such a change is what leaves or
            // withdraws the note in the job folder.
            for (const int state : row.states)
                ASSERT_TRUE(controler.setJobStatus(jobKey, state));
            // Written after the last status so that no later change replaces it. Neither content
            // is accepted: one breaks off in the middle and the other names a state that is not an
            // ending, so the job falls back on its RIP document.
            if (!row.note.isEmpty())
                writeFile(controler.getOrgDir_() + jobKey + QStringLiteral("/wrk/")
                              + QLatin1String(JobRunNote::NOTE),
                          row.note);
        }
    }
    // The program starts again.
    disposeControlers();
    // This controller knows none of the statuses set above; whatever it reports comes from the
    // files.
    ApDirControler &controler = ApDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(controler.getJobStatus(key(++n)), row.expected);
    }
}

// A damaged RIP document makes its reader tell the operator, which is answered on the GUI
// thread: a listing started there must not wait on readers that wait on it.
TEST_F(DirControlerTest, ListingOnTheGuiThreadWithDamagedRipDocumentsEnds)
{
    const int ap = MethodLiteral::IDX_APP_SEP;
    for (int n = 1; n <= 24; ++n) {
        std::unique_ptr<JobDir> job = makeJob(ap, key(n));
        writeFile(job->getThisDir() + QLatin1Char('/')
                      + QString::fromLatin1(jobmodel::XmlRip::MY_FILE_NAME),
                  QByteArray("<damaged"));
    }
    ApDirControler &controler = ApDirControler::getInstance();
    // If the listing waited on its readers in that way, the test would hang here and never reach a
    // failing check.
    ASSERT_TRUE(controler.listupDirs());
    // A RIP document that cannot be read counts as no print, so all the jobs are still listed and
    // ready.
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(controler.getJobStatus(key(n)), JobStatLiteral::IDX_JOB_STANDBY) << n;
}

TEST_F(DirControlerTest, HandlesAreMadeOnFirstRequestAndDocumentsLoadLazily)
{
    const int cl = MethodLiteral::IDX_COLOR;
    // A second JobDir on the same folder plays the outside writer: its saves change the disk
    // without passing through the controller.
    std::unique_ptr<JobDir> made = makeJob(cl, key(1));
    jobmodel::XmlSpool *spool = made->createSpoolInfo();
    spool->setTitle(QStringLiteral("before"));
    ASSERT_TRUE(made->saveSpoolInfo());

    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    // Written after the listing: a document read at listing would still say "before".
    spool->setTitle(QStringLiteral("after"));
    ASSERT_TRUE(made->saveSpoolInfo());

    std::shared_ptr<JobDir> handle = controler.getJobDir(key(1));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->getSubDir(), key(1));
    EXPECT_EQ(controler.getJobDir(key(1)), handle) << "one handle per key";
    ASSERT_TRUE(handle->getSpoolInfo());
    EXPECT_EQ(handle->getSpoolInfo()->getTitle(), QStringLiteral("after"));

    spool->setTitle(QStringLiteral("again"));
    ASSERT_TRUE(made->saveSpoolInfo());
    controler.disposeJobDir(key(1));
    EXPECT_EQ(controler.getJobKeySet(), QStringList({key(1)})) << "the key stays";
    // Still held here: the controller answers that handle with the documents it holds.
    EXPECT_EQ(controler.getJobDir(key(1)), handle);
    // The file says "again" by now, but the handle keeps what it read at its first request, so
    // disposing of a handle that is still held does not refresh it.
    ASSERT_TRUE(handle->getSpoolInfo());
    EXPECT_EQ(handle->getSpoolInfo()->getTitle(), QStringLiteral("after"));
    // Disposed while nobody else holds it, the next handle reads the folder again.
    handle.reset();
    controler.disposeJobDir(key(1));
    const std::shared_ptr<JobDir> reread = controler.getJobDir(key(1));
    ASSERT_TRUE(reread && reread->getSpoolInfo());
    EXPECT_EQ(reread->getSpoolInfo()->getTitle(), QStringLiteral("again"));

    // A key nobody registered gets a handle but does not join the job list.
    EXPECT_TRUE(controler.getJobDir(key(9)));
    EXPECT_EQ(controler.getJobCount(), 1);

    // Layout handles follow the same rule; a name leading out of the Layout folder has none.
    const std::shared_ptr<LayoutDir> layout = controler.getLayoutDir(key(1));
    ASSERT_TRUE(layout);
    EXPECT_EQ(controler.getLayoutDir(key(1)), layout);
    // Here the caller gets null, so a layout handle has to be checked before use when its name
    // comes from a document.
    EXPECT_FALSE(controler.getLayoutDir(QStringLiteral("../Cl")));
    EXPECT_FALSE(controler.getLayoutDir(QString()));
}

TEST_F(DirControlerTest, AFolderHasOneHandleWhileAnyoneHoldsIt)
{
    // A job being processed holds its folder's handle while another party (an editor closing,
    // a composite command, a backup) disposes of it; the listing then asks for the handle.
    const int cl = MethodLiteral::IDX_COLOR;
    makeJob(cl, key(1));
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());

    const struct {
        const char *name;
        void (*release)(ClDirControler &controler, const QString &key);
    } cases[] = {
        {"disposed", [](ClDirControler &c, const QString &k) { c.disposeJobDir(k); }},
        {"disposed twice",
         [](ClDirControler &c, const QString &k) {
             c.disposeJobDir(k);
             c.disposeJobDir(k);
         }},
        {"every handle forgotten", [](ClDirControler &c, const QString &) { c.disposeDirs(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<JobDir> held = controler.getJobDir(key(1));
        ASSERT_TRUE(held);
        // The controller gives up its own hold here, yet it must still find the object that the
        // test keeps alive. A second object for the same folder would mean two sets of documents
        // that could overwrite each other on saving.
        c.release(controler, key(1));
        EXPECT_EQ(controler.getJobDir(key(1)), held)
            << "the handle still held, not a second one for the folder";
        EXPECT_EQ(held->getLayoutDir(), key(1)) << "its holder's documents stay in place";
        // The controller keeps it again: a later dispose reaches it.
        controler.disposeJobDir(key(1));
        EXPECT_EQ(controler.getJobDir(key(1)), held);

        // Once its last holder lets go, the controller keeps nothing alive and makes a new one.
        controler.disposeJobDir(key(1));
        // The controller is told to let go first, because the getJobDir() before made it keep the
        // handle again. The weak pointer then watches the object without holding it, so an expired
        // one proves that the controller had no share left.
        const std::weak_ptr<JobDir> gone = held;
        held.reset();
        EXPECT_TRUE(gone.expired());
        // The new handle is dropped at once and then disposed of, so the next way of release
        // starts without one.
        EXPECT_TRUE(controler.getJobDir(key(1)));
        controler.disposeJobDir(key(1));
    }

    // Layout handles follow the same rule.
    const std::shared_ptr<LayoutDir> layout = controler.getLayoutDir(key(1));
    ASSERT_TRUE(layout);
    controler.disposeLayoutDir(key(1));
    EXPECT_EQ(controler.getLayoutDir(key(1)), layout);
}

TEST_F(DirControlerTest, StatusRules)
{
    const int ap = MethodLiteral::IDX_APP_SEP;
    makeJob(ap, key(1));
    std::unique_ptr<JobDir> printed = makeJob(ap, key(2));
    saveRipInfo(*printed, 1234, 0);
    ApDirControler &controler = ApDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());

    {
        SCOPED_TRACE("ready on a printed job reads printed");
        EXPECT_TRUE(controler.setJobStatus(key(2), JobStatLiteral::IDX_EXEC_LAYOUT));
        EXPECT_TRUE(controler.setJobStatus(key(2), JobStatLiteral::IDX_JOB_STANDBY));
        EXPECT_EQ(controler.getJobStatus(key(2)), JobStatLiteral::IDX_JOB_PRINTED);
    }
    {
        SCOPED_TRACE("power-off on a printing job");
        ASSERT_TRUE(controler.setJobStatus(key(1), JobStatLiteral::IDX_EXEC_LAYOUT));
        EXPECT_TRUE(controler.setJobPowerOff(key(1)));
        // The power-off mark is part of the status value: IDX_EXEC_LAYOUT with the mark reads
        // 0x1b21, and ready with it reads 0x1b14 further down. Code that compares a status with a
        // plain state has to expect this.
        EXPECT_EQ(controler.getJobStatus(key(1)), 0x1b21);
        EXPECT_TRUE(controler.isJobPowerOffSpecifing(key(1)));
        EXPECT_FALSE(controler.isJobStandby(key(1)));
    }
    {
        SCOPED_TRACE("ready keeps a pending power-off mark");
        EXPECT_TRUE(controler.setJobStatus(key(1), JobStatLiteral::IDX_JOB_STANDBY));
        EXPECT_EQ(controler.getJobStatus(key(1)), 0x1b14);
        // Ready with the mark still counts as standby, while the marked IDX_EXEC_LAYOUT above does
        // not.
        EXPECT_TRUE(controler.isJobStandby(key(1)));
        ASSERT_TRUE(controler.setJobStatus(key(1), JobStatLiteral::IDX_EXEC_LAYOUT));
        // Takes off the mark and leaves the state. The rows below use the same job and compare
        // plain states, so the mark has to be gone before them.
        EXPECT_TRUE(controler.resetJobPowerOff(key(1)));
        EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_EXEC_LAYOUT);
        EXPECT_FALSE(controler.isJobPowerOffSpecifing(key(1)));
    }

    // Standby is wider than the ready state: failed and cancelled count too, while cancelling,
    // waiting and removing do not. No row is true in two columns.
    struct Row { int state; bool standby; bool spooling; bool editing; };
    const Row rows[] = {
        {JobStatLiteral::IDX_FAILED, true, false, false},
        {JobStatLiteral::IDX_CANCELING, false, false, false},
        {JobStatLiteral::IDX_CANCEL, true, false, false},
        {JobStatLiteral::IDX_SPOOL_WAIT, false, true, false},
        {JobStatLiteral::IDX_SPOOL_JPEG, false, true, false},
        {JobStatLiteral::IDX_JOB_EDIT, false, false, true},
        {JobStatLiteral::IDX_JOB_WAIT_RIP, false, false, false},
        {JobStatLiteral::IDX_EXEC_REMOVE, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        ASSERT_TRUE(controler.setJobStatus(key(1), row.state));
        EXPECT_EQ(controler.getJobStatus(key(1)), row.state);
        EXPECT_EQ(controler.isJobStandby(key(1)), row.standby);
        EXPECT_EQ(controler.isJobSpooling(key(1)), row.spooling);
        EXPECT_EQ(controler.isJobEditing(key(1)), row.editing);
    }

    {
        SCOPED_TRACE("a key that is not registered has no status and gets none");
        EXPECT_FALSE(controler.setJobStatus(key(7), JobStatLiteral::IDX_JOB_STANDBY));
        EXPECT_FALSE(controler.setJobPowerOff(key(7)));
        EXPECT_FALSE(controler.resetJobPowerOff(key(7)));
        EXPECT_EQ(controler.getJobStatus(key(7)), 0);
        EXPECT_FALSE(controler.isJobStandby(key(7)));
        // The refused calls must not add the key on the side: the two jobs made above stay the
        // only ones.
        EXPECT_EQ(controler.getJobCount(), 2);
    }
}

TEST_F(DirControlerTest, CompletenessOfEditableJobs)
{
    const int rp = MethodLiteral::IDX_RIP_SEP;
    std::unique_ptr<JobDir> job = makeCompleteJob(rp, key(1), 2);
    RpDirControler &controler = RpDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_TRUE(controler.isCompleteDir(key(1)));

    const jobmodel::XmlSpool *spool = job->getSpoolInfo();
    // One missing plate file is enough to make the whole job incomplete, and the controller
    // notices it without a new listing.
    QFile::remove(job->getThisDir() + QLatin1Char('/')
                  + spool->querySeparationThumbnailFileName(3));
    EXPECT_FALSE(controler.isCompleteDir(key(1))) << "separation thumbnail of plate 3 missing";

    // The colour method wants the page previews and the layout's documents.
    const int cl = MethodLiteral::IDX_COLOR;
    // The removed file is a path from the job folder, and %1 in it stands for the job's key. The
    // layout entry climbs three levels to the root and goes down into the Layout tree.
    struct Row { const char *name; QString removed; bool layoutElsewhere; };
    // A job made only to learn the name of the JPEG preview before the table is built; key(9)
    // stays clear of the keys from 11 up that the rows use.
    std::unique_ptr<JobDir> probe = makeCompleteJob(cl, key(9), 1);
    const Row rows[] = {
        {"Complete", QString(), false},
        {"NoJpegPreview", probe->getSpoolInfo()->queryJpegFileName(1), false},
        {"NoEditDocument", QStringLiteral("EditParam.xml"), false},
        {"NoFolderProperties", QStringLiteral("JobDir.properties"), false},
        {"NoLayoutArea", QStringLiteral("../../../Layout/Cl/%1/AreaParam.xml"), false},
        {"LayoutNameLeadsOutside", QString(), true},
    };
    int n = 10;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString jobKey = key(++n);
        std::unique_ptr<JobDir> colour = makeCompleteJob(cl, jobKey, 1);
        if (!row.removed.isEmpty()) {
            // QString::arg() warns when the text has no place marker, so it is applied only to the
            // entry with %1.
            const QString name =
                row.removed.contains(QLatin1String("%1")) ? row.removed.arg(jobKey) : row.removed;
            // The backup copy too: a missing document is restored from it.
            const QString path = colour->getThisDir() + QLatin1Char('/') + name;
            // Asserted so that a wrong name is reported as such and not as a completeness failure.
            ASSERT_TRUE(QFile::remove(path)) << name.toStdString();
            // The result is ignored because there need not be a backup, for instance of a JPEG.
            QFile::remove(path + QStringLiteral(".bak"));
        }
        if (row.layoutElsewhere) {
            // From Layout/Cl this leads to the job's own folder in Org, which does exist; being
            // there is not enough for a layout folder outside the Layout tree.
            colour->setLayoutDir(QStringLiteral("../../Org/Cl/") + jobKey);
            ASSERT_TRUE(colour->savePropDir());
        }
        ClDirControler &cls = ClDirControler::getInstance();
        ASSERT_TRUE(cls.listupDirs());
        EXPECT_EQ(cls.isCompleteDir(jobKey), row.removed.isEmpty() && !row.layoutElsewhere);
    }
}

TEST_F(DirControlerTest, PreviewNamesMustStayInsideTheJobFolder)
{
    const int cl = MethodLiteral::IDX_COLOR;
    std::unique_ptr<JobDir> job = makeCompleteJob(cl, key(1), 1);
    // Previews named by the document point at files of a neighbouring folder, which exist.
    jobmodel::XmlSpool *spool = job->getSpoolInfo();
    spool->setPreviewFileBaseName(QStringLiteral("../") + key(2) + QStringLiteral("/Preview"));
    ASSERT_TRUE(job->saveSpoolInfo());
    // The neighbour's file really exists, so the refusal comes from where the name leads and not
    // from a missing preview. fileName() drops the leading folder part, which the path spells out
    // itself.
    writeFile(orgDir(cl) + QLatin1Char('/') + key(2) + QLatin1Char('/')
              + QFileInfo(spool->queryJpegFileName(1)).fileName());
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_FALSE(controler.isCompleteDir(key(1)));
}

TEST_F(DirControlerTest, CompletenessOfPrinterCommandJobs)
{
    const int vq = MethodLiteral::IDX_VQX;
    std::unique_ptr<JobDir> job = makeJob(vq, key(1));
    VqDirControler &controler = VqDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_FALSE(controler.isCompleteDir(key(1))) << "no VqxInfo.xml";
    EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_STANDBY);

    job->createVqxInfo()->setTimePrn(99);
    ASSERT_TRUE(job->saveVqxInfo());
    EXPECT_TRUE(controler.isCompleteDir(key(1)));
    // Setting the ready state looks at the documents again, and the print time 99 turns it into
    // printed.
    EXPECT_TRUE(controler.setJobStatus(key(1), JobStatLiteral::IDX_JOB_STANDBY));
    EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_PRINTED);
}

TEST_F(DirControlerTest, RipDataOfPages)
{
    const int ap = MethodLiteral::IDX_APP_SEP;
    std::unique_ptr<JobDir> job = makeJob(ap, key(1));
    saveSpoolInfo(*job, 3);
    // The list names the pages that were ripped, two of three. isExistActualRipData() measures
    // against this list, the check by key alone against the three pages of the spool document.
    saveRipInfo(*job, 0, 0, QList<int>{1, 2});
    ApDirControler &controler = ApDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());

    // The RIP document alone is not RIP data; the files have to be there.
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_NONE);
    writeBin(*job, QStringLiteral("Rip_001.bin"));
    writeBin(*job, QStringLiteral("rip_002_a.BIN")); // prefix and extension ignore case
    writeBin(*job, QStringLiteral("Rip_003.cmyk"));  // CMYK data alone is no RIP data
    EXPECT_TRUE(controler.isExistRipData(1, key(1)));
    EXPECT_FALSE(controler.isExistRipData(3, key(1)));
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_PARTIAL);
    EXPECT_TRUE(controler.isExistActualRipData(key(1))) << "pages 1 and 2 were ripped";
    writeBin(*job, QStringLiteral("Rip_003.bin"));
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_EXIST);

    // A zero recorded size means the files are not the RIP data of this document.
    // Changed through the controller's handle, as the engine does.
    const std::shared_ptr<JobDir> handle = controler.getJobDir(key(1));
    // The .bin files of all three pages are still in place, so this shows that the recorded size
    // overrules them.
    handle->getRipInfo()->setBinaryFileSize(0);
    ASSERT_TRUE(handle->saveRipInfo());
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_NONE);
    EXPECT_FALSE(controler.isExistActualRipData(key(1)));
}

TEST_F(DirControlerTest, RipDataOfTiles)
{
    const int cl = MethodLiteral::IDX_COLOR;
    std::unique_ptr<JobDir> job = makeJob(cl, key(1));
    jobmodel::XmlEdit *edit = job->createEditParam();
    edit->setTiling(true);
    // 2 x 3 gives six tiles, numbered from 1 in both directions.
    edit->setTileScanDivision(2);
    edit->setTileFeedDivision(3);
    ASSERT_TRUE(job->saveEditParam());
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());

    int ripped = 0;
    // Gives a tile its own RIP document with a size above zero and its .bin file, such as
    // Tile_02_03.bin for scan 2 and feed 3. A failed ASSERT inside leaves only the lambda.
    const auto ripTile = [&](int scan, int feed) {
        jobmodel::XmlRip *tile = job->getTileInfo(scan, feed);
        tile->setBinaryFileSize(64);
        ASSERT_TRUE(job->saveTileInfo(scan, feed));
        writeBin(*job, QStringLiteral("Tile_%1_%2.bin").arg(scan, 2, 10, QLatin1Char('0'))
                           .arg(feed, 2, 10, QLatin1Char('0')));
        ++ripped;
    };
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_NONE);
    ripTile(1, 1);
    ripTile(1, 2);
    ripTile(2, 1);
    ripTile(2, 3);
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_PARTIAL) << ripped;
    EXPECT_TRUE(controler.isExistRipData(2, 3, key(1)));
    EXPECT_FALSE(controler.isExistRipData(2, 2, key(1)));
    ripTile(1, 3);
    ripTile(2, 2);
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_EXIST) << ripped;
}

TEST_F(DirControlerTest, TiledJobIsPrintedWhenOneOfItsPrintTilesWas)
{
    const int cl = MethodLiteral::IDX_COLOR;
    std::unique_ptr<JobDir> job = makeJob(cl, key(1));
    jobmodel::XmlEdit *edit = job->createEditParam();
    edit->setTiling(true);
    // Two tiles are to be printed; a print time on one of them, (2, 1) below, is enough.
    edit->setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(2, 1)});
    ASSERT_TRUE(job->saveEditParam());
    // A RIP document with a print time does not count for a tiled job.
    saveRipInfo(*job, 500, 0);
    job->getTileInfo(1, 1)->setTimeCmdPrn(0);
    ASSERT_TRUE(job->saveTileInfo(1, 1));

    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_STANDBY);

    const std::shared_ptr<JobDir> handle = controler.getJobDir(key(1));
    // Changed through the controller's own handle, because a handle keeps the documents it has
    // read and need not notice a save made by another object.
    handle->getTileInfo(2, 1)->setTimeRIPnPrn(42);
    ASSERT_TRUE(handle->saveTileInfo(2, 1));
    // Setting ready again makes the controller look for a print time once more.
    EXPECT_TRUE(controler.setJobStatus(key(1), JobStatLiteral::IDX_JOB_STANDBY));
    EXPECT_EQ(controler.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_PRINTED);
}

TEST_F(DirControlerTest, RipSeparatedJobAnswersByItsFirstPage)
{
    const int rp = MethodLiteral::IDX_RIP_SEP;
    std::unique_ptr<JobDir> job = makeCompleteJob(rp, key(1), 2);
    saveRipInfo(*job, 0, 0, QList<int>{1, 2});
    RpDirControler &controler = RpDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_NONE);
    EXPECT_FALSE(controler.isExistActualRipData(key(1)));
    // The file for page 1 of two already gives the full answer, where the IDX_APP_SEP job in
    // RipDataOfPages reads partial until each page has its file.
    writeBin(*job, QStringLiteral("Rip_001.bin"));
    EXPECT_EQ(controler.isExistRipData(key(1)), JobStatLiteral::IDX_RIPPED_EXIST);
    EXPECT_TRUE(controler.isExistActualRipData(key(1)));
}

TEST_F(DirControlerTest, TwoHundredJobsPerMethod)
{
    const int cl = MethodLiteral::IDX_COLOR;
    // Starts at 1 and stops below the limit, which makes 199 folders. Names such as
    // 20240131_140060_000 are no real clock time and still count, so the listing goes by the shape
    // of the name.
    for (int n = 1; n < AbDirControler::MAX_JOB_COUNT; ++n)
        makeJobFolder(cl, QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0')));
    {
        ClDirControler &controler = ClDirControler::getInstance();
        ASSERT_TRUE(controler.listupDirs());
        EXPECT_EQ(controler.getJobCount(), 199);
        EXPECT_TRUE(controler.checkJobCount()) << "the 200th job is accepted";
    }
    // A new controller lists the folders afresh; the reference above has ended with its block.
    ClDirControler::disposeInstance();
    makeJobFolder(cl, QStringLiteral("20240131_149999_000"));
    ClDirControler &controler = ClDirControler::getInstance();
    ASSERT_TRUE(controler.listupDirs());
    EXPECT_EQ(controler.getJobCount(), 200);
    // The check asks whether one more job fits: with 199 registered it says yes, with 200 it says
    // no.
    EXPECT_FALSE(controler.checkJobCount()) << "the 201st is refused";
    EXPECT_TRUE(VqDirControler::getInstance().checkJobCount()) << "each method counts its own";
    EXPECT_STREQ(AbDirControler::MSG_MAX_OVER, "AJ0_JOB423_MAX_OVER");
}

TEST_F(DirControlerTest, ClassRegistryHandsOutTheInstances)
{
    // Kept as a named object for the whole test, since a temporary would be destroyed at the end
    // of its statement.
    const jobstoretest::RegisteredDirControlers registered;
    EXPECT_TRUE(registered.isRegistered());
    EXPECT_FALSE(VqDirControler::registerClass()) << "the first registration stays";

    // Addresses are compared because the registry has to lead to the very object that
    // getInstance() returns, not to a second controller with a job list of its own.
    EXPECT_EQ(foundation::ClassUtil::getDirControlerInstance(MethodLiteral::IDX_COLOR),
              &ClDirControler::getInstance());
    EXPECT_EQ(foundation::ClassUtil::getDirControlerInstance(MethodLiteral::IDX_APP_SEP),
              &ApDirControler::getInstance());
    EXPECT_EQ(foundation::ClassUtil::getDirControlerInstance(MethodLiteral::IDX_RIP_SEP),
              &RpDirControler::getInstance());
    EXPECT_EQ(foundation::ClassUtil::getDirControlerInstance(MethodLiteral::IDX_VQX),
              &VqDirControler::getInstance());
    EXPECT_EQ(VqDirControler::getInstance().getMethod(), MethodLiteral::IDX_VQX);

    // A reference taken before a dispose stays usable.
    RpDirControler &before = RpDirControler::getInstance();
    RpDirControler::disposeInstance();
    // Nothing was listed in this controller, hence 0. As the old object still exists, the new one
    // must lie at another address, which gives the comparison below its meaning.
    EXPECT_EQ(before.getJobCount(), 0);
    EXPECT_NE(&RpDirControler::getInstance(), &before);
}

} // namespace
} // namespace kelp::jobstore
