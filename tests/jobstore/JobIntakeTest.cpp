// Job intake and copies on a temporary job root: keys, placing the input file, new jobs of the
// printer-command method, duplicates and imports of editable jobs.
#include "IntakeTestSupport.h"

#include "jobstore/JobInput.h"

#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "foundation/ClassUtil.h"
#include "foundation/files/DurableFile.h"
#include "foundation/IfDirControler.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace kelp::jobstore {
namespace {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;
using jobmodel::PropJobDir;

constexpr int JobIntakeTestCL = MethodLiteral::IDX_COLOR;
constexpr int VQ = MethodLiteral::IDX_VQX;

const QDateTime c_dtBase(QDate(2024, 1, 31), QTime(14, 25, 1, 7));

// What a data sync is syncing, by its open file.
QString syncedPath(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// Whether a sync is of the taken file's origin note (written to a temporary beside it first).
bool isTakenNote(int fd)
{
    return QFileInfo(syncedPath(fd)).fileName().startsWith(QLatin1String(JobInput::TAKEN_NOTE));
}

class JobIntakeTest : public intaketest::StoreFixture {
protected:
    JobIntakeTest() { addPrinter(1, QStringLiteral("010501")); }

    QString hotFile(const QString &name, const QByteArray &bytes = "%!PS\n")
    {
        const QString path = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01/") + name;
        writeFile(path, bytes);
        return path;
    }
    QString jobPath(int method, const QString &jobKey) const
    {
        return orgDir(method) + QLatin1Char('/') + jobKey;
    }
};

TEST(JobInputNames, NumericExtensionIsDroppedOnlyWhenItIsOne)
{
    struct Case {
        const char *name;
        const char *stripped;
    };
    const Case cases[] = {
        {"Job.0012", "Job"},         {"Job.ps", "Job.ps"},       {"Job.ps.0012", "Job.ps"},
        {"1234", "1234"},            {"Job.", "Job."},           {".0012", ".0012"},
        {"Job.-5", "Job"},           {"Job.1e3", "Job.1e3"},     {"Job.99999999999", "Job.99999999999"},
        {"Job.12 ", "Job.12 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JobInput::stripNumericExtension(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.stripped));
    }
}

TEST_F(JobIntakeTest, KeysAreDistinctWithinOneMillisecondAndSkipUsedFolders)
{
    // The clock stays on one millisecond for several readings, as on a fast machine.
    intaketest::SteppingClock clock(c_dtBase, 5);
    intaketest::ScopedClock scoped(clock);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    const std::optional<QString> first = cl._getNewSubDirName();
    const std::optional<QString> second = cl._getNewSubDirName();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, QStringLiteral("20240131_142501_007"));
    EXPECT_EQ(*second, QStringLiteral("20240131_142501_008"));

    // Folders left from an older run, under either method folder, are passed over.
    makeJobFolder(JobIntakeTestCL, QStringLiteral("20240131_142501_009"));
    makeLayoutFolder(JobIntakeTestCL, QStringLiteral("20240131_142501_010"));
    EXPECT_EQ(cl._getNewSubDirName(), std::optional<QString>(QStringLiteral("20240131_142501_011")));

    // The printer-command method has keys of its own.
    EXPECT_EQ(VqDirControler::getInstance()._getNewSubDirName(),
              std::optional<QString>(QStringLiteral("20240131_142501_012")));
}

TEST_F(JobIntakeTest, KeysStayDistinctAcrossThreads)
{
    // Copies and imports take no controller lock: threads meeting in one millisecond must
    // still get keys of their own.
    intaketest::SteppingClock clock(c_dtBase, 40);
    intaketest::ScopedClock scoped(clock);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    constexpr int c_perThread = 30;
    std::vector<QStringList> made(4);
    std::vector<std::thread> threads;
    for (QStringList &keys : made)
        threads.emplace_back([&cl, &keys] {
            for (int i = 0; i < c_perThread; ++i)
                keys.append(cl._getNewSubDirName().value_or(QString()));
        });
    for (std::thread &thread : threads)
        thread.join();
    QSet<QString> distinct;
    for (const QStringList &keys : made)
        for (const QString &key : keys) {
            EXPECT_EQ(key.size(), 19);
            distinct.insert(key);
        }
    EXPECT_EQ(distinct.size(), 4 * c_perThread);
}

TEST_F(JobIntakeTest, PrinterCommandIntakePlacesTheInput)
{
    intaketest::SteppingClock clock(c_dtBase, 0);
    intaketest::ScopedClock scoped(clock);
    VqDirControler &vq = VqDirControler::getInstance();
    ASSERT_TRUE(vq.listupDirs());
    const QString outside = i_oDir.path() + QStringLiteral("/Client/Cmd.prn");
    writeFile(outside, "0123456789");

    struct Case {
        const char *name;
        QString path;
        bool forceCopy;
        QString storedName;  // in the job folder; empty: read in place
        bool throughHot;
    };
    // The hot-folder root as the input names it in other letters ("hOT" for "Hot").
    QString root = i_pEnv->queryHotRootDir_();
    root.chop(1);
    const QString other = QFileInfo(root).path() + QLatin1Char('/')
        + [](QString name) {
              for (QChar &c : name)
                  c = c.isUpper() ? c.toLower() : c.toUpper();
              return name;
          }(QFileInfo(root).fileName());
    ASSERT_NE(other, root);
    const QString otherCase = other + QStringLiteral("/Hot01/Cmd.0013");
    writeFile(otherCase, "0123456789");
    const Case cases[] = {
        // A hot-folder file keeps even a numeric extension on this method.
        {"Hot", hotFile(QStringLiteral("Cmd.0012"), "0123456789"), false,
         QStringLiteral("Cmd.0012"), true},
        {"HotRootInOtherLetters", otherCase, false, QStringLiteral("Cmd.0013"), true},
        {"Copied", outside, true, QStringLiteral("Cmd.prn"), false},
        {"InPlace", outside, false, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        foundation::STRING key;
        ASSERT_TRUE(vq.createJob(1, c.path, key, c.forceCopy));
        const QString newKey = key.getString();
        ASSERT_EQ(newKey.size(), 19);
        EXPECT_EQ(vq.getJobStatus(newKey), JobStatLiteral::IDX_JOB_STANDBY);
        JobDir job(VQ, jobPath(VQ, newKey));
        EXPECT_TRUE(exists(job.getWrkDir()));
        EXPECT_EQ(job.getPrinterNo(), 1);
        EXPECT_EQ(job.getPropDir()->getBoolean(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT)),
                  c.throughHot);
        if (c.storedName.isEmpty()) {
            EXPECT_EQ(job.getInputFilePath(), outside);
        } else {
            EXPECT_EQ(job.getInputFilePath(), job.getThisDir() + QLatin1Char('/') + c.storedName);
            EXPECT_EQ(test::readAll(job.getInputFilePath()), QByteArray("0123456789"));
        }
        const jobmodel::XmlVqx *vqx = job.getVqxInfo();
        ASSERT_NE(vqx, nullptr);
        EXPECT_EQ(vqx->getVqxFileSize(), std::optional<qint64>(10));
        EXPECT_EQ(vqx->getDate(), std::optional<QDateTime>(QDateTime::fromString(
                                      newKey.left(15), QStringLiteral("yyyyMMdd_HHmmss"))));
    }
    EXPECT_FALSE(exists(cases[0].path));
    EXPECT_TRUE(exists(outside));
    EXPECT_FALSE(exists(otherCase));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB003_SPL_MOVE"), 2);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB004_SPL_COPY"), 1);
}

