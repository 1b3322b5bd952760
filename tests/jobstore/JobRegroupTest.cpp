// Regrouping and removal of jobs on a temporary job root: removing grouped jobs, ungrouping,
// moving jobs between layouts, RIP-data removal and the moves into the Err folder.
#include "IntakeTestSupport.h"
#include "TestSupport.h"

#include "jobstore/RasterSweeper.h"

#include "jobmodel/XmlRip.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// Goes to the fixture helpers and to each JobDir built here, so that the folders a test makes and
// the paths it checks lie under the same index.
constexpr int JobRegroupTestCL = MethodLiteral::IDX_COLOR;

// Each test writes its job and layout folders to the disk first and only then has the
// ClDirControler singleton list them. Checks compare up to three places that must agree: the
// folders on the disk, the key sets the controller holds, and the messages the table double has
// counted.
class JobRegroupTest : public intaketest::StoreFixture {
protected:
    // Printer 1 is registered before a test body makes its first job. The printer change test adds
    // a second printer with the same string.
    JobRegroupTest() { addPrinter(1, QStringLiteral("010501")); }

    // Three jobs grouped in layout key(1), one job alone in layout key(9); all listed.
    ClDirControler &groupOfThree()
    {
        // The third argument is the layout a job belongs to, so all three point to key(1). That
        // layout has the same name as its first job, which lets the tests tell removing job key(1)
        // from removing layout key(1).
        for (int n : {1, 2, 3})
            makeJob(JobRegroupTestCL, key(n), key(1));
        // Membership is recorded on both sides, in the job's layout property and in the layout's
        // job list. Both have to name the same jobs, or the removals start from a store that
        // contradicts itself.
        makeLayout(JobRegroupTestCL, key(1), {key(1), key(2), key(3)});
        // The last argument makes a job that has been printed and carries a print time. Job key(9)
        // needs one so that a later print time of 0 shows a real change.
        makeJob(JobRegroupTestCL, key(9), key(9), true);
        makeLayout(JobRegroupTestCL, key(9), {key(9)});
        ClDirControler &cl = ClDirControler::getInstance();
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // reference, so a failed listing is recorded here and the test runs on.
        EXPECT_TRUE(cl.listupDirs());
        return cl;
    }

    QString layoutPath(const QString &name) const { return layoutDir(JobRegroupTestCL) + QLatin1Char('/') + name; }
    QString jobPath(const QString &jobKey) const { return orgDir(JobRegroupTestCL) + QLatin1Char('/') + jobKey; }
};

TEST_F(JobRegroupTest, RemovingGroupedJobsKeepsTheLayoutUntilTheLastOneGoes)
{
    ClDirControler &cl = groupOfThree();

    ASSERT_TRUE(cl.removeJob(key(2)));
    EXPECT_FALSE(exists(jobPath(key(2))));
    EXPECT_TRUE(exists(layoutPath(key(1))));
    // The list goes from 1, 2, 3 to 1, 3: only the removed key drops out, and the order of the
    // others stays.
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(1), key(3)}));
    EXPECT_FALSE(cl.getJobKeySet().contains(key(2)));
    // The count is exact, so a removal that told the table twice about the same job would fail
    // with 2.
    EXPECT_EQ(i_oTabler.count(QStringLiteral("remove"), key(2).toLatin1().constData()), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB021_DEL_ALL_FINISH"), 1);

    ASSERT_TRUE(cl.removeJob(key(1)));
    // The folder of job key(1) is gone, but the layout of that name still serves job key(3) and
    // must not go with it.
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(3)}));
    ASSERT_TRUE(cl.removeJob(key(3)));
    EXPECT_FALSE(exists(layoutPath(key(1))));
    // The key has to leave the controller's list as well as the disk, or the list would name a
    // layout without a folder.
    EXPECT_FALSE(cl.getLayoutKeySet().contains(key(1)));
    // The job of the other layout is untouched.
    EXPECT_TRUE(exists(jobPath(key(9))));
    EXPECT_TRUE(exists(layoutPath(key(9))));
    // Checked after all three removals, because a removal can answer true and still have logged a
    // warning on the way.
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_JOB022_DEL_ALL_ERR"), 0);
}

