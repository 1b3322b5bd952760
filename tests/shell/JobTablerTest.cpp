/*
 * Runs the job tabler against job folders on disk and checks the tables it fills and the messages
 * it sends. A test writes folders with makeStoredJob, damages or extends them where needed, then
 * calls makeTabler, whose listing reads, restores, upgrades or removes what it finds. Later
 * changes go through the job store first and then to the tabler, which updates the job list and
 * the executing table. The mediator records each message as a line of text in i_sLine_l, so the
 * order and wording of messages can be compared. Tests that loop over cases dispose the store's
 * controlers and the folders before each one.
 */
#include "TablerTestSupport.h"

#include "shell/ExecListTableModel.h"
#include "shell/JobTabler.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/ui/ImageTableCellRenderer.h"

#include "jobmodel/XmlRip.h"
#include "jobstore/BmfIo.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"
#include "settings/PropAppValue.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>
#include <QtGui/QPainter>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kelp::shell {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;
using shelltest::StoredJob;
using shelltest::message;

constexpr int CL = MethodLiteral::IDX_COLOR;

// Keeps every thread of the global pool busy while it stands: work handed to the pool waits.
class BusyPool {
public:
    // Starts one blocking task per pool thread, then waits until each has released i_oStarted.
    // With 8 threads the constructor returns after 8 releases, so the pool has no thread free from
    // that point on; merely queueing the tasks would not guarantee that.
    BusyPool() : i_nThreads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int n = 0; n < i_nThreads; ++n)
            QThreadPool::globalInstance()->start([this] {
                i_oStarted.release();
                i_oLetGo.acquire();
            });
        i_oStarted.acquire(i_nThreads);
    }
    // The tasks use the semaphores of this object, so the destructor has to wait until they have
    // ended. waitForDone also runs whatever was queued behind them in the meantime.
    ~BusyPool()
    {
        i_oLetGo.release(i_nThreads);
        QThreadPool::globalInstance()->waitForDone();
    }
    // The running tasks hold a pointer to this object, so it must not be copied.
    BusyPool(const BusyPool &) = delete;
    BusyPool &operator=(const BusyPool &) = delete;

private:
    // Read once, so that the number of tasks started, awaited and released stays the same even if
    // the pool's limit changes.
    const int i_nThreads;
    QSemaphore i_oStarted;
    QSemaphore i_oLetGo;
};

class JobTablerTest : public shelltest::TablerFixture {
protected:
    // Builds the tabler for the given printers and switches it to the colour list, so a test can
    // read that list straight away. The folders a test wants listed must be on disk before this
    // call.
    std::unique_ptr<JobTabler> makeTabler(const QList<int> &printers = {1})
    {
        auto tabler = std::make_unique<JobTabler>(i_oMediator, printers);
        tabler->setListModel(CL);
        return tabler;
    }
    static QStringList subDirs(const AbJobTableModel &model)
    {
        QStringList names;
        for (const JobInfo &info : model.getJobs())
            names << info.getSubDir();
        return names;
    }
    // The selection model promises no order for its rows, hence the sort before they are compared.
    static QList<int> selectedRows(const QItemSelectionModel &selection)
    {
        QList<int> rows;
        for (const QModelIndex &index : selection.selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Asks the controler of the method for the job, so a test hands the tabler the job as the
    // store knows it.
    std::shared_ptr<jobstore::JobDir> jobDir(int method, const QString &jobKey)
    {
        return jobstore::AbDirControler::forMethod(method)->getJobDir(jobKey);
    }
    static QString key(int n) { return shelltest::TablerFixture::key(n); }
};

TEST_F(JobTablerTest, StartUpListsCompleteJobsInKeyOrderWithTheirColumns)
{
    StoredJob stored;
    stored.sInput = QStringLiteral("Poster.ps");
    stored.iSize = 987654;
    // The later key is stored first, so the expected order below can only come from the keys and
    // not from the order of creation.
    makeStoredJob(CL, key(2), stored);
    makeStoredJob(CL, key(1));
    std::unique_ptr<JobTabler> tabler = makeTabler();

    AbJobTableModel *list = tabler->getListModel(CL);
    ASSERT_NE(list, nullptr);
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(subDirs(*list), QStringList({key(1), key(2)})) << "oldest first";
    // Row 1 is key(2), the job with its own file name and size; the values must come from its
    // documents and not from defaults.
    const JobInfo row = *list->getJob(1);
    EXPECT_EQ(row.getPrinterNo(), 1);
    EXPECT_EQ(row.getMethod(), CL);
    EXPECT_EQ(row.getString(QStringLiteral("a102")), QStringLiteral("Printer 1"));
    EXPECT_EQ(row.getString(QStringLiteral("c402")), QStringLiteral("Poster.ps"));
    EXPECT_EQ(row.getString(QStringLiteral("c403")), QStringLiteral("PostScript"));
    EXPECT_EQ(row.getLong(QStringLiteral("u030")), 987654);
    EXPECT_EQ(row.getDate(QStringLiteral("c829")), stored.dtDate);
    EXPECT_EQ(row.getInteger(QStringLiteral("c407")), 1);
    EXPECT_EQ(row.getString(QStringLiteral("c830")),
              JobStatLiteral::getStatusName(JobStatLiteral::IDX_JOB_STANDBY));
    EXPECT_EQ(row.getString(QStringLiteral("c413")),
              JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_NONE));
    const QImage thumb = row.getImage(QStringLiteral("c404"));
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.size(), QSize(8, 6));
    // Pixel (4, 3) lies at the middle of the 8 by 6 picture. A lower bound instead of an exact red
    // allows for small changes of colour in the stored file.
    EXPECT_GT(qRed(thumb.pixel(4, 3)), 200) << "the job's own thumbnail";
    // Held as the table draws it: painting the row converts no pixels.
    EXPECT_EQ(thumb.format(), QImage::Format_RGB32);

    const QString name = MethodLiteral::getMethodName(CL);
    EXPECT_TRUE(i_oMediator.i_sLine_l.contains(QStringLiteral("quiet ") +
                                               message("IJ1_APP006_CHK_DIR", name)));
    EXPECT_TRUE(i_oMediator.i_sLine_l.contains(QStringLiteral("quiet ") +
                                               message("IJ2_APP007_DETECT_JOB", 2, name)));
    EXPECT_TRUE(i_oMediator.i_sLine_l.contains(QStringLiteral("progress 100")));
    // Only the methods a registered printer can print exist.
    EXPECT_NE(tabler->getListModel(MethodLiteral::IDX_VQX), nullptr);
    // A method that printer 1 cannot print has no model, so callers must expect null here.
    EXPECT_EQ(tabler->getListModel(MethodLiteral::IDX_APP_SEP), nullptr);
    EXPECT_EQ(tabler->getListModel(MethodLiteral::IDX_RIP_SEP), nullptr);
}

