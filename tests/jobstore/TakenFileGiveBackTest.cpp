// A file a job took from a hot folder going back there: across drives (the hot folder a file
// system of its own in the test's folder where the test may mount one, else the file library's
// cross-drive way forced), with a client's drop and a kill in the middle of the copy, from job
// folders whose origin note does not match them, and through links a client made in the hot
// folder. Through the real intake and the start's give-back.
#include "IntakeTestSupport.h"

#include "jobstore/JobInput.h"

#include "foundation/files/FileOperation.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

#include <sys/mount.h>
#include <unistd.h>

namespace kelp::jobstore {
namespace givebacktest {

using foundation::MethodLiteral;

constexpr int CL = MethodLiteral::IDX_COLOR;

// What the child process of the kill test moves, and where.
constexpr const char *CHILD_SOURCE = "KELP_GIVEBACK_SOURCE";
constexpr const char *CHILD_FOLDER = "KELP_GIVEBACK_FOLDER";
constexpr const char *CHILD_NAME = "KELP_GIVEBACK_NAME";
constexpr const char *CHILD_STAGING = "KELP_GIVEBACK_STAGING";
constexpr const char *CHILD_FAIL = "KELP_GIVEBACK_FAIL";
constexpr const char *CHILD_FAIL_FILE = "KELP_GIVEBACK_FAIL_FILE";

constexpr const char *HOLD = "VexFileIo7.moveFileInto.hold";
constexpr const char *ACROSS = "VexFileIo7.renameInto";

// Several of the file library's copy blocks, so a copy can be held half way.
QByteArray bigBytes(const QByteArray &tag)
{
    QByteArray bytes = "%!PS\n% " + tag + "\n";
    bytes += QByteArray(3 * 1024 * 1024 + 17, 'x');
    return bytes;
}

class TakenFileGiveBackTest : public intaketest::StoreFixture {
protected:
    TakenFileGiveBackTest()
    {
        addPrinter(1, QStringLiteral("010501"));
        QDir().mkpath(hotFolder());
        i_sControl = i_oDir.path() + QStringLiteral("/vex-control");
        writeFile(i_sControl, "");
    }
    ~TakenFileGiveBackTest() override
    {
        if (i_bMounted)
            ::umount2(QFile::encodeName(hotFolder()).constData(), MNT_DETACH);
    }