TEST_F(JobRegroupTest, RemovingAJobLeavesAnInputReadInPlace)
{
    // The file lies below the temporary root but outside the job folder, so deleting the job
    // folder alone cannot reach it. Only code that follows the job's input path could delete it.
    const QString outside = i_oDir.path() + QStringLiteral("/Client/Poster.ps");
    writeFile(outside, "%!PS\n");
    makeJob(JobRegroupTestCL, key(1), key(1));
    {
        // The block ends before the listing, so the outside path is already in the saved property
        // when the controller lists the job.
        JobDir job(JobRegroupTestCL, jobPath(key(1)));
        job.setInputFilePath(outside);
        ASSERT_TRUE(job.savePropDir());
    }
    makeLayout(JobRegroupTestCL, key(1), {key(1)});
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    ASSERT_TRUE(cl.removeJob(key(1)));
    EXPECT_FALSE(exists(jobPath(key(1))));
    EXPECT_FALSE(exists(layoutPath(key(1))));
    EXPECT_TRUE(exists(outside));
}

TEST_F(JobRegroupTest, LayoutNamesThatLeaveTheLayoutFolderAreNeverDeleted)
{
    // A damaged property file must not make removal delete the Layout folder or its parent.
    ClDirControler &cl = groupOfThree();
    // The path climbs out of the Layout folder, so the file sits right beside it. It would vanish
    // if removal followed a layout name of "..".
    const QString bystander = layoutDir(JobRegroupTestCL) + QStringLiteral("/../Bystander.txt");
    writeFile(bystander);
    // Appended to the Layout folder's path, the empty name gives that folder itself, ".." its
    // parent and "../.." the folder above that. Each would take far more than one layout if it
    // were deleted.
    for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral("../..")}) {
        SCOPED_TRACE(bad.toStdString());
        {
            JobDir job(JobRegroupTestCL, jobPath(key(3)));
            job.setLayoutDir(bad);
            ASSERT_TRUE(job.savePropDir());
        }
        // The bad name was saved through a separate JobDir. Dropping the controller's own object
        // for the job keeps it from working with the good name it read earlier.
        cl.disposeJobDir(key(3));
        // A bad old layout name does not stop the move: the job still goes into key(1) and the
        // call answers true, but nothing is deleted for the old name. The next round then saves
        // another bad name over the result.
        EXPECT_TRUE(cl.compositeJob(key(3), key(1)));
        EXPECT_TRUE(exists(layoutDir(JobRegroupTestCL)));
        EXPECT_TRUE(exists(bystander));
        // The direct call must refuse the name too, so the protection does not depend on the way
        // through compositeJob().
        EXPECT_FALSE(cl.removeLayoutDir(bad));
        EXPECT_TRUE(exists(layoutDir(JobRegroupTestCL)));
    }
}