TEST_F(JobTablerTest, StartUpDropsIncompleteJobsAndJobsOfRemovedPrinters)
{
    struct Row {
        const char *name;
        bool deleteOnSpoolError;
        bool incomplete;
        bool otherModel;
        const char *message; // expected message key, none when only logged
        bool folderKept;
    };
    // An incomplete job is left out of the list either way; the setting decides whether its folder
    // is deleted with a warning or kept without a message. A job whose printer model changed is
    // deleted whatever the setting says, and that is reported as information.
    const Row rows[] = {
        {"IncompleteIsDeletedWithDeleteOnSpoolError", true, true, false, "IJ1_JOB023_DEL_BAD_INF",
         false},
        {"IncompleteIsOnlyLoggedWithout", false, true, false, nullptr, true},
        {"PrinterModelChangedIsDeleted", true, false, true, "IJ1_JOB024_DEL_REMOVED_PRN", false},
        {"PrinterModelChangedIsDeletedRegardless", false, false, true, "IJ1_JOB024_DEL_REMOVED_PRN",
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The controlers go first, then the folders, so that nothing the store knew from the
        // previous case reaches the next listing.
        jobstore::intaketest::disposeControlers();
        QDir(jobRoot()).removeRecursively();
        i_oMediator.i_sLine_l.clear();
        settings::PropAppValue::getInstance().set(QStringLiteral("DeleteOnSpoolError"),
                                                  row.deleteOnSpoolError);
        makeStoredJob(CL, key(1));
        StoredJob bad;
        bad.sInput = QStringLiteral("Bad.ps");
        makeStoredJob(CL, key(2), bad);
        jobstore::JobDir job(CL, orgDir(CL) + QLatin1Char('/') + key(2));
        if (row.incomplete) {
            // The backup copy too: a missing document is restored from it.
            ASSERT_TRUE(QFile::remove(job.getThisDir() + QStringLiteral("/EditParam.xml")));
            QFile::remove(job.getThisDir() + QStringLiteral("/EditParam.xml.bak"));
        }
        // The changed model code must be saved, because the listing reads the folder from disk and
        // not this JobDir.
        if (row.otherModel) {
            job.getPropDir()->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_MODEL_CODE),
                                  QStringLiteral("0602"));
            ASSERT_TRUE(job.savePropDir());
        }
        std::unique_ptr<JobTabler> tabler = makeTabler();
        // The sound job is listed in every case: a bad neighbour does not stop the listing.
        EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1)}));
        EXPECT_EQ(exists(job.getThisDir()), row.folderKept);
        // Quiet lines are left out, so this holds what the user would be shown: exactly one
        // message, or none when the incomplete job is merely logged.
        const QStringList shown =
            i_oMediator.lines(QStringLiteral("warn ")) + i_oMediator.lines(QStringLiteral("info "));
        if (row.message) {
            EXPECT_EQ(shown, QStringList({(row.incomplete ? QStringLiteral("warn ")
                                                          : QStringLiteral("info ")) +
                                          message(row.message, QStringLiteral("Bad.ps"))}));
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
        }
        // The count in the message covers the one job listed, not the two folders found.
        EXPECT_TRUE(i_oMediator.i_sLine_l.contains(
            QStringLiteral("quiet ") +
            message("IJ2_APP007_DETECT_JOB", 1, MethodLiteral::getMethodName(CL))));
    }
}

// A job folder an intake left when it was killed right after taking its file from the hot
// folder: the start gives the file back to the hot folder whole, to be taken again; where a file
// of that name stands there now, it stays with the job folder (in the error folder) instead.
TEST_F(JobTablerTest, StartUpGivesTheFileOfAKilledIntakeBackToItsHotFolder)
{
    const QString hot = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01");
    struct Row {
        const char *name;
        bool nameTaken;
    };
    for (const Row &row : {Row{"HotFolderFree", false}, Row{"NameTakenMeanwhile", true}}) {
        SCOPED_TRACE(row.name);
        jobstore::intaketest::disposeControlers();
        QDir(jobRoot()).removeRecursively();
        QDir(hot).removeRecursively();
        i_oMediator.i_sLine_l.clear();
        // Set to true so that the unfinished folder is removed from the job folders, which is
        // checked in both cases.
        settings::PropAppValue::getInstance().set(QStringLiteral("DeleteOnSpoolError"), true);
        const QString input = hot + QStringLiteral("/Poster.ps");
        writeFile(input, "%!PS\n% the client's only copy\n");
        const QString folder = makeJobFolder(CL, key(3));
        {
            jobstore::JobDir job(CL, folder);
            jobstore::JobInput::Placed placed;
            // Placing the input moves it from the hot folder into the job folder, as the next
            // check confirms. From here the job folder has the only copy, and no further step of
            // the intake is run.
            jobstore::JobInput::place(job, input, false, true, placed);
            ASSERT_EQ(placed.sMovedTo, folder + QStringLiteral("/Poster.ps"));
        }
        if (row.nameTaken)
            writeFile(input, "a newer file");
        std::unique_ptr<JobTabler> tabler = makeTabler();
        // The unfinished folder gives no row and is gone in both cases; what differs is where its
        // file ends up.
        EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList());
        EXPECT_FALSE(exists(folder));
        const QString inErr = errDir(CL) + QLatin1Char('/') + key(3) + QStringLiteral("/Poster.ps");
        // The newer file must not be overwritten, and the older one must not be lost: it is found
        // in the error folder under the same job key.
        if (row.nameTaken) {
            EXPECT_EQ(test::readAll(input), QByteArray("a newer file"));
            EXPECT_EQ(test::readAll(inErr), QByteArray("%!PS\n% the client's only copy\n"));
        } else {
            // Compared byte for byte, since the file has to return whole. Nothing may remain in
            // the error folder, or the same input would exist twice.
            EXPECT_EQ(test::readAll(input), QByteArray("%!PS\n% the client's only copy\n"));
            EXPECT_FALSE(exists(inErr));
            EXPECT_TRUE(i_oMediator.i_sLine_l.contains(
                QStringLiteral("quiet ")
                + message("IJ2_JOB036_TAKEN_BACK", QStringLiteral("Poster.ps"),
                          QDir::toNativeSeparators(hot))));
        }
    }
}

TEST_F(JobTablerTest, StartUpRestoresAMissingDocumentFromItsBackupAndListsTheJob)
{
    // The listing answers its questions about a folder from one read of it: a document it
    // restores meanwhile must still be found by the later questions.
    struct Row {
        const char *file;
        bool inLayout;
    };
    // The flag says which folder holds the document: the first three lie in the job's own folder,
    // the layout and print documents in the layout folder of the same key.
    const Row rows[] = {{"JobDir.properties", false}, {"SpoolInfo.xml", false},
                        {"EditParam.xml", false},     {"LayoutParam.xml", true},
                        {"PrintParam.xml", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        jobstore::intaketest::disposeControlers();
        QDir(jobRoot()).removeRecursively();
        makeStoredJob(CL, key(1));
        const QString path = (row.inLayout ? layoutDir(CL) : orgDir(CL)) + QLatin1Char('/')
            + key(1) + QLatin1Char('/') + QLatin1String(row.file);
        ASSERT_TRUE(QFile::remove(path));
        // Without a backup the job would be incomplete, so this makes sure that the case tests the
        // restoring.
        ASSERT_TRUE(exists(path + QStringLiteral(".bak")));
        std::unique_ptr<JobTabler> tabler = makeTabler();
        ASSERT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1)}));
        // The file name is read from the job's documents, so a correct value shows that the row
        // was filled after the restoring and not left blank.
        EXPECT_EQ(tabler->getListModel(CL)->getJob(0)->getString(QStringLiteral("c402")),
                  QStringLiteral("Input.ps"));
        EXPECT_TRUE(exists(path));
    }
}