TEST_F(JobIntakeTest, CreateJobFromAConditionWritesJobAndLayout)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    // The printer-driver port appends a number to the file it drops into the hot folder.
    const QString input = hotFile(QStringLiteral("Poster.ps.0012"), "%!PS-Adobe\n");

    const std::optional<int> conditionSize = condition->getSpoolInfo()->getSpoolFileSize();
    foundation::STRING key;
    ASSERT_TRUE(cl.createJob(1, input, key, condition.get(), false));
    const QString newKey = key.getString();
    ASSERT_EQ(newKey.size(), 19);
    const QString jobDir = jobPath(JobIntakeTestCL, newKey);
    const QString layoutPath = layoutDir(JobIntakeTestCL) + QLatin1Char('/') + newKey;
    for (const char *name : {"EditParam.xml", "SpoolInfo.xml", "JobDir.properties", "Poster.ps",
                             "wrk"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(exists(jobDir + QLatin1Char('/') + QString::fromLatin1(name)));
    }
    for (const char *name : {"PrintParam.xml", "AreaParam.xml", "LayoutParam.xml", "wrk"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(exists(layoutPath + QLatin1Char('/') + QString::fromLatin1(name)));
    }
    EXPECT_FALSE(exists(input));
    JobDir job(JobIntakeTestCL, jobDir);
    const PropJobDir *prop = job.getPropDir();
    EXPECT_TRUE(prop->getBoolean(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT)));
    EXPECT_TRUE(prop->getBoolean(QString::fromLatin1(PropJobDir::KEY_THROUGH_PRINTER_DRIVER)));
    EXPECT_EQ(prop->getString(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT_DIR)),
              i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01"));
    EXPECT_EQ(job.getInputFilePath(), jobDir + QStringLiteral("/Poster.ps"));
    EXPECT_EQ(job.getLayoutDir(), newKey);
    EXPECT_EQ(job.getPrinterNo(), 1);
    EXPECT_EQ(job.getSpoolInfo()->getSpoolFileSize(), std::optional<int>(11));
    EXPECT_EQ(job.getSpoolInfo()->getDate(),
              std::optional<QDateTime>(
                  QDateTime::fromString(newKey.left(15), QStringLiteral("yyyyMMdd_HHmmss"))));
    EXPECT_EQ(layoutJobs(JobIntakeTestCL, newKey), QStringList{newKey});
    EXPECT_EQ(cl.getJobStatus(newKey), JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_JOB003_SPL_MOVE"), 1);
    // The condition's own spool document is not the job's.
    EXPECT_EQ(condition->getSpoolInfo()->getSpoolFileSize(), conditionSize);
}

// Once an intake has registered its job, the job is the listing's like any other: a print
// recorded in its documents meanwhile shows as printed after the next full listing (not only
// after a restart).
TEST_F(JobIntakeTest, AJobMadeByAnIntakeIsReadAgainByTheNextListing)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    foundation::STRING key;
    ASSERT_TRUE(cl.createJob(1, hotFile(QStringLiteral("Poster.ps")), key, condition.get(), false));
    const QString made = key.getString();
    ASSERT_EQ(cl.getJobStatus(made), JobStatLiteral::IDX_JOB_STANDBY);

    // Printed as another process (or a restored copy) records it: on the disk only.
    {
        JobDir job(JobIntakeTestCL, jobPath(JobIntakeTestCL, made));
        job.createRipInfo()->setTimeCmdPrn(1234);
        ASSERT_TRUE(job.saveRipInfo());
    }
    ASSERT_TRUE(cl.listupDirs());
    EXPECT_EQ(cl.getJobStatus(made), JobStatLiteral::IDX_JOB_PRINTED);
    EXPECT_EQ(cl.getJobCount(), 1);
}