TEST_F(JobRegroupTest, UngroupingCopiesThePrintAndAreaDocuments)
{
    // The job starts out as printed, otherwise the print time of 0 at the end would prove nothing.
    makeJob(JobRegroupTestCL, key(1), key(1), true);
    makeJob(JobRegroupTestCL, key(2), key(1));
    makeLayout(JobRegroupTestCL, key(1), {key(1), key(2)});
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    ASSERT_TRUE(cl.independenceJob(key(1), true));
    const QString newName = jobProperty(JobRegroupTestCL, key(1), jobmodel::PropJobDir::KEY_LAYOUT_DIR);
    // Both checks end the test on failure because the paths below are built from this name. With
    // an empty name, layoutPath() would point at the Layout folder itself.
    ASSERT_EQ(newName.size(), 19);
    ASSERT_NE(newName, key(1));
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, newName), (QStringList{key(1)}));
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(2)}));
    // The filter leaves out whatever else the new layout holds, and the comparison expects the
    // three documents in alphabetical order.
    EXPECT_EQ(jobstoretest::JobStoreFixture::filesOf(layoutPath(newName)).filter(
                  QRegularExpression(QStringLiteral("Param\\.xml$"))),
              (QStringList{QStringLiteral("AreaParam.xml"), QStringLiteral("LayoutParam.xml"),
                           QStringLiteral("PrintParam.xml")}));
    // The text names the old layout key(1), not the new one, which shows that the document was
    // copied and not written afresh.
    EXPECT_EQ(test::readAll(layoutPath(newName) + QStringLiteral("/PrintParam.xml")),
              QByteArray("print of ") + key(1).toLatin1());
    EXPECT_EQ(test::readAll(layoutPath(newName) + QStringLiteral("/AreaParam.xml")),
              QByteArray("area of ") + key(1).toLatin1());
    EXPECT_TRUE(exists(layoutPath(newName) + QStringLiteral("/wrk")));
    EXPECT_TRUE(cl.getLayoutKeySet().contains(newName));
    // A job in a new layout has not printed there.
    JobDir job(JobRegroupTestCL, jobPath(key(1)));
    EXPECT_EQ(job.getRipInfo()->getTimeCmdPrn(), std::optional<qint64>(0));
}

TEST_F(JobRegroupTest, UngroupingThatCannotCopyLeavesNoOrphanLayout)
{
    makeJob(JobRegroupTestCL, key(1), key(1));
    makeJob(JobRegroupTestCL, key(2), key(1));
    makeLayout(JobRegroupTestCL, key(1), {key(1), key(2)});
    // With one of the two documents gone from the source layout, ungrouping has to fail at the
    // copying stage.
    QFile::remove(layoutPath(key(1)) + QStringLiteral("/AreaParam.xml"));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    // The answer is set before the call, so a message raised by the failure gets its reply within
    // the test.
    i_oPresenter.answerWith({foundation::MsgIssue::NO_OPTION});

    EXPECT_FALSE(cl.independenceJob(key(1), true));
    // The failed call must leave the job's property, the folders, the controller's key set and the
    // old layout's job list as they were. The checks down to the end of the test take these one by
    // one.
    EXPECT_EQ(jobProperty(JobRegroupTestCL, key(1), jobmodel::PropJobDir::KEY_LAYOUT_DIR), key(1));
    // Listing all the folders finds a half-made layout whatever name it was given, which a check
    // for one known path could not do.
    EXPECT_EQ(QDir(layoutDir(JobRegroupTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{key(1)}));
    EXPECT_EQ(cl.getLayoutKeySet(), (QStringList{key(1)}));
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(1), key(2)}));
}

TEST_F(JobRegroupTest, ComposingAndChangingParentsMoveTheJob)
{
    ClDirControler &cl = groupOfThree();

    // Into its own layout: only the print time changes.
    ASSERT_TRUE(cl.compositeJob(key(9), key(9)));
    // Job key(9) is alone in this layout, so a move that dropped the old single-job layout without
    // comparing it with the target would delete the very layout it moves into.
    EXPECT_TRUE(exists(layoutPath(key(9))));
    EXPECT_EQ(JobDir(JobRegroupTestCL, jobPath(key(9))).getRipInfo()->getTimeCmdPrn(),
              std::optional<qint64>(0));

    // Into a layout the caller made: the old single-job layout goes.
    makeLayout(JobRegroupTestCL, key(50), {key(9)});
    ASSERT_TRUE(cl.compositeJob(key(9), key(50)));
    // The layout key(50) was written after the listing, so the move also has to cope with a target
    // that the listing did not see.
    EXPECT_FALSE(exists(layoutPath(key(9))));
    EXPECT_EQ(jobProperty(JobRegroupTestCL, key(9), jobmodel::PropJobDir::KEY_LAYOUT_DIR), key(50));

    // Out of a group: the group keeps the others.
    ASSERT_TRUE(cl.changeJobsParent(key(3), key(50)));
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(1), key(2)}));
    EXPECT_EQ(jobProperty(JobRegroupTestCL, key(3), jobmodel::PropJobDir::KEY_LAYOUT_DIR), key(50));
    // Out of a layout it was alone in: that layout goes.
    ASSERT_TRUE(cl.changeJobsParent(key(2), key(50)));
    // The group has shrunk from 1, 2, 3 to 1, 2 and then to 1 alone. This move empties it, and
    // only now may its folder and its key go.
    ASSERT_TRUE(cl.changeJobsParent(key(1), key(50)));
    EXPECT_FALSE(exists(layoutPath(key(1))));
    EXPECT_FALSE(cl.getLayoutKeySet().contains(key(1)));
    // Same parent: nothing to do.
    EXPECT_TRUE(cl.changeJobsParent(key(1), key(50)));
    // The old and the new parent are the same here, so treating the old one as left behind would
    // delete the layout in use.
    EXPECT_TRUE(exists(layoutPath(key(50))));
}