    QString hotFolder() const { return i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01"); }
    QString jobPath(const QString &jobKey) const { return orgDir(CL) + QLatin1Char('/') + jobKey; }
    QStringList stagingIn(const QString &folder) const
    {
        QStringList found;
        for (const QString &name :
             QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (JobInput::isStagingName(name))
                found << name;
        return found;
    }

    // The hot folder on a drive of its own: a small file system mounted on it where this test
    // may mount one, else the file library told to move into it as across drives. Says which.
    std::string putHotFolderOnAnotherDrive()
    {
        const QByteArray target = QFile::encodeName(hotFolder());
        i_bMounted = ::mount("kelp-hot", target.constData(), "tmpfs", 0, "size=64m") == 0;
        if (i_bMounted)
            return "a file system of its own";
        i_sFail_l << QLatin1String(ACROSS);
        i_oFail.set(i_sFail_l.join(u','));
        return "the cross-drive way forced";
    }
    void setHeld(bool held) { writeFile(i_sControl, held ? QByteArray(HOLD) : QByteArray()); }
    // A job made by the real intake from the hot folder's file.
    QString takeIn(const QString &name, const QByteArray &bytes,
                   const std::shared_ptr<jobmodel::PropCondition> &condition)
    {
        writeFile(hotFolder() + QLatin1Char('/') + name, bytes);
        foundation::STRING key;
        EXPECT_TRUE(ClDirControler::getInstance().createJob(
            1, hotFolder() + QLatin1Char('/') + name, key, condition.get(), false));
        return key.getString().isEmpty() ? QString() : jobPath(key.getString());
    }

    QString i_sControl;
    QStringList i_sFail_l;
    bool i_bMounted = false;
};

// Across drives the file goes back as a copy under a name of the program's own, linked to its
// name only once whole: a file a client drops at that name meanwhile is never replaced and the
// taken file stays (in its job folder at the start; in the error folder, with the message,
// after a failed intake); with nothing dropped it is back, whole. No copy is left behind.
TEST_F(TakenFileGiveBackTest, AcrossDrivesAFileDroppedDuringTheCopyIsNeverReplaced)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    SCOPED_TRACE(putHotFolderOnAnotherDrive());
    i_oFailFile.set(i_sControl);
    struct Case {
        const char *behaviour;
        bool bFailedIntake; // the intake's own give-back, else the start's
        bool bDrop;
    };
    const Case cases[] = {
        {"the start gives it back", false, false},
        {"the start, a drop meanwhile", false, true},
        {"a failed intake gives it back", true, false},
        {"a failed intake, a drop meanwhile", true, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QString name = QStringLiteral("big%1.ps").arg(++n);
        const QString atName = hotFolder() + QLatin1Char('/') + name;
        const QByteArray bytes = bigBytes(name.toUtf8());
        const QByteArray dropped = "%!PS\n% the client's new file\n";
        QString jobFolder;
        if (!c.bFailedIntake) {
            jobFolder = takeIn(name, bytes, condition);
            ASSERT_FALSE(jobFolder.isEmpty());
            ASSERT_FALSE(QFileInfo::exists(atName));
        } else {
            writeFile(atName, bytes);
        }
        setHeld(true);
        if (c.bFailedIntake) {
            // Documents cannot be backed up: the job's first save fails after the move.
            QStringList fail = i_sFail_l;
            fail << QStringLiteral("VexFileIo7.copyFile");
            i_oFail.set(fail.join(u','));
        }
        JobInput::Taken taken = JobInput::Taken::NONE;
        bool made = true;
        std::thread giving([&] {
            if (c.bFailedIntake) {
                foundation::STRING key;
                made = cl.createJob(1, atName, key, condition.get(), false);
            } else {
                taken = JobInput::giveBackTaken(jobFolder);
            }
        });
        const bool copying = test::waitUntil([&] { return !stagingIn(hotFolder()).isEmpty(); });
        if (copying) {
            const QString staging = hotFolder() + QLatin1Char('/') + stagingIn(hotFolder()).first();
            // Held while it is written: in use, so nothing takes it.
            EXPECT_FALSE(foundation::FileOperation::isMovable(staging));
            if (c.bDrop)
                writeFile(atName, dropped);
        }
        setHeld(false);
        giving.join();
        i_oFail.set(i_sFail_l.join(u','));
        ASSERT_TRUE(copying) << "no copy was seen going back";
        EXPECT_EQ(stagingIn(hotFolder()), QStringList());
        if (!c.bDrop) {
            EXPECT_EQ(test::readAll(atName), bytes);
            if (c.bFailedIntake)
                EXPECT_FALSE(made);
            else
                EXPECT_EQ(taken, JobInput::Taken::RETURNED);
            continue;
        }
        EXPECT_EQ(test::readAll(atName), dropped) << "the client's drop was replaced";
        if (!c.bFailedIntake) {
            EXPECT_EQ(taken, JobInput::Taken::KEPT);
            EXPECT_EQ(test::readAll(jobFolder + QLatin1Char('/') + name), bytes);
            continue;
        }
        EXPECT_FALSE(made);
        // The job folder went; the file is whole in the error folder, and the operator told.
        QStringList kept;
        const QString err = i_pEnv->getErrDir_(CL);
        for (const QString &key : QDir(err).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (test::readAll(err + key + QLatin1Char('/') + name) == bytes)
                kept << key;
        EXPECT_EQ(kept.size(), 1) << "the taken file is not whole in the error folder";
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "IJ2_JOB037_TAKEN_KEPT"), 1);
        for (const QString &key : kept)
            ASSERT_TRUE(QDir(err + key).removeRecursively());
    }
}

// A give-back across drives killed in the middle of its copy leaves part of the file in the hot
// folder under the program's own name, which no scan takes, and the whole file in its job
// folder; the next start's give-back removes the part and puts the whole file back.
TEST_F(TakenFileGiveBackTest, AGiveBackKilledDuringItsCopyLeavesTheFileWholeInItsJob)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    SCOPED_TRACE(putHotFolderOnAnotherDrive());
    const QByteArray bytes = bigBytes("killed");
    const QString jobFolder = takeIn(QStringLiteral("big.ps"), bytes, condition);
    ASSERT_FALSE(jobFolder.isEmpty());
    setHeld(true);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CHILD_SOURCE), jobFolder + QStringLiteral("/big.ps"));
    environment.insert(QString::fromLatin1(CHILD_FOLDER), hotFolder());
    environment.insert(QString::fromLatin1(CHILD_NAME), QStringLiteral("big.ps"));
    environment.insert(QString::fromLatin1(CHILD_STAGING),
                       JobInput::stagingName(QFileInfo(jobFolder).fileName()));
    environment.insert(QString::fromLatin1(CHILD_FAIL), i_sFail_l.join(u','));
    environment.insert(QString::fromLatin1(CHILD_FAIL_FILE), i_sControl);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral("--gtest_filter=TakenFileGiveBackTest.DISABLED_MoveIntoTheHotFolder")});
    ASSERT_TRUE(child.waitForStarted());
    const bool copying = test::waitUntil(
        [&] { return !stagingIn(hotFolder()).isEmpty() || child.state() == QProcess::NotRunning; });
    const bool running = child.state() == QProcess::Running;
    if (running)
        ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    setHeld(false);
    ASSERT_TRUE(copying && running) << test::str(QString::fromLocal8Bit(child.readAll()));

    const QStringList left = stagingIn(hotFolder());
    ASSERT_EQ(left.size(), 1);
    EXPECT_LT(QFileInfo(hotFolder() + QLatin1Char('/') + left.first()).size(), bytes.size());
    EXPECT_FALSE(QFileInfo::exists(hotFolder() + QStringLiteral("/big.ps")));
    EXPECT_EQ(test::readAll(jobFolder + QStringLiteral("/big.ps")), bytes);

    // The next start.
    QString file;
    EXPECT_EQ(JobInput::giveBackTaken(jobFolder, &file), JobInput::Taken::RETURNED);
    EXPECT_EQ(test::readAll(hotFolder() + QStringLiteral("/big.ps")), bytes);
    EXPECT_EQ(stagingIn(hotFolder()), QStringList());
}