TEST_F(JobTablerTest, ExecutingRowsKeepTheSelectionTheRulesGive)
{
    for (int n = 1; n <= 4; ++n)
        makeStoredJob(CL, key(n));
    std::unique_ptr<JobTabler> tabler = makeTabler();
    ExecListTableModel *exec = tabler->getExecModel(1);
    // The tabler keeps the selection model of an executing table; the test has to use that one,
    // because the tabler changes it when rows come and go.
    QItemSelectionModel *selection = tabler->getSelectionModel(exec);
    QAbstractItemModelTester tester(exec, QAbstractItemModelTester::FailureReportingMode::Warning);

    {
        SCOPED_TRACE("the first job queued is selected and its progress shown");
        // The number is a start time in milliseconds. It lands in the date column and in the view
        // message, so 1001 to 1004 also serve to tell jobs 1 to 4 apart below.
        tabler->addRipJob(jobDir(CL, key(1)), 1001);
        EXPECT_EQ(selectedRows(*selection), QList<int>({0}));
        EXPECT_EQ(i_oMediator.lines(QStringLiteral("view ")),
                  QStringList({QStringLiteral("view 1 1001")}));
        const JobInfo row = *exec->getJob(0);
        EXPECT_EQ(row.getDate(QStringLiteral("c829"))->toMSecsSinceEpoch(), 1001);
        EXPECT_EQ(row.getString(QStringLiteral("c205")), MethodLiteral::getMethodName(CL));
        EXPECT_FALSE(row.getImage(QStringLiteral("c404")).isNull());
    }
    {
        SCOPED_TRACE("later jobs leave the selection alone");
        i_oMediator.i_sLine_l.clear();
        tabler->addRipJob(jobDir(CL, key(2)), 1002);
        // RIP jobs and command file jobs of printer 1 share one executing table, so the fourth row
        // completes the same list.
        tabler->addVqxJob(jobDir(CL, key(3)), 1003);
        tabler->addRipJob(jobDir(CL, key(4)), 1004);
        EXPECT_EQ(selectedRows(*selection), QList<int>({0}));
        EXPECT_TRUE(i_oMediator.lines(QStringLiteral("view ")).isEmpty());
        EXPECT_EQ(i_oMediator.lines(QStringLiteral("count ")).size(), 3);
        EXPECT_EQ(exec->getRowCount(), 4);
    }

    struct Step {
        const char *name;
        int selectBefore; // -1: nothing selected
        int removeKey;    // job number to remove
        QList<int> rowsAfter;
        int selectedAfter; // -1: none
        QString lastLine;
    };
    // The steps run on one table that starts as jobs 1, 2, 3, 4. In the first, row 2 is job 3;
    // removing job 1 moves it to row 1, where it stays selected. Removing job 3 then leaves 2, 4
    // with job 4 at row 1, and removing that one leaves row 0 as the last. In the fourth step job
    // 3 is already gone, and row 0 becomes selected because nothing was.
    const Step steps[] = {
        {"RemovingAnotherJobKeepsTheSelectedOne",
         2,
         1,
         {2, 3, 4},
         1,
         QStringLiteral("view 1 1003")},
        {"RemovingTheSelectedJobSelectsTheOneThatTookItsIndex",
         1,
         3,
         {2, 4},
         1,
         QStringLiteral("view 1 1004")},
        {"RemovingTheSelectedLastRowSelectsTheNewLastRow",
         1,
         4,
         {2},
         0,
         QStringLiteral("view 1 1002")},
        {"AJobWithoutARowSelectsTheFirstRow", -1, 3, {2}, 0, QStringLiteral("view 1 1002")},
        {"RemovingTheLastJobClearsTheProgressArea", 0, 2, {}, -1, QStringLiteral("clear 1")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts from the selection it names, not from the one the step before left
        // behind.
        selection->clearSelection();
        if (step.selectBefore >= 0)
            selection->select(exec->index(step.selectBefore, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Cleared after the selecting, so lines caused by the test's own selection are not taken
        // for lines of the removal.
        i_oMediator.i_sLine_l.clear();
        tabler->removeExecJob(jobDir(CL, key(step.removeKey)));
        // The start time minus 1000 gives the job number back, for example 1003 for job 3.
        QList<int> left;
        for (const JobInfo &info : exec->getJobs())
            left << int(info.getDate(QStringLiteral("c829"))->toMSecsSinceEpoch() - 1000);
        EXPECT_EQ(left, step.rowsAfter);
        EXPECT_EQ(selectedRows(*selection),
                  step.selectedAfter < 0 ? QList<int>() : QList<int>({step.selectedAfter}));
        ASSERT_FALSE(i_oMediator.i_sLine_l.isEmpty());
        // The last line is what the progress area ends up showing; view lines sent earlier during
        // the removal do not matter.
        EXPECT_EQ(i_oMediator.i_sLine_l.last(), step.lastLine);
        // The count is reported in every step, even in the fourth, where no row was removed.
        EXPECT_TRUE(i_oMediator.i_sLine_l.contains(QStringLiteral("count 1")));
    }
}

TEST_F(JobTablerTest, StatusChangesReachTheListAndTheExecutingRow)
{
    makeStoredJob(CL, key(1));
    std::unique_ptr<JobTabler> tabler = makeTabler();
    tabler->addRipJob(jobDir(CL, key(1)), 5000);
    auto &controler = *jobstore::AbDirControler::forMethod(CL);
    const int status = JobStatLiteral::combine(JobStatLiteral::IDX_JOB_WAIT_PRN, 0);
    // The store is changed first and the tabler is told afterwards: changeJobStatus carries no
    // status, so the tabler looks up the current one itself.
    ASSERT_TRUE(controler.setJobStatus(key(1), status));
    ASSERT_TRUE(controler.setJobPowerOff(key(1)));
    tabler->changeJobStatus(CL, key(1));
    const QString twoLines = JobStatLiteral::getStatusName(controler.getJobStatus(key(1)));
    // The power off state adds a second line to the status text, and both tables have to show the
    // two lines together.
    EXPECT_EQ(twoLines, foundation::LiteralLocalizer::getString(QStringLiteral("s324")) +
                            QLatin1Char('\n') +
                            foundation::LiteralLocalizer::getString(QStringLiteral("s327")));
    EXPECT_EQ(tabler->getListModel(CL)->getJob(0)->getString(QStringLiteral("c830")), twoLines);
    EXPECT_EQ(tabler->getExecModel(1)->getJob(0)->getString(QStringLiteral("c830")), twoLines);
}

TEST_F(JobTablerTest, WorkersPostTheirChangesToTheTablersThreadInOrder)
{
    makeStoredJob(CL, key(1));
    std::unique_ptr<JobTabler> tabler = makeTabler();
    ExecListTableModel *exec = tabler->getExecModel(1);
    auto &controler = *jobstore::AbDirControler::forMethod(CL);
    // The worker uses the calls that take a method and a key, and it makes them in the order add,
    // change, remove, add.
    std::thread worker([&] {
        tabler->addRipJob(CL, key(1), 7000);
        controler.setJobStatus(key(1), JobStatLiteral::IDX_EXEC_RENDER);
        tabler->changeJobStatus(CL, key(1));
        tabler->removeExecJob(CL, key(1));
        tabler->addRipJob(CL, key(1), 7001);
    });
    worker.join();
    // The worker has ended and still no row exists: its calls wait as events of the tabler's
    // thread until processEvents runs them.
    EXPECT_EQ(exec->getRowCount(), 0) << "nothing changes off the GUI thread";
    QCoreApplication::processEvents();
    // Run in order, the four calls leave one row, the second one added with 7001. In another order
    // the removal could take that row away or find none.
    ASSERT_EQ(exec->getRowCount(), 1);
    EXPECT_EQ(exec->getJob(0)->getDate(QStringLiteral("c829"))->toMSecsSinceEpoch(), 7001);
    // The second row was added after the status change, so it shows the render status although no
    // change was posted for it.
    EXPECT_EQ(exec->getJob(0)->getString(QStringLiteral("c830")),
              JobStatLiteral::getStatusName(JobStatLiteral::IDX_EXEC_RENDER));
    // Both rows were the first in an empty table when they came, so each was selected and shown.
    // Two view lines show that the first add was not skipped just because the job was removed
    // again.
    EXPECT_EQ(i_oMediator.lines(QStringLiteral("view ")),
              QStringList({QStringLiteral("view 1 7000"), QStringLiteral("view 1 7001")}));
}

TEST_F(JobTablerTest, TheStoreReachesTheTablerWhileItLives)
{
    makeStoredJob(CL, key(1));
    // Taken before the tabler exists, to compare with what the store reaches after the tabler is
    // destroyed.
    jobstore::IfJobTabler *before = &jobstore::IfJobTabler::getInstance();
    {
        std::unique_ptr<JobTabler> tabler = makeTabler();
        EXPECT_EQ(&jobstore::IfJobTabler::getInstance(), tabler.get());
        // Called through the store's interface and not on the tabler, which shows that the store's
        // calls end up in this tabler's list.
        jobstore::IfJobTabler::getInstance().removeListJob(CL, key(1));
        EXPECT_EQ(tabler->getListModel(CL)->getRowCount(), 0);
    }
    // The destructor puts the former instance back, so the store is not left with a pointer to a
    // destroyed tabler.
    EXPECT_EQ(&jobstore::IfJobTabler::getInstance(), before);
}

TEST_F(JobTablerTest, CopiesOfOneJobOfAGroupGoToTheWholeGroup)
{
    StoredJob member;
    // The three members name the same layout, which is what ties them together; the fourth job
    // keeps a layout of its own.
    member.sLayout = QStringLiteral("Group");
    for (int n = 1; n <= 3; ++n)
        makeStoredJob(CL, key(n), member);
    makeGroup(CL, QStringLiteral("Group"), {key(1), key(2), key(3)},
              JobStatLiteral::IDX_GRP_ARRANGED);
    makeStoredJob(CL, key(4));
    std::unique_ptr<JobTabler> tabler = makeTabler();
    AbJobTableModel *list = tabler->getListModel(CL);
    const int cycle = list->findColumn(QStringLiteral("c407"));
    const auto copies = [&] {
        QList<int> values;
        // A missing count shows as -1, which no expected list contains.
        for (const JobInfo &info : list->getJobs())
            values << info.getInteger(QStringLiteral("c407")).value_or(-1);
        return values;
    };

    // The edit is made on row 1, the middle member, and must reach the members above and below it.
    EXPECT_TRUE(list->setData(list->index(1, cycle), 3));
    EXPECT_EQ(copies(), QList<int>({3, 3, 3, 1}));
    EXPECT_TRUE(list->setData(list->index(3, cycle), 5));
    EXPECT_EQ(copies(), QList<int>({3, 3, 3, 5})) << "a job alone";
    // 0 and 1000 lie just outside the range 1 to 999, so the edit is refused before it reaches the
    // group.
    EXPECT_FALSE(list->setData(list->index(0, cycle), 0));
    EXPECT_FALSE(list->setData(list->index(0, cycle), 1000));
    EXPECT_EQ(copies(), QList<int>({3, 3, 3, 5}));
    {
        SCOPED_TRACE("a typed count taken over when an edit is interrupted");
        // The count arrives as typed text with its limits 1 and 999. Text that is no number and a
        // number above the limit leave the old counts as they are.
        tabler->updateCycle(QStringLiteral("7"), 2, 1, 999);
        EXPECT_EQ(copies(), QList<int>({7, 7, 7, 5}));
        tabler->updateCycle(QStringLiteral("seven"), 2, 1, 999);
        tabler->updateCycle(QStringLiteral("1000"), 2, 1, 999);
        EXPECT_EQ(copies(), QList<int>({7, 7, 7, 5}));
    }
    {
        SCOPED_TRACE("clicking a member marks the group, clicking another job clears it");
        const QString arranged =
            JobStatLiteral::getGroupStatusName(JobStatLiteral::IDX_GRP_ARRANGED);
        const auto marks = [&] {
            QStringList values;
            for (const JobInfo &info : list->getJobs())
                values << info.getString(QStringLiteral("c415"));
            return values;
        };
        // The first three rows are the group, so one click marks three rows and leaves the fourth
        // empty.
        tabler->updateListGroupByRow(0);
        EXPECT_EQ(marks(), QStringList({arranged, arranged, arranged, QString()}));
        list->sort(list->findColumn(QStringLiteral("c407"))); // the lone job moves first
        tabler->updateListGroupByRow(0);
        // The lone job gets the text for no group, while the former members lose theirs and become
        // empty, so the two are compared as different values.
        const QString none = JobStatLiteral::getGroupStatusName(JobStatLiteral::IDX_GRP_NONE);
        EXPECT_EQ(marks(), QStringList({none, QString(), QString(), QString()}));
    }
}

TEST_F(JobTablerTest, MovingAGroupToAnotherPrinter)
{
    addPrinter(2, QStringLiteral("010501"));
    addPrinter(3, QStringLiteral("060101"));
    addPrinter(4, QStringLiteral("010201"));
    // Default conditions for printers 3 and 4, the targets with another model, where the
    // conditions of the jobs are reset.
    i_oConditions.i_oByPrinter_m[3] = makeCondition(QStringLiteral("Default3"), 3);
    i_oConditions.i_oByPrinter_m[4] = makeCondition(QStringLiteral("Default4"), 4);

    struct Row {
        const char *name;
        int groupKind;
        int target;
        bool busy;
        QStringList advice; // message keys
        bool moved;
    };
    // A move to the same model gives no advice, and a move to another model names the jobs whose
    // conditions are reset. Two cases are refused: a layered group on a model without composition,
    // and a group with a member that is not on standby.
    const Row rows[] = {
        {"SameModelOnlyInforms", JobStatLiteral::IDX_GRP_ARRANGED, 2, false, {}, true},
        {"OtherModelResetsConditions",
         JobStatLiteral::IDX_GRP_ARRANGED,
         3,
         false,
         {"AJ1_JOB141_CHG_PRN"},
         true},
        {"LayeredToAModelWithoutCompositionIsRefused",
         JobStatLiteral::IDX_GRP_LAYERED,
         4,
         false,
         {"AJ1_JOB233_CHANGE_TO_UNSUPPORT"},
         false},
        {"LayeredToAModelWithComposition",
         JobStatLiteral::IDX_GRP_LAYERED,
         3,
         false,
         {"AJ1_JOB141_CHG_PRN"},
         true},
        {"AMemberNotReadyRefuses",
         JobStatLiteral::IDX_GRP_ARRANGED,
         2,
         true,
         {"AJ0_JOB200_NOT_STANDBY"},
         false},
    };
    // Each case uses new keys, 1 and 2, then 11 and 12, and so on, so no case meets a job of an
    // earlier one.
    int base = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        jobstore::intaketest::disposeControlers();
        QDir(jobRoot()).removeRecursively();
        i_oMediator.i_sLine_l.clear();
        StoredJob member;
        member.sLayout = QStringLiteral("Group");
        QStringList keys;
        for (int n = 1; n <= 2; ++n) {
            keys << key(base + n);
            member.sInput = QStringLiteral("M%1.ps").arg(n);
            makeStoredJob(CL, keys.last(), member);
        }
        base += 10;
        makeGroup(CL, QStringLiteral("Group"), keys, row.groupKind);
        std::unique_ptr<JobTabler> tabler = makeTabler();
        AbJobTableModel *list = tabler->getListModel(CL);
        // Set after the listing and on the second member, while the edit below is made on the
        // first: one busy member must hold back the whole group.
        if (row.busy)
            jobstore::AbDirControler::forMethod(CL)->setJobStatus(keys.last(),
                                                                  JobStatLiteral::IDX_JOB_WAIT_RIP);
        const QString targetName = QStringLiteral("Printer %1").arg(row.target);
        // True even when the move is refused. It says that the model accepted the edit and passed
        // it on; whether the jobs moved is seen from their rows below.
        EXPECT_TRUE(
            list->setData(list->index(0, list->findColumn(QStringLiteral("a102"))), targetName));

        QStringList advice;
        for (const QString &line : i_oMediator.lines(QStringLiteral("advice ")))
            advice << line;
        // The advice texts take different arguments: the joined file names, the name of the
        // layered kind, or nothing.
        QStringList expected;
        const QString names = QStringLiteral("M1.ps, M2.ps");
        for (const QString &keyName : row.advice) {
            const QByteArray k = keyName.toLatin1();
            if (keyName == QLatin1String("AJ1_JOB141_CHG_PRN"))
                expected << QStringLiteral("advice ") + message(k.constData(), names);
            else if (keyName == QLatin1String("AJ1_JOB233_CHANGE_TO_UNSUPPORT"))
                expected << QStringLiteral("advice ") +
                                message(k.constData(), foundation::LiteralLocalizer::getString(
                                                           QStringLiteral("o115")));
            else
                expected << QStringLiteral("advice ") + message(k.constData());
        }
        // The whole list is compared, so an extra or repeated question to the user would fail as
        // well.
        EXPECT_EQ(advice, expected);
        EXPECT_EQ(i_oMediator.lines(QStringLiteral("info ")),
                  row.moved ? QStringList(
                                  {QStringLiteral("info ") + message("IJ1_JOB140_CHG_PRN", names)})
                            : QStringList());
        // One edit on row 0 must change both members or neither. The row and the job's stored
        // property are both checked, so table and store cannot drift apart.
        for (int r = 0; r < 2; ++r) {
            const JobInfo info = *list->getJob(r);
            EXPECT_EQ(info.getPrinterNo(), row.moved ? row.target : 1);
            EXPECT_EQ(info.getString(QStringLiteral("a102")),
                      row.moved ? targetName : QStringLiteral("Printer 1"));
            EXPECT_EQ(jobProperty(CL, keys.at(r), jobmodel::PropJobDir::KEY_PRINTER_NO),
                      QString::number(row.moved ? row.target : 1));
        }
    }
}

TEST_F(JobTablerTest, PrinterChoicesOfTheSeparatedListsCanSeparate)
{
    addPrinter(2, QStringLiteral("010201"));
    std::unique_ptr<JobTabler> tabler = makeTabler({1, 2});
    // With the second printer registered, the separated lists exist, unlike in the start-up test
    // with printer 1 alone.
    EXPECT_NE(tabler->getListModel(MethodLiteral::IDX_APP_SEP), nullptr);
    EXPECT_EQ(tabler->getComboBoxItems(QString()),
              QStringList({QStringLiteral("Printer 1"), QStringLiteral("Printer 2")}));
    // The choices follow the list being shown: the colour list offers both printers, this one just
    // the printer that can print it.
    tabler->setListModel(MethodLiteral::IDX_RIP_SEP);
    EXPECT_EQ(tabler->getComboBoxItems(QString()), QStringList({QStringLiteral("Printer 2")}));
}

TEST_F(JobTablerTest, AThumbnailNamedOutsideTheJobFolderIsNotRead)
{
    makeStoredJob(CL, key(1));
    StoredJob neighbour;
    // Blue has almost no red, so the red check below would notice if the neighbour's picture were
    // shown.
    neighbour.oThumb = Qt::blue;
    makeStoredJob(CL, key(2), neighbour);
    std::unique_ptr<JobTabler> tabler = makeTabler();
    // The spool document now names the neighbour's thumbnail, which exists.
    const std::shared_ptr<jobstore::JobDir> job = jobDir(CL, key(1));
    // The name leads out of job 1's folder into job 2's. It is changed in the document held in
    // memory, which is the one the tabler gets with this job.
    job->getSpoolInfo()->setThumbnailFileBaseName(QStringLiteral("../") + key(2) +
                                                  QStringLiteral("/Thumbnail"));
    // The tabler finds no thumbnail it may read, and the row keeps the picture it had instead of
    // going blank.
    tabler->changeThumbnail(job);
    const QImage shown = tabler->getListModel(CL)->getJob(0)->getImage(QStringLiteral("c404"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(qRed(shown.pixel(4, 3)), 200) << "still the job's own thumbnail";
    // A row of the executing table needs a thumbnail, so the job gets none while its document
    // names a file outside its folder.
    tabler->addRipJob(job, 100);
    EXPECT_EQ(tabler->getExecModel(1)->getRowCount(), 0) << "no thumbnail, no row";
}

// The colour at the middle of a row's thumbnail cell as the job list draws it.
QColor drawnThumbnailColour(const AbJobTableModel &list, int row)
{
    // The cell starts white, so a row without a thumbnail reads as white at the centre.
    QImage cell(60, 45, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    {
        // The painter has its own scope because it must have finished with the image before the
        // pixel is read.
        QPainter painter(&cell);
        ImageTableCellRenderer().paint(
            &painter, option, list.index(row, list.findColumn(QString::fromLatin1(JobInfo::THUMB))));
    }
    return cell.pixelColor(cell.rect().center());
}

TEST_F(JobTablerTest, EachRowDrawsItsOwnThumbnailAndAThumbnailChangedOnDiskOnceTold)
{
    struct Stored {
        const char *name;
        QColor thumb;
        bool bPicture;
    };
    // The third job's thumbnail file is overwritten with text. It is expected to be listed all the
    // same, and its cell stays white because no picture is drawn.
    const Stored stored[] = {
        {"Red", Qt::red, true},
        {"Blue", Qt::blue, true},
        {"NotAPictureListedWithoutThumbnail", Qt::white, false},
    };
    // The path is taken from the job's spool document, so the test writes to the same file that
    // the listing reads.
    const auto thumbnailPath = [this](int n) {
        jobstore::JobDir job(CL, orgDir(CL) + QLatin1Char('/') + key(n));
        return job.getThisDir() + QLatin1Char('/') + job.getSpoolInfo()->queryThumbnailFileName(1);
    };
    for (int n = 0; n < 3; ++n) {
        StoredJob job;
        job.oThumb = stored[n].thumb;
        makeStoredJob(CL, key(n + 1), job);
        if (!stored[n].bPicture)
            writeFile(thumbnailPath(n + 1), "not a picture");
    }
    std::unique_ptr<JobTabler> tabler = makeTabler();
    const AbJobTableModel &list = *tabler->getListModel(CL);
    ASSERT_EQ(subDirs(list), QStringList({key(1), key(2), key(3)}));
    // Up to 39 steps of difference in each channel are allowed, since the thumbnail goes through
    // lossy JPEG and is scaled to the cell.
    const auto isNear = [](const QColor &drawn, const QColor &expected) {
        return std::abs(drawn.red() - expected.red()) < 40 &&
               std::abs(drawn.green() - expected.green()) < 40 &&
               std::abs(drawn.blue() - expected.blue()) < 40;
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(stored[n].name);
        // Drawn twice: the second time from what the first decoded.
        for (int time = 0; time < 2; ++time)
            EXPECT_TRUE(isNear(drawnThumbnailColour(list, n), stored[n].thumb))
                << test::str(drawnThumbnailColour(list, n).name());
        EXPECT_EQ(list.getJob(n)->getImage(QString::fromLatin1(JobInfo::THUMB)).isNull(),
                  !stored[n].bPicture);
    }

    // A new thumbnail on disk shows once the job store tells the tabler, not before.
    const QString path = thumbnailPath(1);
    QImage green(8, 6, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(path, "JPG"));
    // The file is already green, but drawing does not look at the disk: the row keeps its decoded
    // picture until changeThumbnail is called.
    EXPECT_TRUE(isNear(drawnThumbnailColour(list, 0), Qt::red)) << "not told yet";
    tabler->changeThumbnail(jobDir(CL, key(1)));
    EXPECT_TRUE(isNear(drawnThumbnailColour(list, 0), Qt::green))
        << test::str(drawnThumbnailColour(list, 0).name());
    // The row's stored image has changed too, not just the drawing, so later users of the row get
    // the new picture.
    EXPECT_GT(qGreen(list.getJob(0)->getImage(QString::fromLatin1(JobInfo::THUMB)).pixel(4, 3)),
              200);
    EXPECT_TRUE(isNear(drawnThumbnailColour(list, 1), Qt::blue)) << "the other rows keep theirs";
}

TEST_F(JobTablerTest, StartUpRemovesWhatInterruptedWorkLeft)
{
    // Job 1: a spool cut off in Ghostscript and while its previews were staged, a RIP cut off
    // after its first page and a tile RIP cut off before its tile document was saved. Job 2:
    // finished RIP data its RIP document records, beside the temporaries of raster writes cut
    // off before their rename.
    makeStoredJob(CL, key(1));
    makeStoredJob(CL, key(2));
    const QString cut = orgDir(CL) + QLatin1Char('/') + key(1);
    const QString done = orgDir(CL) + QLatin1Char('/') + key(2);
    for (const QString &folder : {cut, done}) {
        jobstore::JobDir job(CL, folder);
        jobmodel::XmlRip *rip = job.createRipInfo();
        rip->setDefaults();
        // Both jobs get the same raster files; the difference is that just the finished one
        // records their sizes. 6 is the length of "raster", so its record matches its files, while
        // the files of the cut job have no record to vouch for them.
        if (folder == done) {
            rip->setCmykFileSize(6);
            rip->setBinaryFileSize(6);
        }
        ASSERT_TRUE(job.saveRipInfo());
        writeFile(folder + QLatin1Char('/') + rip->queryCmykFileName(1), "raster");
        writeFile(folder + QLatin1Char('/') + rip->queryBinaryFileName(1), "raster");
        writeFile(folder + QStringLiteral("/wrk/notes.txt"), "kept");
    }
    writeFile(cut + QStringLiteral("/wrk/gs-a1B2c3/clist"), "band list");
    writeFile(cut + QStringLiteral("/wrk/bmf-Q9w8e7/page_001.bmf"), "KELPBMF1");
    writeFile(cut + QStringLiteral("/Tile_01_01.bin"), "tile");
    // Temporaries carry a random ending after the file name of the raster. They must go even in a
    // job whose finished data stays.
    writeFile(done + QStringLiteral("/Rip_002.bin.Ab12Cd"), "half a raster");
    writeFile(done + QStringLiteral("/Rip_001.cmyk.zZ9yY8"), "half a raster");

    foundation::Logger *logger = foundation::AppLogger::getLogger();
    // The logger is shared by the whole program, so its level is remembered here and put back
    // after the listing, and the handler is taken off again.
    const std::optional<foundation::LogLevel> level = logger->getLevel();
    auto log = std::make_shared<settings::xmlproptest::RecordingLogHandler>();
    logger->setLevel(foundation::LogLevel::ALL);
    logger->addHandler(log);
    std::unique_ptr<JobTabler> tabler = makeTabler();
    logger->removeHandler(log);
    logger->setLevel(level);
    // One line for each job that had leftovers, naming them.
    const QStringList lines =
        log->linesStartingWith(QStringLiteral("Removed what interrupted work left : "));
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    // value(0) gives an empty string when no line names the folder, so the checks below fail
    // cleanly instead of reading past the list.
    const QString cutLine = lines.filter(cut + QStringLiteral(" : ")).value(0);
    for (const char *name : {"wrk/gs-a1B2c3", "wrk/bmf-Q9w8e7", "Rip_001.bin", "Tile_01_01.bin"})
        EXPECT_TRUE(cutLine.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(lines.filter(done + QStringLiteral(" : ")).value(0).contains(
        QStringLiteral("Rip_002.bin.Ab12Cd")));

    EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1), key(2)}));
    // The RIP data column looks at what is left: none for the cut job, the recorded data of
    // the finished one.
    EXPECT_EQ(tabler->getListModel(CL)->getJob(0)->getString(QStringLiteral("c413")),
              JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_NONE));
    EXPECT_EQ(tabler->getListModel(CL)->getJob(1)->getString(QStringLiteral("c413")),
              JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_EXIST));
    struct Row {
        QString path;
        bool kept;
    };
    // The job's documents and a work file of unknown origin stay, even in the cut job: RipInfo.xml
    // is kept although the rasters beside it are removed.
    const Row rows[] = {
        {cut + QStringLiteral("/wrk/gs-a1B2c3"), false},
        {cut + QStringLiteral("/wrk/bmf-Q9w8e7"), false},
        {cut + QStringLiteral("/Rip_001.cmyk"), false},
        {cut + QStringLiteral("/Rip_001.bin"), false},
        {cut + QStringLiteral("/Tile_01_01.bin"), false},
        {cut + QStringLiteral("/wrk/notes.txt"), true},
        {cut + QStringLiteral("/RipInfo.xml"), true},
        {cut + QStringLiteral("/EditParam.xml"), true},
        {done + QStringLiteral("/Rip_001.cmyk"), true},
        {done + QStringLiteral("/Rip_001.bin"), true},
        {done + QStringLiteral("/Rip_002.bin.Ab12Cd"), false},
        {done + QStringLiteral("/Rip_001.cmyk.zZ9yY8"), false},
        {done + QStringLiteral("/wrk/notes.txt"), true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(exists(row.path), row.kept) << row.path.toStdString();
}

// An older build left the engine's preview pages in the work folder beside the job's own page
// files: start-up removes a page whose own file is whole, and keeps one whose own file is short
// or missing, one past the job's pages, another base's page and the job's other work files.
// The job still lists and its preview pages still read.
TEST_F(JobTablerTest, StartUpRemovesOlderPreviewPagesWhoseOwnPageFilesAreWhole)
{
    makeStoredJob(CL, key(1));
    const QString folder = orgDir(CL) + QLatin1Char('/') + key(1);
    constexpr int width = 4, height = 3;
    {
        jobstore::JobDir job(CL, folder);
        jobmodel::XmlSpool *spool = job.getSpoolInfo();
        // The job is set to 4 pages, so pages 2 to 4 need their preview and thumbnail files as
        // well, or the listing would treat it as incomplete.
        spool->setPages(4);
        spool->notifyPreviewSizes(width, height);
        ASSERT_TRUE(job.saveSpoolInfo());
        for (int page = 2; page <= 4; ++page) {
            writeFile(folder + QLatin1Char('/') + spool->queryJpegFileName(page));
            writeFile(folder + QLatin1Char('/') + spool->queryThumbnailFileName(page));
        }
    }
    // A whole page file takes 6 bytes per pixel: 4 * 3 * 6 = 72 bytes.
    const QByteArray whole(width * height * 6, '\x40');
    struct Row {
        const char *what;
        QString file;
        QByteArray own;  // the job's page file ("pageNNN.ppx" of page - 1); null: none
        int page;
        bool kept;
    };
    // 72 and 73 bytes count as whole, so the older page is no longer needed. With 10 bytes or no
    // file at all, the older page may be the only good copy and stays. Page 5 lies past the 4
    // pages of the job, so it stays although its own file is whole.
    const Row rows[] = {
        {"own page file whole", QStringLiteral("wrk/page_001.bmf"), whole, 1, false},
        {"own page file longer", QStringLiteral("wrk/page_002.bmf"), whole + "x", 2, false},
        {"own page file short", QStringLiteral("wrk/page_003.bmf"), whole.left(10), 3, true},
        {"no own page file", QStringLiteral("wrk/page_004.bmf"), QByteArray(), 4, true},
        {"past the job's pages", QStringLiteral("wrk/page_005.bmf"), whole, 5, true},
        {"another base", QStringLiteral("wrk/Other_001.bmf"), QByteArray(), 0, true},
        {"other work", QStringLiteral("wrk/notes.txt"), QByteArray(), 0, true},
    };
    for (const Row &row : rows) {
        writeFile(folder + QLatin1Char('/') + row.file, "KELPBMF1");
        // Null means that no page file is written, and the page number of the row is then not
        // used.
        if (!row.own.isNull())
            writeFile(folder + QLatin1Char('/') + jobstore::BmfIo::getPpxFileName(row.page),
                      row.own);
    }
    std::unique_ptr<JobTabler> tabler = makeTabler();
    EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1)}));
    for (const Row &row : rows)
        EXPECT_EQ(exists(folder + QLatin1Char('/') + row.file), row.kept) << row.what;
    jobstore::JobDir job(CL, folder);
    // Page 1 is read from the job's own file after the older one was removed. Page 3 has 10 of its
    // 72 bytes and cannot be opened, so the listing did not repair or replace it.
    jobstore::BmfIo pages(job);
    EXPECT_TRUE(pages.openInputChannel(1));
    EXPECT_FALSE(pages.openInputChannel(3)) << "the short page file stays as it was";
}