// What a hot-folder intake moves in is checked where it lies then: an entry swapped for a link
// or a pipe after the watcher looked goes back into the folder unread, and no job is made.
TEST_F(JobIntakeTest, AHotFolderEntryThatIsNoPlainFileGoesBackUnread)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString secret = i_oDir.path() + QStringLiteral("/secret.txt");
    writeFile(secret, "not for the job");
    hotFile(QStringLiteral("Beside.ps"));  // the hot folder, made with a file in it
    struct Case {
        const char *behaviour;
        QString sName;
        std::function<int(const QByteArray &path)> make;
    };
    const QByteArray target = QFile::encodeName(secret);
    const Case cases[] = {
        {"a link to a file elsewhere", QStringLiteral("Linked.ps"),
         [&](const QByteArray &path) { return ::symlink(target.constData(), path.constData()); }},
        {"a link leading nowhere", QStringLiteral("Dangling.ps"),
         [](const QByteArray &path) { return ::symlink("missing", path.constData()); }},
        {"a pipe", QStringLiteral("Pipe.ps"),
         [](const QByteArray &path) { return ::mkfifo(path.constData(), 0644); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QString input = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01/") + c.sName;
        ASSERT_EQ(c.make(QFile::encodeName(input)), 0);
        foundation::STRING key;
        EXPECT_FALSE(cl.createJob(1, input, key, condition.get(), false));
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(input).constData(), &info), 0) << "not given back";
        EXPECT_EQ(cl.getJobCount(), 0);
    }
    EXPECT_EQ(test::readAll(secret), QByteArray("not for the job"));
    EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(JobIntakeTest, IntakeWithoutAConditionMakesNothing)
{
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString input = hotFile(QStringLiteral("Poster.ps"));
    foundation::STRING key;
    EXPECT_FALSE(cl.createJob(1, input, key, nullptr, false));
    EXPECT_TRUE(exists(input));
    EXPECT_FALSE(exists(orgDir(JobIntakeTestCL)) && !QDir(orgDir(JobIntakeTestCL)).isEmpty());
    EXPECT_EQ(cl.getJobCount(), 0);
}