// The killed process of the test above: the move of the give-back alone.
TEST_F(TakenFileGiveBackTest, DISABLED_MoveIntoTheHotFolder)
{
    // Killed: the fixture's folder would be left behind.
    i_oDir.remove();
    i_oFail.set(qEnvironmentVariable(CHILD_FAIL));
    i_oFailFile.set(qEnvironmentVariable(CHILD_FAIL_FILE));
    EXPECT_TRUE(foundation::FileOperation::moveFileInto(
        qEnvironmentVariable(CHILD_SOURCE), qEnvironmentVariable(CHILD_FOLDER),
        qEnvironmentVariable(CHILD_NAME), qEnvironmentVariable(CHILD_STAGING)));
}

// An origin note that is not of its job's own input file counts as no note: with the job's
// property file the file goes back by it, into its own hot folder under its own name; without
// one nothing tells where it came from and it stays in its job folder. Never is the file
// deleted with its folder, nor anything else moved.
TEST_F(TakenFileGiveBackTest, ANoteNotOfTheJobsOwnInputCountsAsNone)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    struct Case {
        const char *behaviour;
        QString sName;
        bool bPropertyFile;
        JobInput::Taken eExpected;
    };
    const QString two = QStringLiteral("..");
    const QString up = QStringLiteral("../x");
    const QString off = QStringLiteral("Mine.pt");
    const QString own = QStringLiteral("JobDir.properties");
    const Case cases[] = {
        {"the parent folder", two, true, JobInput::Taken::RETURNED},
        {"a path out of the job", up, true, JobInput::Taken::RETURNED},
        {"one letter off", off, true, JobInput::Taken::RETURNED},
        {"the job's property file", own, true, JobInput::Taken::RETURNED},
        {"the parent folder, no property file", two, false, JobInput::Taken::KEPT},
        {"a path out of the job, no property file", up, false, JobInput::Taken::KEPT},
        {"one letter off, no property file", off, false, JobInput::Taken::KEPT},
        {"the job's property file, none there", own, false, JobInput::Taken::KEPT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QByteArray bytes = "%!PS\n% the only copy, " + QByteArray(c.behaviour) + "\n";
        const QString jobFolder = takeIn(QStringLiteral("Mine.ps"), bytes, condition);
        ASSERT_FALSE(jobFolder.isEmpty());
        const QString note =
            jobFolder + QStringLiteral("/wrk/") + QLatin1String(JobInput::TAKEN_NOTE);
        const QJsonObject written = QJsonDocument::fromJson(test::readAll(note)).object();
        ASSERT_FALSE(written.isEmpty());
        // The origin changed with the name where the name is one a file can have.
        QString from = written.value(QStringLiteral("from")).toString();
        if (c.sName == off)
            from = QFileInfo(from).path() + QLatin1Char('/') + off;
        writeFile(note, QJsonDocument(QJsonObject{{QStringLiteral("from"), from},
                                                  {QStringLiteral("name"), c.sName}})
                            .toJson());
        if (!c.bPropertyFile) {
            QFile::remove(jobFolder + QStringLiteral("/JobDir.properties"));
            QFile::remove(jobFolder + QStringLiteral("/JobDir.properties.bak"));
        }
        const QStringList ownFiles = QDir(jobFolder).entryList(QDir::Files);
        const QStringList hotBefore = QDir(hotFolder()).entryList(QDir::Files);

        QString file;
        EXPECT_EQ(JobInput::giveBackTaken(jobFolder, &file), c.eExpected);
        if (c.eExpected == JobInput::Taken::RETURNED) {
            EXPECT_EQ(file, hotFolder() + QStringLiteral("/Mine.ps"));
            EXPECT_EQ(test::readAll(hotFolder() + QStringLiteral("/Mine.ps")), bytes);
            QStringList left = ownFiles;
            left.removeAll(QStringLiteral("Mine.ps"));
            EXPECT_EQ(QDir(jobFolder).entryList(QDir::Files), left);
            ASSERT_TRUE(QFile::remove(hotFolder() + QStringLiteral("/Mine.ps")));
        } else {
            EXPECT_EQ(file, jobFolder + QStringLiteral("/Mine.ps"));
            EXPECT_EQ(test::readAll(file), bytes);
            EXPECT_EQ(QDir(jobFolder).entryList(QDir::Files), ownFiles);
            EXPECT_EQ(QDir(hotFolder()).entryList(QDir::Files), hotBefore);
        }
        EXPECT_TRUE(QFileInfo::exists(jobFolder + QStringLiteral("/EditParam.xml")));
        ASSERT_TRUE(QDir(jobFolder).removeRecursively());
    }
}