// The heap trims of the memory monitor, counted instead of run.
std::atomic<int> c_nJobTablerTrims{0};

TEST_F(JobTablerTest, AStartUpListingTrimsTheHeapOnceHoweverManyJobsItReads)
{
    // Starts with a new monitor, so nothing it counted or scheduled in an earlier test plays a
    // part.
    foundation::MemStatControler::disposeInstance();
    // The memory monitor as the program's wiring installs it.
    foundation::IfMemoryReclaimer::setInstance(&foundation::MemStatControler::getInstance());
    // The previous trimmer is kept and put back at the end, because the setting is shared by the
    // whole process.
    const foundation::MemStatControler::HeapTrimmer previous =
        foundation::MemStatControler::setHeapTrimmer([] { ++c_nJobTablerTrims; });
    // No job and twelve jobs must give the same single trim: it belongs to the listing, not to the
    // jobs it reads.
    for (const int jobs : {0, 12}) {
        SCOPED_TRACE(jobs);
        for (int n = 1; n <= jobs; ++n)
            makeStoredJob(CL, key(n));
        // Zeroed right before the listing, so the trim of the previous round is not counted again.
        c_nJobTablerTrims = 0;
        // Every job's documents are compared with their backups while they are read.
        std::unique_ptr<JobTabler> tabler = makeTabler();
        EXPECT_EQ(tabler->getListModel(CL)->getRowCount(), jobs);
        // The trim runs on the monitor's own thread.
        foundation::MemStatControler::waitForBackgroundTrims();
        // Read after the wait, since a trim still running in the background would otherwise be
        // missed.
        EXPECT_EQ(c_nJobTablerTrims, 1);
    }
    foundation::MemStatControler::setHeapTrimmer(previous);
    foundation::MemStatControler::disposeInstance();
}