TEST_F(JobRegroupTest, RipDataRemovalDeletesOnlyItsExtension)
{
    makeJob(JobRegroupTestCL, key(1), key(1), true);
    makeLayout(JobRegroupTestCL, key(1), {key(1)});
    const QString dir = jobPath(key(1));
    // The names mix upper and lower case, whole pages and tiles, and two files that are not raster
    // data, so that a pattern which is too narrow or too wide shows up.
    for (const char *name : {"Rip_001.cmyk", "Rip_002.CMYK", "Rip_001.bin", "Tiles.ps",
                             "Tile_01_01.cmyk", "TileInfo_01_01.xml"})
        writeFile(dir + QLatin1Char('/') + QString::fromLatin1(name));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    // The status is moved away from printed, so the later check shows that the removal kept the
    // status it found and did not fall back to a fixed one.
    ASSERT_TRUE(cl.setJobStatus(key(1), JobStatLiteral::IDX_JOB_WAIT_PRN));

    ASSERT_TRUE(cl.removeCmykData(key(1)));
    // The case-insensitive part "myk" matches Rip_002.CMYK and Tile_01_01.cmyk as well as
    // Rip_001.cmyk, so none of the three may be left.
    EXPECT_EQ(filesOf(dir).filter(QStringLiteral("myk"), Qt::CaseInsensitive), QStringList());
    EXPECT_TRUE(exists(dir + QStringLiteral("/Rip_001.bin")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/Tiles.ps")));
    EXPECT_TRUE(exists(dir + QStringLiteral("/Input.ps")));
    // The tile description goes with the tile it belongs to, although its extension is xml.
    EXPECT_FALSE(exists(dir + QStringLiteral("/TileInfo_01_01.xml")));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB013_DEL_RIP_CMYK_FINISH"), 1);
    EXPECT_EQ(JobStatLiteral::getFirstStatus(cl.getJobStatus(key(1))),
              JobStatLiteral::IDX_JOB_WAIT_PRN);

    // No file of the kind left: true, and nothing to tell.
    ASSERT_TRUE(cl.removeCmykData(key(1)));
    // Still 1 from the first call: a second message would claim a deletion that did not happen.
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB013_DEL_RIP_CMYK_FINISH"), 1);

    ASSERT_TRUE(cl.removeRipData(key(1)));
    EXPECT_FALSE(exists(dir + QStringLiteral("/Rip_001.bin")));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB015_DEL_RIP_BIN_FINISH"), 1);
}

TEST_F(JobRegroupTest, RipDataRemovalLeavesTheRipDocumentRecordingNoRipFiles)
{
    makeJob(JobRegroupTestCL, key(1), key(1), true);
    makeLayout(JobRegroupTestCL, key(1), {key(1)});
    const QString dir = jobPath(key(1));
    for (const char *name : {"Rip_001.cmyk", "Rip_001.bin", "Rip_002.bin"})
        writeFile(dir + QLatin1Char('/') + QString::fromLatin1(name));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const std::shared_ptr<JobDir> held = cl.getJobDir(key(1));
    ASSERT_NE(held, nullptr);
    jobmodel::XmlRip *rip = held->getRipInfo();
    ASSERT_NE(rip, nullptr);
    // Sizes other than 0 are saved first, so that the zeros read back later can only come from the
    // removal.
    rip->setCmykFileSize(50'000'000);
    rip->setBinaryFileSize(6'000'000);
    ASSERT_TRUE(held->saveRipInfo());
    const QString document = dir + QStringLiteral("/RipInfo.xml");
    // Kept with the sizes still in it, to play the outdated backup further down.
    const QByteArray recordingFiles = readBytes(document);

    ASSERT_TRUE(cl.removeRipData(key(1)));

    EXPECT_EQ(filesOf(dir).filter(QRegularExpression(QStringLiteral("\\.(cmyk|bin)$"))),
              QStringList());
    // As a later start reads it from the disk: no RIP file recorded, the print time kept.
    JobDir reread(JobRegroupTestCL, dir);
    const jobmodel::XmlRip *stored = reread.getRipInfo();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getCmykFileSize(), std::optional<qint64>(0));
    EXPECT_EQ(stored->getBinaryFileSize(), std::optional<qint64>(0));
    // 1234 is the print time of a job made as printed. The removal may reset the two sizes but not
    // rewrite the rest of the document.
    EXPECT_EQ(stored->getTimeCmdPrn(), std::optional<qint64>(1234));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB013_DEL_RIP_CMYK_FINISH"), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB015_DEL_RIP_BIN_FINISH"), 1);
    // Equal bytes mean that the backup records no RIP files either.
    EXPECT_EQ(readBytes(document + QStringLiteral(".bak")), readBytes(document));

    // A backup copy that still records the files is written over, though the document itself
    // records none already.
    writeFile(document + QStringLiteral(".bak"), recordingFiles);
    // There is no file left to delete and the document already holds zeros, yet the call must
    // still bring the backup into line.
    ASSERT_TRUE(cl.removeRipData(key(1)));
    EXPECT_EQ(readBytes(document + QStringLiteral(".bak")), readBytes(document));
}