// A note's origin that reaches through a link a client made in the hot folder never moves the
// file there: the hot folder is taken only as a real folder, by its resolved path, and the
// file stays in its job folder; the link's target is left as it was.
TEST_F(TakenFileGiveBackTest, ANoteThroughALinkInTheHotFolderMovesNothingOutside)
{
    const std::shared_ptr<jobmodel::PropCondition> condition =
        makeCondition(QStringLiteral("Proof"), 1);
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    const QString outside = i_oDir.path() + QStringLiteral("/Outside");
    const QString other = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot02");
    QDir().mkpath(outside);
    QDir().mkpath(other);
    writeFile(outside + QStringLiteral("/own.txt"), "outside");
    struct Case {
        const char *behaviour;
        QString sTarget; // where the client's link "lnk" in the hot folder leads
        QString sFrom;   // the note's origin, below the hot folder
    };
    const Case cases[] = {
        {"up through a link out of the root", outside, QStringLiteral("lnk/../via.ps")},
        {"into a link out of the root", outside, QStringLiteral("lnk/via.ps")},
        {"into a link to another hot folder", other, QStringLiteral("lnk/via.ps")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const QByteArray bytes = "%!PS\n% via " + QByteArray(c.behaviour) + "\n";
        const QString jobFolder = takeIn(QStringLiteral("via.ps"), bytes, condition);
        ASSERT_FALSE(jobFolder.isEmpty());
        ASSERT_TRUE(QFile::link(c.sTarget, hotFolder() + QStringLiteral("/lnk")));
        const QString from = hotFolder() + QLatin1Char('/') + c.sFrom;
        const QString note =
            jobFolder + QStringLiteral("/wrk/") + QLatin1String(JobInput::TAKEN_NOTE);
        writeFile(note,
                  QJsonDocument(QJsonObject{{QStringLiteral("from"), from},
                                            {QStringLiteral("name"), QStringLiteral("via.ps")}})
                      .toJson());
        // The property file names the same place.
        JobDir job(CL, jobFolder);
        job.getPropDir()->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT_DIR),
                              QFileInfo(from).path());
        ASSERT_TRUE(job.savePropDir());
        const QStringList outsideBefore = QDir(outside).entryList(QDir::Files);
        const QStringList otherBefore = QDir(other).entryList(QDir::Files);

        QString file;
        EXPECT_EQ(JobInput::giveBackTaken(jobFolder, &file), JobInput::Taken::KEPT);
        EXPECT_EQ(file, jobFolder + QStringLiteral("/via.ps"));
        EXPECT_EQ(test::readAll(file), bytes);
        EXPECT_EQ(QDir(outside).entryList(QDir::Files), outsideBefore);
        EXPECT_EQ(QDir(other).entryList(QDir::Files), otherBefore);
        EXPECT_EQ(test::readAll(outside + QStringLiteral("/own.txt")), QByteArray("outside"));
        EXPECT_FALSE(QFileInfo::exists(i_pEnv->queryHotRootDir_() + QStringLiteral("via.ps")));
        ASSERT_TRUE(QFile::remove(hotFolder() + QStringLiteral("/lnk")));
        ASSERT_TRUE(QDir(jobFolder).removeRecursively());
    }
}

} // namespace givebacktest
} // namespace kelp::jobstore