TEST_F(JobTablerTest, ASecondListingSeesWhatChangedOnDiskSinceTheFirst)
{
    // With every pooled thread busy, what a listing leaves to them waits, and each listing is
    // read on the thread that waits for it: the second one must still find the folders as they
    // are now, not as the first one read them.
    const BusyPool busy;
    // The busy pool was declared first and is therefore released last, after both tablers are
    // gone.
    for (int n = 1; n <= 4; ++n)
        makeStoredJob(CL, key(n));
    {
        // The first tabler lives in its own block, so it is destroyed before the store is disposed
        // and the folders change.
        std::unique_ptr<JobTabler> first = makeTabler();
        ASSERT_EQ(subDirs(*first->getListModel(CL)), QStringList({key(1), key(2), key(3), key(4)}));
        EXPECT_EQ(first->getListModel(CL)->getJob(3)->getString(QStringLiteral("c413")),
                  JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_NONE));
    }
    // The store forgets its jobs here, so the second listing has to learn them from the folders
    // again.
    jobstore::intaketest::disposeControlers();
    const auto folder = [this](int n) { return orgDir(CL) + QLatin1Char('/') + key(n); };
    // Job 2 deleted, job 3's preview gone, job 4 ripped, job 5 new.
    ASSERT_TRUE(QDir(folder(2)).removeRecursively());
    {
        jobstore::JobDir job(CL, folder(3));
        ASSERT_NE(job.getSpoolInfo(), nullptr);
        // Without its preview page job 3 is incomplete, so the second listing leaves it out. If
        // the first reading were reused, the job would still appear.
        ASSERT_TRUE(
            QFile::remove(folder(3) + QLatin1Char('/') + job.getSpoolInfo()->queryJpegFileName(1)));
    }
    {
        jobstore::JobDir job(CL, folder(4));
        jobmodel::XmlRip *rip = job.createRipInfo();
        rip->setDefaults();
        // The recorded size is the 6 bytes of "raster" written below; a record that matches its
        // files makes the data count as finished.
        rip->setCmykFileSize(6);
        rip->setBinaryFileSize(6);
        ASSERT_TRUE(job.saveRipInfo());
        writeFile(folder(4) + QLatin1Char('/') + rip->queryCmykFileName(1), "raster");
        writeFile(folder(4) + QLatin1Char('/') + rip->queryBinaryFileName(1), "raster");
    }
    makeStoredJob(CL, key(5));

    std::unique_ptr<JobTabler> second = makeTabler();
    const AbJobTableModel &list = *second->getListModel(CL);
    // Job 2 is deleted, job 3 incomplete and job 5 new, so job 4 moves up to row 1, where its
    // status is checked below.
    ASSERT_EQ(subDirs(list), QStringList({key(1), key(4), key(5)}));
    EXPECT_EQ(list.getJob(0)->getString(QStringLiteral("c413")),
              JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_NONE));
    // The first listing showed no RIP data for job 4, so this value can only come from a new look
    // at the folder.
    EXPECT_EQ(list.getJob(1)->getString(QStringLiteral("c413")),
              JobStatLiteral::getRipDataStatusName(JobStatLiteral::IDX_RIPPED_EXIST));
}