// Callers that hold only the class registry's interface (the job engine, the commands) reach
// every method's real controller: the printer-command one makes, copies and resets jobs, and the
// editable ones refuse the condition-less intake and the single-folder restore instead of
// answering success without a job.
TEST_F(JobIntakeTest, TheRegistrysInterfaceReachesTheRealControllers)
{
    const jobstoretest::RegisteredDirControlers registered;
    ASSERT_TRUE(registered.isRegistered());

    foundation::IfDirControler *vq = foundation::ClassUtil::getDirControlerInstance(VQ);
    ASSERT_NE(vq, nullptr);
    EXPECT_EQ(AbDirControler::forMethod(VQ), &VqDirControler::getInstance());
    ASSERT_TRUE(vq->listupDirs());
    foundation::STRING made;
    ASSERT_TRUE(vq->createJob(1, hotFile(QStringLiteral("Cmd.prn"), "0123"), made, false));
    foundation::STRING copy;
    ASSERT_TRUE(vq->duplicateJob(made.getString(), copy, false));
    EXPECT_NE(copy.getString(), made.getString());
    EXPECT_EQ(vq->getJobKeySet(), QStringList({made.getString(), copy.getString()}));
    ASSERT_TRUE(vq->setJobStatus(copy.getString(), JobStatLiteral::IDX_JOB_PRINTED));
    EXPECT_TRUE(vq->resetJobCondition(copy.getString()));
    EXPECT_EQ(vq->getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
    const std::optional<QString> next = vq->_getNewSubDirName();
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(vq->getJobKeySet().contains(*next));

    for (int method : {JobIntakeTestCL, static_cast<int>(MethodLiteral::IDX_APP_SEP),
                       static_cast<int>(MethodLiteral::IDX_RIP_SEP)}) {
        SCOPED_TRACE(method);
        foundation::IfDirControler *editable =
            foundation::ClassUtil::getDirControlerInstance(method);
        ASSERT_NE(editable, nullptr);
        EXPECT_EQ(editable->getMethod(), method);
        EXPECT_EQ(AbDirControler::forMethod(method), editable);
        ASSERT_TRUE(editable->listupDirs());
        const QString input = hotFile(QStringLiteral("Poster.ps"));
        foundation::STRING key;
        EXPECT_FALSE(editable->createJob(1, input, key, false));
        EXPECT_TRUE(key.getString().isEmpty());
        EXPECT_TRUE(exists(input));
        EXPECT_EQ(editable->getJobCount(), 0);
        EXPECT_EQ(editable->importJob(1, jobPath(VQ, made.getString())), std::nullopt);
        EXPECT_EQ(editable->getJobCount(), 0);
    }
    EXPECT_EQ(AbDirControler::forMethod(-1), nullptr);
}

TEST_F(JobIntakeTest, InputNamedLikeAJobFileIsRefusedBeforeItMoves)
{
    VqDirControler &vq = VqDirControler::getInstance();
    ASSERT_TRUE(vq.listupDirs());
    for (const char *name : {"VqxInfo.xml", "jobdir.PROPERTIES", "wrk"}) {
        SCOPED_TRACE(name);
        const QString input = hotFile(QString::fromLatin1(name), "client data");
        foundation::STRING key;
        EXPECT_FALSE(vq.createJob(1, input, key, false));
        EXPECT_EQ(test::readAll(input), QByteArray("client data"));
    }
    // Names of the editable method's numeric-extension form are checked after the strip.
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    const QString input = hotFile(QStringLiteral("SpoolInfo.xml.0001"), "client data");
    foundation::STRING key;
    EXPECT_FALSE(ClDirControler::getInstance().createJob(1, input, key, condition.get(), false));
    EXPECT_EQ(test::readAll(input), QByteArray("client data"));
    EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(orgDir(VQ)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(JobIntakeTest, FailedIntakeGivesTheClientsFileBack)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    struct Case {
        const char *name;
        int method;
        // Documents cannot be backed up, so the job's first save fails after the move; or the
        // documents are all written and only their sync at the end fails.
        bool failSync;
    };
    for (const Case &c : {Case{"Editable", JobIntakeTestCL, false},
                          Case{"PrinterCommand", VQ, false},
                          Case{"EditableUnsynced", JobIntakeTestCL, true}}) {
        SCOPED_TRACE(c.name);
        const QString input = hotFile(QStringLiteral("Client.0001"), "client data");
        failCopies(!c.failSync);
        // The origin note is synced before the file moves; the documents' sync fails after.
        const auto previousSync = foundation::DurableFile::setSyncForTest(
            c.failSync ? +[](int fd) { return isTakenNote(fd) ? 0 : EIO; } : nullptr);
        foundation::STRING key;
        const bool made = c.method == VQ
                              ? VqDirControler::getInstance().createJob(1, input, key, false)
                              : ClDirControler::getInstance().createJob(1, input, key,
                                                                        condition.get(), false);
        foundation::DurableFile::setSyncForTest(previousSync);
        failCopies(false);
        EXPECT_FALSE(made);
        EXPECT_EQ(test::readAll(input), QByteArray("client data"));
        EXPECT_TRUE(key.getString().isNull());
        EXPECT_EQ(QDir(orgDir(c.method)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList());
        if (c.method == JobIntakeTestCL) {
            EXPECT_EQ(QDir(layoutDir(c.method)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                      QStringList());
            EXPECT_EQ(ClDirControler::getInstance().getJobCount(), 0);
        }
    }
}

// A sync that waits until the test lets it go, and tells when it was reached.
struct HeldSync {
    static inline std::mutex oLock;
    static inline std::condition_variable oChanged;
    static inline bool bHeld = false;
    static inline int iReached = 0;

    static int sync(int)
    {
        std::unique_lock lock(oLock);
        ++iReached;
        oChanged.notify_all();
        oChanged.wait(lock, [] { return !bHeld; });
        return 0;
    }
    static bool waitReached()
    {
        std::unique_lock lock(oLock);
        return test::waitMoving([&](int ms) {
            return oChanged.wait_for(lock, std::chrono::milliseconds(ms),
                                     [] { return iReached > 0; });
        });
    }
    static void release()
    {
        std::scoped_lock lock(oLock);
        bHeld = false;
        oChanged.notify_all();
    }
};

// An intake waits for the disk without holding the controller's lock: while its sync is held
// the controller answers another caller at once; the new job is listed only once its files are
// synced, a reload of the list meanwhile included.
TEST_F(JobIntakeTest, IntakeWaitsForTheDiskWithoutTheControllersLock)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    foundation::STRING first;
    ASSERT_TRUE(cl.createJob(1, hotFile(QStringLiteral("First.ps")), first, condition.get(), false));

    HeldSync::bHeld = true;
    HeldSync::iReached = 0;
    const auto previousSync = foundation::DurableFile::setSyncForTest(&HeldSync::sync);
    bool made = false;
    const QString second = hotFile(QStringLiteral("Second.ps"));
    std::thread intake([&] {
        foundation::STRING key;
        made = cl.createJob(1, second, key, condition.get(), false);
    });
    const auto restore = qScopeGuard([&] {
        HeldSync::release();
        if (intake.joinable())
            intake.join();
        foundation::DurableFile::setSyncForTest(previousSync);
    });
    ASSERT_TRUE(HeldSync::waitReached());
    // A listing of the folder meanwhile (the job list's reload) finds the new job's folder but
    // leaves it to the intake, which lists it once it is on the disk.
    EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_TRUE(cl.listupJobKeys());
    EXPECT_EQ(cl.getJobKeySet(), QStringList{first.getString()});
    auto answered = std::async(std::launch::async, [&] {
        return cl.setJobStatus(first.getString(), JobStatLiteral::IDX_JOB_STANDBY);
    });
    EXPECT_TRUE(test::waitMoving([&](int ms) {
        return answered.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    }))
        << "the controller's lock was held across the sync";
    HeldSync::release();
    intake.join();
    EXPECT_TRUE(answered.get());
    EXPECT_TRUE(made);
    EXPECT_EQ(cl.getJobCount(), 2);
}

// A job whose intake ends is counted once throughout: as the intake until it is registered, then
// as the job. Counted twice for a moment, the last place of the list looked taken, and a hot
// folder's next file was held back or, when its spool start asked in that moment, turned away.
// With two places left, one intake after another runs while another thread keeps asking for
// room, which must be there every time.
TEST_F(JobIntakeTest, AnIntakeThatEndsNeverTakesTheLastPlaceFromAnother)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    constexpr int KEPT = AbDirControler::MAX_JOB_COUNT - 2;
    for (int n = 0; n < KEPT; ++n)
        makeJobFolder(JobIntakeTestCL,
                      QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0')));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    ASSERT_EQ(cl.getJobCount(), KEPT);

    std::atomic<bool> done{false};
    std::atomic<int> refused{0};
    std::atomic<int> asked{0};
    std::thread asking([&] {
        while (!done.load()) {
            if (!cl.checkJobCount())
                ++refused;
            ++asked;
        }
    });
    const auto stop = qScopeGuard([&] {
        done = true;
        asking.join();
    });
    // The intakes begin once the other thread asks.
    while (asked.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 40; ++round) {
        foundation::STRING made;
        ASSERT_TRUE(cl.createJob(1, hotFile(QStringLiteral("Round%1.ps").arg(round)), made,
                                 condition.get(), false));
        EXPECT_EQ(cl.getJobCount(), KEPT + 1);
        ASSERT_TRUE(cl.removeJob(made.getString()));
    }
    done = true;
    EXPECT_EQ(refused.load(), 0) << "a job was counted as its intake and as itself at once";
}

// What the new job's spool reads and writes as it is built (the spot document of the inspection)
// is made by the intake and synced with the other documents before the job is listed, so the
// spool's start has nothing of its own to wait for the disk for.
struct RecordedSync {
    static inline std::mutex oLock;
    static inline QStringList sSynced_l;

    static int sync(int fd)
    {
        const QString path = syncedPath(fd);
        std::scoped_lock lock(oLock);
        sSynced_l.append(path);
        return 0;
    }
};

TEST_F(JobIntakeTest, IntakeWritesAndSyncsTheSpoolsSpotDocumentWithTheOthers)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    RecordedSync::sSynced_l.clear();
    const auto previousSync = foundation::DurableFile::setSyncForTest(&RecordedSync::sync);
    foundation::STRING key;
    const bool made =
        cl.createJob(1, hotFile(QStringLiteral("Spots.ps")), key, condition.get(), false);
    foundation::DurableFile::setSyncForTest(previousSync);
    ASSERT_TRUE(made);
    const QString jobDir =
        QFileInfo(jobPath(JobIntakeTestCL, key.getString())).canonicalFilePath();
    for (const char *name : {"EditParam.xml", "SpotInput.properties"}) {
        SCOPED_TRACE(name);
        const QString path = jobDir + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(exists(path));
        EXPECT_TRUE(RecordedSync::sSynced_l.contains(path))
            << RecordedSync::sSynced_l.join(u' ').toStdString();
    }
}

TEST_F(JobIntakeTest, DuplicateWithoutRipDataDropsRipFiles)
{
    makeJob(JobIntakeTestCL, key(1), key(1), true);
    makeLayout(JobIntakeTestCL, key(1), {key(1)});
    for (const char *name : {"Rip_001.cmyk", "Rip_001.bin", "Rip_002.CMYK", "Rip.bin.txt"})
        writeFile(jobPath(JobIntakeTestCL, key(1)) + QLatin1Char('/') + QString::fromLatin1(name));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    for (const bool withRip : {false, true}) {
        SCOPED_TRACE(withRip ? "with RIP data" : "without RIP data");
        foundation::STRING key;
        ASSERT_TRUE(cl.duplicateJob(::kelp::jobstore::intaketest::StoreFixture::key(1), key,
                                    withRip));
        const QString newKey = key.getString();
        const QStringList files = filesOf(jobPath(JobIntakeTestCL, newKey));
        EXPECT_EQ(files.contains(QStringLiteral("Rip_001.cmyk")), withRip);
        EXPECT_EQ(files.contains(QStringLiteral("Rip_001.bin")), withRip);
        EXPECT_TRUE(files.contains(QStringLiteral("Rip_002.CMYK")));
        EXPECT_TRUE(files.contains(QStringLiteral("Rip.bin.txt")));
        EXPECT_TRUE(files.contains(QStringLiteral("Input.ps")));
        EXPECT_EQ(jobProperty(JobIntakeTestCL, newKey, PropJobDir::KEY_LAYOUT_DIR), newKey);
        EXPECT_EQ(layoutJobs(JobIntakeTestCL, newKey), QStringList{newKey});
        EXPECT_EQ(test::readAll(layoutDir(JobIntakeTestCL) + QLatin1Char('/') + newKey
                                + QStringLiteral("/PrintParam.xml")),
                  QByteArray("print of ") + this->key(1).toLatin1());
        JobDir copy(JobIntakeTestCL, jobPath(JobIntakeTestCL, newKey));
        EXPECT_EQ(copy.getSpoolInfo()->getDate(),
                  std::optional<QDateTime>(QDateTime::fromString(
                      newKey.left(15), QStringLiteral("yyyyMMdd_HHmmss"))));
        EXPECT_TRUE(cl.getJobKeySet().contains(newKey));
    }
    // The source is as it was.
    EXPECT_EQ(layoutJobs(JobIntakeTestCL, key(1)), QStringList{key(1)});
    EXPECT_TRUE(exists(jobPath(JobIntakeTestCL, key(1)) + QStringLiteral("/Rip_001.cmyk")));
}

// A copy of a printed job was never printed: it reads "Ready" at once and after the job list
// is read again from disk, whatever printed its source (print only, RIP and print, a tile) and
// whether its RIP data came along. The source stays printed.
TEST_F(JobIntakeTest, ADuplicateOfAPrintedJobIsNotPrinted)
{
    struct PrintedCase {
        const char *name;
        std::function<void(jobmodel::XmlRip &)> printed;
        bool withRip;
    };
    const PrintedCase cases[] = {
        {"PrintOnlyWithoutRipData", [](jobmodel::XmlRip &rip) { rip.setTimeCmdPrn(1234); },
         false},
        {"PrintOnlyWithRipData", [](jobmodel::XmlRip &rip) { rip.setTimeCmdPrn(1234); }, true},
        {"RipAndPrintInOnePass", [](jobmodel::XmlRip &rip) { rip.setTimeRIPnPrn(987); }, true},
    };
    for (const PrintedCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClDirControler::disposeInstance();
        QDir(orgDir(JobIntakeTestCL)).removeRecursively();
        QDir(layoutDir(JobIntakeTestCL)).removeRecursively();
        makeJob(JobIntakeTestCL, key(1), key(1));
        makeLayout(JobIntakeTestCL, key(1), {key(1)});
        {
            JobDir source(JobIntakeTestCL, jobPath(JobIntakeTestCL, key(1)));
            c.printed(*source.createRipInfo());
            ASSERT_TRUE(source.saveRipInfo());
            source.createTileInfo(1, 2)->setTimeRIPnPrn(55);
            ASSERT_TRUE(source.saveTileInfo(1, 2));
        }
        ClDirControler &cl = ClDirControler::getInstance();
        ASSERT_TRUE(cl.listupDirs());
        ASSERT_EQ(cl.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_PRINTED);

        foundation::STRING copy;
        ASSERT_TRUE(cl.duplicateJob(key(1), copy, c.withRip));
        EXPECT_EQ(cl.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
        {
            JobDir made(JobIntakeTestCL, jobPath(JobIntakeTestCL, copy.getString()));
            ASSERT_NE(made.getTileInfo(1, 2), nullptr);
            EXPECT_EQ(made.getTileInfo(1, 2)->getTimeRIPnPrn().value_or(-1), 0);
        }
        ClDirControler::disposeInstance();
        ClDirControler &listed = ClDirControler::getInstance();
        ASSERT_TRUE(listed.listupDirs());
        EXPECT_EQ(listed.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
        EXPECT_EQ(listed.getJobStatus(key(1)), JobStatLiteral::IDX_JOB_PRINTED);
    }
}

// A copy of a job whose last print failed has not run: it reads "Ready" at once and after the
// job list is read again from disk, while its source still reads "Failed".
TEST_F(JobIntakeTest, ADuplicateOfAFailedJobStartsReady)
{
    makeJob(JobIntakeTestCL, key(1), key(1));
    makeLayout(JobIntakeTestCL, key(1), {key(1)});
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    ASSERT_TRUE(cl.setJobStatus(key(1), JobStatLiteral::IDX_EXEC_PRINT));
    ASSERT_TRUE(cl.setJobStatus(key(1), JobStatLiteral::IDX_FAILED));
    foundation::STRING copy;
    ASSERT_TRUE(cl.duplicateJob(key(1), copy, true));
    EXPECT_EQ(cl.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
    ClDirControler::disposeInstance();
    ClDirControler &listed = ClDirControler::getInstance();
    ASSERT_TRUE(listed.listupDirs());
    EXPECT_EQ(listed.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_EQ(listed.getJobStatus(key(1)), JobStatLiteral::IDX_FAILED);
}

// The same for a printer-command job: its copy has not been sent to any printer.
TEST_F(JobIntakeTest, ADuplicateOfAPrintedCommandFileIsNotPrinted)
{
    VqDirControler &vq = VqDirControler::getInstance();
    ASSERT_TRUE(vq.listupDirs());
    foundation::STRING made;
    ASSERT_TRUE(vq.createJob(1, hotFile(QStringLiteral("Sent.prn"), "0123"), made, false));
    {
        JobDir source(VQ, jobPath(VQ, made.getString()));
        ASSERT_NE(source.getVqxInfo(), nullptr);
        source.getVqxInfo()->setTimePrn(4321);
        ASSERT_TRUE(source.saveVqxInfo());
    }
    VqDirControler::disposeInstance();
    VqDirControler &listed = VqDirControler::getInstance();
    ASSERT_TRUE(listed.listupDirs());
    ASSERT_EQ(listed.getJobStatus(made.getString()), JobStatLiteral::IDX_JOB_PRINTED);
    foundation::STRING copy;
    ASSERT_TRUE(listed.duplicateJob(made.getString(), copy, false));
    EXPECT_EQ(listed.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
    VqDirControler::disposeInstance();
    VqDirControler &again = VqDirControler::getInstance();
    ASSERT_TRUE(again.listupDirs());
    EXPECT_EQ(again.getJobStatus(copy.getString()), JobStatLiteral::IDX_JOB_STANDBY);
}

TEST_F(JobIntakeTest, FailedDuplicateRemovesBothNewFolders)
{
    makeJob(JobIntakeTestCL, key(1), key(1));
    makeLayout(JobIntakeTestCL, key(1), {key(1)});
    // A layout document that lists no job cannot be given the new key.
    makeLayout(JobIntakeTestCL, key(1), {});
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    foundation::STRING key;
    EXPECT_FALSE(cl.duplicateJob(this->key(1), key, false));
    EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{this->key(1)});
    EXPECT_EQ(QDir(layoutDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{this->key(1)});
    EXPECT_EQ(cl.getJobKeySet(), QStringList{this->key(1)});
}

TEST_F(JobIntakeTest, ImportGivesNewKeysToTheJobsAndTheirPositions)
{
    // A restored group of two, unpacked outside the job root.
    const QString source = i_oDir.path() + QStringLiteral("/Unpacked");
    makeJob(JobIntakeTestCL, key(1), key(1));
    makeJob(JobIntakeTestCL, key(2), key(1));
    makeLayout(JobIntakeTestCL, key(1), {key(1), key(2)});
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().rename(orgDir(JobIntakeTestCL), source + QStringLiteral("/Org")));
    ASSERT_TRUE(QDir().rename(layoutDir(JobIntakeTestCL), source + QStringLiteral("/Layout")));
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());

    const QStringList keys = cl.importJob(
        1, source + QStringLiteral("/Layout/") + key(1),
        {source + QStringLiteral("/Org/") + key(1), source + QStringLiteral("/Org/") + key(2)});
    ASSERT_EQ(keys.size(), 2);
    const QString layoutKey = jobProperty(JobIntakeTestCL, keys[0], PropJobDir::KEY_LAYOUT_DIR);
    EXPECT_EQ(jobProperty(JobIntakeTestCL, keys[1], PropJobDir::KEY_LAYOUT_DIR), layoutKey);
    EXPECT_EQ(layoutJobs(JobIntakeTestCL, layoutKey), keys);
    EXPECT_EQ(cl.getJobKeySet(), keys);
    EXPECT_TRUE(exists(jobPath(JobIntakeTestCL, keys[1]) + QStringLiteral("/Input.ps")));

    // A job the layout does not list: nothing of the import stays.
    const QStringList none = cl.importJob(1, source + QStringLiteral("/Layout/") + key(1),
                                          {source + QStringLiteral("/Org/") + key(3)});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(cl.getJobKeySet(), keys);
    EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(QDir(layoutDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{layoutKey});
}

// What a kill in the middle of an intake leaves on the disk: the job folder as it stands when
// the new job's files are being synced, copied aside at the first sync, which then fails (the
// intake then gives the file back and removes its folder, so the copy is all that shows it).
struct KilledAtSync {
    static inline std::filesystem::path from;
    static inline std::filesystem::path to;
    static inline bool bCopied = false;
    static inline std::mutex oLock;
    static int sync(int fd)
    {
        // The origin note is synced on its own before the file moves.
        if (isTakenNote(fd))
            return 0;
        // The syncs of one round may run side by side: one copy, made by the first.
        std::scoped_lock guard(oLock);
        // A save beside may rename its temporary while the copy runs: copied again then.
        for (int attempt = 0; attempt < 5 && !bCopied; ++attempt) {
            std::error_code error;
            std::filesystem::remove_all(to, error);
            std::filesystem::create_directories(to, error);
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
            bCopied = !error;
        }
        return EIO;
    }
};

// A file taken from a hot folder by an intake that was killed before its job was whole goes
// back to its hot folder, whole, when nothing stands at its name there; otherwise it stays in
// the job folder, and nothing is ever written over or through a link.
TEST_F(JobIntakeTest, AFileTakenByAKilledIntakeGoesBackOnlyWhereItHarmsNothing)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString hot = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01");
    const QString elsewhere = i_oDir.path() + QStringLiteral("/Elsewhere");
    QDir().mkpath(elsewhere);
    struct Case {
        const char *behaviour;
        QString sName;
        std::function<void(const QString &hotPath)> meanwhile;
        JobInput::Taken eExpected;
    };
    const Case cases[] = {
        {"the hot folder is free", QStringLiteral("Free.ps"), [](const QString &) {},
         JobInput::Taken::RETURNED},
        // The printer-driver port's number is dropped in the job; the file goes back as sent.
        {"a numbered file of the driver port", QStringLiteral("Port.ps.0012"),
         [](const QString &) {}, JobInput::Taken::RETURNED},
        {"a file of that name came meanwhile", QStringLiteral("Again.ps"),
         [](const QString &path) { writeFile(path, "a newer file"); }, JobInput::Taken::KEPT},
        {"the hot folder became a link", QStringLiteral("Linked.ps"),
         [&](const QString &) {
             ASSERT_TRUE(QDir(hot).removeRecursively());
             ASSERT_TRUE(QFile::link(elsewhere, hot));
         },
         JobInput::Taken::KEPT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QByteArray bytes = "%!PS\n% the only copy of " + c.sName.toUtf8() + "\n";
        const QString input = hotFile(c.sName, bytes);
        const QString snapshot = i_oDir.path() + QStringLiteral("/Killed/") + c.sName;
        KilledAtSync::from = orgDir(JobIntakeTestCL).toStdString();
        KilledAtSync::to = snapshot.toStdString();
        KilledAtSync::bCopied = false;
        const auto previousSync = foundation::DurableFile::setSyncForTest(&KilledAtSync::sync);
        foundation::STRING key;
        const bool made = cl.createJob(1, input, key, condition.get(), false);
        foundation::DurableFile::setSyncForTest(previousSync);
        ASSERT_FALSE(made);
        ASSERT_TRUE(KilledAtSync::bCopied);
        // As the kill left it: the file in the job folder only, and no job listed.
        ASSERT_TRUE(QFile::remove(input));
        const QStringList folders = QDir(snapshot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(folders.size(), 1);
        const QString jobFolder = jobPath(JobIntakeTestCL, folders.first());
        std::error_code error;
        std::filesystem::copy((snapshot + QLatin1Char('/') + folders.first()).toStdString(),
                              jobFolder.toStdString(), std::filesystem::copy_options::recursive,
                              error);
        ASSERT_FALSE(error);
        c.meanwhile(input);
        const QStringList elsewhereBefore =
            QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray beforeAtName = test::readAll(input);

        QString file;
        EXPECT_EQ(JobInput::giveBackTaken(jobFolder, &file), c.eExpected);
        if (c.eExpected == JobInput::Taken::RETURNED) {
            EXPECT_EQ(file, input);
            EXPECT_EQ(test::readAll(input), bytes);
            // A second look finds nothing left to give back.
            EXPECT_EQ(JobInput::giveBackTaken(jobFolder), JobInput::Taken::NONE);
        } else {
            EXPECT_EQ(test::readAll(file), bytes);
            EXPECT_TRUE(file.startsWith(jobFolder + QLatin1Char('/')));
            EXPECT_EQ(test::readAll(input), beforeAtName);
        }
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  elsewhereBefore);
        EXPECT_EQ(cl.getJobCount(), 0);
        ASSERT_TRUE(QDir(jobFolder).removeRecursively());
    }
}

// A job folder tells the start only what it knows: a copied-in client file (the client keeps
// the original) and a folder without a word of its origin are told apart from a taken file.
TEST_F(JobIntakeTest, JobFoldersThatTookNoHotFolderFileGiveNothingBack)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString client = i_oDir.path() + QStringLiteral("/Client/Copied.ps");
    writeFile(client, "%!PS\n");
    foundation::STRING made;
    ASSERT_TRUE(cl.createJob(1, client, made, condition.get(), true));
    EXPECT_EQ(JobInput::giveBackTaken(jobPath(JobIntakeTestCL, made.getString())),
              JobInput::Taken::NONE);

    // A folder with a file but neither a note nor a property file: its origin is unknown, so
    // the file may be the only copy and stays.
    const QString bare = makeJobFolder(JobIntakeTestCL, key(7));
    writeFile(bare + QStringLiteral("/Unknown.ps"), "whose?");
    QString file;
    EXPECT_EQ(JobInput::giveBackTaken(bare, &file), JobInput::Taken::KEPT);
    EXPECT_EQ(file, bare + QStringLiteral("/Unknown.ps"));
    EXPECT_EQ(test::readAll(file), QByteArray("whose?"));
    // Only the job's own files: nothing to keep.
    ASSERT_TRUE(QFile::remove(file));
    writeFile(bare + QStringLiteral("/EditParam.xml"), "<x/>");
    EXPECT_EQ(JobInput::giveBackTaken(bare), JobInput::Taken::NONE);
}

// The note of a taken file's origin is on the disk before the file leaves its hot folder: a
// power cut between the two still finds the note at the next start. Seen at the note's data
// sync, which must come while the file still stands in the hot folder and its job folder holds
// no copy yet; an intake whose note cannot be synced leaves the file where it is.
struct NoteSync {
    static inline QString sHotFile;
    static inline QString sNoteSyncedFrom;
    static inline bool bFail = false;

    static int sync(int fd)
    {
        if (!isTakenNote(fd))
            return 0;
        if (QFileInfo::exists(sHotFile))
            sNoteSyncedFrom = syncedPath(fd);
        return bFail ? EIO : 0;
    }
};

TEST_F(JobIntakeTest, TheOriginNoteIsOnTheDiskBeforeTheFileLeavesItsHotFolder)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    struct Case {
        const char *behaviour;
        bool bFail;
    };
    for (const Case &c : {Case{"the note is synced", false}, Case{"its sync fails", true}}) {
        SCOPED_TRACE(c.behaviour);
        const QString input = hotFile(QStringLiteral("Noted.ps"), "client data");
        NoteSync::sHotFile = input;
        NoteSync::sNoteSyncedFrom.clear();
        NoteSync::bFail = c.bFail;
        const QStringList before =
            QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const auto previousSync = foundation::DurableFile::setSyncForTest(&NoteSync::sync);
        foundation::STRING key;
        const bool made = cl.createJob(1, input, key, condition.get(), false);
        foundation::DurableFile::setSyncForTest(previousSync);
        EXPECT_FALSE(NoteSync::sNoteSyncedFrom.isEmpty())
            << "the note was not synced before the file moved";
        EXPECT_TRUE(NoteSync::sNoteSyncedFrom.contains(QStringLiteral("/wrk/")))
            << NoteSync::sNoteSyncedFrom.toStdString();
        EXPECT_EQ(made, !c.bFail);
        if (c.bFail) {
            EXPECT_EQ(test::readAll(input), QByteArray("client data"));
            EXPECT_EQ(QDir(orgDir(JobIntakeTestCL)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                      before);
            continue;
        }
        const QString folder = jobPath(JobIntakeTestCL, key.getString());
        EXPECT_FALSE(QFileInfo::exists(input));
        EXPECT_EQ(test::readAll(folder + QStringLiteral("/Noted.ps")), QByteArray("client data"));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/wrk/")
                                      + QLatin1String(JobInput::TAKEN_NOTE)));
    }
}

// A job folder of a taken file without its origin note (made before the note was kept) gives
// the file back by its property file: into the hot folder it came from, and a file the
// printer-driver port numbered under a name of the port's form again, so the hot folder takes
// it in as the same driver print; never over a file standing there.
TEST_F(JobIntakeTest, ATakenFileWithoutItsNoteGoesBackUnderItsHotFoldersForm)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString hot = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01/");
    struct Case {
        const char *behaviour;
        QString sDropped;
        QStringList standing;  // names in the hot folder when the start gives the file back
        QString sReturned;
    };
    const Case cases[] = {
        {"a plain name", QStringLiteral("Plain.ps"), {}, QStringLiteral("Plain.ps")},
        {"a numbered driver print", QStringLiteral("Port.ps.0012"), {},
         QStringLiteral("Port.ps.0001")},
        {"its first number taken meanwhile", QStringLiteral("Busy.ps.0012"),
         {QStringLiteral("Busy.ps.0001")}, QStringLiteral("Busy.ps.0002")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QByteArray bytes = "%!PS\n% the only copy of " + c.sDropped.toUtf8() + "\n";
        foundation::STRING key;
        ASSERT_TRUE(cl.createJob(1, hotFile(c.sDropped, bytes), key, condition.get(), false));
        const QString folder = jobPath(JobIntakeTestCL, key.getString());
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/wrk/")
                                  + QLatin1String(JobInput::TAKEN_NOTE)));
        for (const QString &name : c.standing)
            writeFile(hot + name, "standing");
        QString file;
        EXPECT_EQ(JobInput::giveBackTaken(folder, &file), JobInput::Taken::RETURNED);
        EXPECT_EQ(file, hot + c.sReturned);
        EXPECT_EQ(test::readAll(hot + c.sReturned), bytes);
        for (const QString &name : c.standing)
            EXPECT_EQ(test::readAll(hot + name), QByteArray("standing"));
        QStringList expected = c.standing;
        expected << c.sReturned;
        expected.sort();
        EXPECT_EQ(QDir(hot).entryList(QDir::Files, QDir::Name), expected);
        for (const QString &name : QDir(hot).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(hot + name));
    }
}

} // namespace
} // namespace kelp::jobstore