TEST_F(JobRegroupTest, RemovedRasterFilesLeaveTheJobAtOnceAndTheDiskSoonAfter)
{
    // With room on the disk the files are moved aside and deleted on the sweeper's thread; on
    // a disk short already they are deleted before the removal returns, so that the next
    // step's check sees the room they gave back.
    struct Case {
        const char *behaviour;
        // Free bytes for the simulated disk: 1 shifted by 42 is 4 TiB, and 1024 is a single KiB.
        std::int64_t iFree;
        bool bAside;
    };
    // The 1 is widened before the shift, because shifting a 32-bit int by 42 is undefined.
    for (const Case &c : {Case{"room left", std::int64_t(1) << 42, true},
                          Case{"disk short", 1024, false}}) {
        SCOPED_TRACE(c.behaviour);
        // Declared inside the loop, so each case has its own free space and the setting ends with
        // the round.
        intaketest::RoomyWorkDisk disk(i_oDir.path(), c.iFree);
        makeJob(JobRegroupTestCL, key(1), key(1));
        makeLayout(JobRegroupTestCL, key(1), {key(1)});
        const QString dir = jobPath(key(1));
        for (const char *name : {"Rip_001.cmyk", "Rip_001.bin", "Rip_002.bin"})
            writeFile(dir + QLatin1Char('/') + QString::fromLatin1(name), "raster");
        const QString aside =
            RasterSweeper::asideFolder(orgDir(JobRegroupTestCL) + QLatin1Char('/'), key(1));
        ClDirControler &cl = ClDirControler::getInstance();
        ASSERT_TRUE(cl.listupDirs());

        ASSERT_TRUE(cl.removeRipData(key(1)));
        EXPECT_EQ(filesOf(dir).filter(QRegularExpression(QStringLiteral("\\.(cmyk|bin)$"))),
                  QStringList());
        EXPECT_TRUE(exists(dir + QStringLiteral("/Input.ps")));
        // Only the short disk allows a check at this point. With room left, the sweeper's thread
        // may or may not have deleted the folder already, so either finding would be right.
        if (!c.bAside) {
            EXPECT_FALSE(exists(aside));
        }
        // The deletion runs on another thread, so the folder can be checked only once the sweeper
        // is idle.
        ASSERT_TRUE(test::waitUntil([] { return RasterSweeper::isIdle(); }));
        EXPECT_FALSE(exists(aside));
        // The new raster's files take the old names.
        writeFile(dir + QStringLiteral("/Rip_001.bin"), "new raster");
        // Files set aside are deleted under their new place, so a file written under the old name
        // must survive.
        EXPECT_EQ(readBytes(dir + QStringLiteral("/Rip_001.bin")), QByteArray("new raster"));
        // Both rounds use key(1), so the job has to be gone before the next round makes it again.
        ASSERT_TRUE(cl.removeJob(key(1)));
    }
}