TEST_F(JobTablerTest, StartUpUpgradesTheLayoutsAnOlderVersionStored)
{
    // Layout 1's print document comes from a version that kept special-ink settings there; the
    // listing clears them (they belong to the jobs now). Layout 2 is current and left alone.
    makeStoredJob(CL, key(1));
    makeStoredJob(CL, key(2));
    const auto printPath = [this](int n) {
        return layoutDir(CL) + QLatin1Char('/') + key(n) + QLatin1Char('/') +
               QLatin1String(jobmodel::XmlPrint::MY_FILE_NAME);
    };
    {
        // The old layout is prepared in its own block and saved to disk, where the listing will
        // find it.
        jobstore::LayoutDir old(CL, layoutDir(CL) + QLatin1Char('/') + key(1));
        jobmodel::XmlPrint *print = old.getPrintParam();
        ASSERT_NE(print, nullptr);
        print->setSpecialInkEmphasis(true);
        // The stored version number marks the document as old. It is set along with the emphasis,
        // so there is both a reason to upgrade and something to clear.
        print->set_VERSION(QStringLiteral("1.12"));
        ASSERT_TRUE(old.savePrintParam());
    }
    QFile current(printPath(2));
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    // Read before the listing, as the state that layout 2 must still have afterwards.
    const QByteArray currentBytes = current.readAll();
    current.close();

    std::unique_ptr<JobTabler> tabler = makeTabler();
    EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1), key(2)}));
    // A new LayoutDir is opened, so the checks see what the upgrade saved and not an object from
    // before it.
    jobstore::LayoutDir upgraded(CL, layoutDir(CL) + QLatin1Char('/') + key(1));
    EXPECT_TRUE(upgraded.isPrintParamCurrent());
    ASSERT_NE(upgraded.getPrintParam(), nullptr);
    // The getter returns an optional, so this asks for no value at all; a stored false would count
    // as a value and fail.
    EXPECT_FALSE(upgraded.getPrintParam()->getSpecialInkEmphasis());
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    // Equal bytes show that the current document was not even rewritten with the same content.
    EXPECT_EQ(current.readAll(), currentBytes);
}