TEST_F(JobRegroupTest, RasterFilesLeftAsideByAnEndedProcessGoLater)
{
    // A process that ended before its sweeper got to the files leaves them in the hidden
    // folder: the next start's listing takes them (also those of a job that is gone), and so
    // do the job's next removal of its raster and the job's deletion. The job's own raster
    // stays until it is removed itself.
    intaketest::RoomyWorkDisk disk(i_oDir.path());
    // The three events that may clear the hidden folder, one for each round.
    enum class Then { Listing, RasterRemoved, JobDeleted };
    for (const Then then : {Then::Listing, Then::RasterRemoved, Then::JobDeleted}) {
        SCOPED_TRACE(int(then));
        makeJob(JobRegroupTestCL, key(1), key(1));
        makeLayout(JobRegroupTestCL, key(1), {key(1)});
        const QString dir = jobPath(key(1));
        const QString root = orgDir(JobRegroupTestCL) + QLatin1Char('/');
        const QString aside = RasterSweeper::asideFolder(root, key(1));
        // No job key(2) is made in this test, so this folder has no owner in the list.
        const QString orphan = RasterSweeper::asideFolder(root, key(2));
        writeFile(aside + QStringLiteral("/Rip_001.bin"), "old raster");
        writeFile(orphan + QStringLiteral("/Rip_001.bin"), "old raster of a job that is gone");
        writeFile(dir + QStringLiteral("/Rip_001.bin"), "raster");
        ClDirControler &cl = ClDirControler::getInstance();
        ASSERT_TRUE(cl.listupDirs());
        // The folders beside the job are no jobs of the list.
        EXPECT_FALSE(cl.getJobKeySet().contains(aside.section(QLatin1Char('/'), -1)));
        EXPECT_FALSE(cl.getJobKeySet().contains(orphan.section(QLatin1Char('/'), -1)));
        if (then == Then::Listing) {
            ASSERT_TRUE(test::waitUntil([] { return RasterSweeper::isIdle(); }));
            EXPECT_FALSE(exists(aside));
            EXPECT_FALSE(exists(orphan));
            // The listing may clear only the folders set aside. The raster inside the job folder
            // is still in use.
            EXPECT_EQ(readBytes(dir + QStringLiteral("/Rip_001.bin")), QByteArray("raster"));
        } else {
            // Left again, as by a process that ended after the listing.
            ASSERT_TRUE(test::waitUntil([] { return RasterSweeper::isIdle(); }));
            // Written only after the sweeper has become idle. Otherwise the sweep started by the
            // listing could take this file, and the removal below would not be what cleared it.
            writeFile(aside + QStringLiteral("/Rip_002.bin"), "old raster");
            ASSERT_TRUE(then == Then::JobDeleted ? cl.removeJob(key(1)) : cl.removeRipData(key(1)));
            ASSERT_TRUE(test::waitUntil([] { return RasterSweeper::isIdle(); }));
            EXPECT_FALSE(exists(aside));
            // Holds for both calls: one deletes the raster from the job folder, the other deletes
            // the whole job folder.
            EXPECT_FALSE(exists(dir + QStringLiteral("/Rip_001.bin")));
        }
        // In the deletion round the job is gone already. The other rounds remove it here so that
        // key(1) is free again.
        if (then != Then::JobDeleted) {
            ASSERT_TRUE(cl.removeJob(key(1)));
        }
    }
}

TEST_F(JobRegroupTest, InterruptedRipDataRemovalGivesTheStatusBack)
{
    makeJob(JobRegroupTestCL, key(1), key(1));
    makeLayout(JobRegroupTestCL, key(1), {key(1)});
    writeFile(jobPath(key(1)) + QStringLiteral("/Rip_001.cmyk"));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    // Gives the job a second status flag beside standby, which the failed removal must hand back.
    ASSERT_TRUE(cl.setJobPowerOff(key(1)));
    // An unreadable RIP document stops the run before any file is deleted.
    writeFile(jobPath(key(1)) + QStringLiteral("/RipInfo.xml"), "not a document");

    // The document was damaged only after the listing and the status change, so the failure
    // belongs to the removal itself.
    EXPECT_FALSE(cl.removeCmykData(key(1)));
    // The whole value is compared, not just the first status: giving back standby alone would lose
    // the waiting power-off.
    EXPECT_EQ(cl.getJobStatus(key(1)),
              JobStatLiteral::IDX_JOB_STANDBY | JobStatLiteral::IDX_JOB_WAIT_OFF);
    EXPECT_TRUE(exists(jobPath(key(1)) + QStringLiteral("/Rip_001.cmyk")));
}

TEST_F(JobRegroupTest, FailedAndIncompleteJobsMoveToTheErrFolder)
{
    ClDirControler &cl = groupOfThree();
    // An empty layout name makes a job that belongs to no layout.
    makeJob(JobRegroupTestCL, key(20), QString());
    makeJob(JobRegroupTestCL, key(21), QString());
    // groupOfThree() has listed the store already, so the two jobs added since need a second
    // listing.
    ASSERT_TRUE(cl.listupDirs());

    struct Case {
        const char *name;
        QString key;
        // A pointer to the member function lets both ways of removal run through the same loop.
        bool (ClDirControler::*remove)(const QString &);
        bool answer;
    };
    // The cases share one store and nothing is reset between them, so each uses its own job and
    // the layouts are checked after the loop.
    const Case cases[] = {
        {"SpoolErrorInGroup", key(2), &ClDirControler::removeSpoolErrorJob, true},
        {"IncompleteAlone", key(9), &ClDirControler::removeIncompleteJob, true},
        {"IncompleteWithoutLayout", key(20), &ClDirControler::removeIncompleteJob, true},
        // The folder still moves; the missing layout is reported.
        {"SpoolErrorWithoutLayout", key(21), &ClDirControler::removeSpoolErrorJob, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A missing layout counts differently in the two calls: removeIncompleteJob() answers true
        // for key(20), removeSpoolErrorJob() false for key(21).
        EXPECT_EQ((cl.*c.remove)(c.key), c.answer);
        EXPECT_FALSE(exists(jobPath(c.key)));
        // Looking for the input file inside the moved folder shows that the contents came along,
        // not just an empty folder.
        EXPECT_TRUE(exists(errDir(JobRegroupTestCL) + QLatin1Char('/') + c.key + QStringLiteral("/Input.ps")));
        EXPECT_FALSE(cl.getJobKeySet().contains(c.key));
    }
    // Moving to Err also takes a job out of its group: 1, 2, 3 becomes 1, 3, while the layout that
    // held only key(9) goes.
    EXPECT_EQ(layoutJobs(JobRegroupTestCL, key(1)), (QStringList{key(1), key(3)}));
    EXPECT_FALSE(exists(layoutPath(key(9))));
}

TEST_F(JobRegroupTest, PrinterChangeResetsFromTheDefaultCondition)
{
    addPrinter(2, QStringLiteral("010501"));
    // The condition exists on the disk from here on but is not yet registered as printer 2's
    // default, so the first reset below finds none.
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Default"), 2);
    const QString conditionDir = condition->getDir();
    makeJob(JobRegroupTestCL, key(1), key(1), true);
    makeLayout(JobRegroupTestCL, key(1), {key(1)});
    {
        JobDir job(JobRegroupTestCL, jobPath(key(1)));
        // The edit parameters are saved before the job is switched to printer 2, so the reset has
        // an older document to bring up to date.
        job.createEditParam();
        ASSERT_TRUE(job.saveEditParam());
    }
    // The area file equals the condition's, the print file does not.
    QFile::remove(layoutPath(key(1)) + QStringLiteral("/AreaParam.xml"));
    // QFile::copy() does not overwrite and answers false if the target exists, hence the removal
    // before it.
    ASSERT_TRUE(QFile::copy(conditionDir + QStringLiteral("/AreaParam.xml"),
                            layoutPath(key(1)) + QStringLiteral("/AreaParam.xml")));
    writeFile(jobPath(key(1)) + QStringLiteral("/Rip_001.cmyk"));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    {
        // The caller has set the new printer before.
        const std::shared_ptr<JobDir> job = cl.getJobDir(key(1));
        // Set on the controller's own JobDir and then saved, so the object in memory and the file
        // on the disk name the same printer.
        job->setPrinterNo(2);
        ASSERT_TRUE(job->savePropDir());
    }

    // Without a default condition nothing may change.
    EXPECT_FALSE(cl.resetJobCondition(key(1)));
    EXPECT_TRUE(exists(jobPath(key(1)) + QStringLiteral("/Rip_001.cmyk")));
    EXPECT_EQ(test::readAll(layoutPath(key(1)) + QStringLiteral("/PrintParam.xml")),
              QByteArray("print of ") + key(1).toLatin1());
    EXPECT_EQ(cl.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_PRINTED);

    // From here on printer 2 has a default condition, and the same call that was refused must now
    // succeed.
    i_oConditions.i_oByPrinter_m[2] = condition;
    ASSERT_TRUE(cl.resetJobCondition(key(1)));
    EXPECT_FALSE(exists(jobPath(key(1)) + QStringLiteral("/Rip_001.cmyk")));
    EXPECT_EQ(test::readAll(layoutPath(key(1)) + QStringLiteral("/PrintParam.xml")).toStdString(),
              test::readAll(conditionDir + QStringLiteral("/PrintParam.xml")).toStdString());
    EXPECT_EQ(test::readAll(layoutPath(key(1)) + QStringLiteral("/AreaParam.xml")).toStdString(),
              test::readAll(conditionDir + QStringLiteral("/AreaParam.xml")).toStdString());
    const std::shared_ptr<LayoutDir> layout = cl.getLayoutDir(key(1));
    ASSERT_NE(layout->getPrintParam(), nullptr);
    // The printer number is checked in the loaded documents too, since matching files alone would
    // not show that the controller's layout object is up to date.
    EXPECT_EQ(layout->getPrintParam()->getPrinterNo(), 2);
    ASSERT_NE(layout->getAreaParam(), nullptr);
    EXPECT_EQ(layout->getAreaParam()->getPrinterNo(), 2);
    // A fresh JobDir reads the edit parameters from the disk, so the new printer number must have
    // been saved and not merely set in memory.
    JobDir job(JobRegroupTestCL, jobPath(key(1)));
    EXPECT_EQ(job.getEditParam()->getPrinterNo(), 2);
    // The raster made for the old condition is gone, so the job falls back from printed to
    // standby.
    EXPECT_EQ(cl.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_STANDBY);
}

} // namespace
} // namespace kelp::jobstore