TEST_F(JobTablerTest, ALayoutThatCannotBeUpgradedStopsNoOther)
{
    // Three layouts whose print documents come from a version that kept special-ink settings
    // there. The middle one names a special ink set its device profile does not have, so its
    // settings cannot be moved: the other two are upgraded all the same, and the middle one stays
    // as it is stored, to be tried again at the next start.
    for (int n = 1; n <= 3; ++n) {
        makeStoredJob(CL, key(n));
        jobstore::LayoutDir old(CL, layoutDir(CL) + QLatin1Char('/') + key(n));
        jobmodel::XmlPrint *print = old.getPrintParam();
        ASSERT_NE(print, nullptr);
        print->setSpecialInkEmphasis(true);
        // Layout 2 names ink set 9, the one the device profile lacks, while 1 and 3 use set 0.
        // With the bad one in the middle, the test shows that work goes on after it as well as
        // before it.
        print->setSpecialColorset(n == 2 ? 9 : 0);
        print->set_VERSION(QStringLiteral("1.12"));
        ASSERT_TRUE(old.savePrintParam());
    }

    std::unique_ptr<JobTabler> tabler = makeTabler();
    // All three jobs are listed: a layout that stays old does not keep its job out of the table.
    EXPECT_EQ(subDirs(*tabler->getListModel(CL)), QStringList({key(1), key(2), key(3)}));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        jobstore::LayoutDir layout(CL, layoutDir(CL) + QLatin1Char('/') + key(n));
        // Layout 2 still counts as not current, which is what lets the next start try it again.
        EXPECT_EQ(layout.isPrintParamCurrent(), n != 2);
        ASSERT_NE(layout.getPrintParam(), nullptr);
        // The upgraded layouts have no emphasis value left, while layout 2 still holds its true,
        // so its setting is not lost by the failed attempt.
        EXPECT_EQ(layout.getPrintParam()->getSpecialInkEmphasis(),
                  n == 2 ? std::optional<bool>(true) : std::nullopt);
    }
}

} // namespace
} // namespace kelp::shell
