// The prologue's steps on a temporary installation: the environment document's recovery
// order, the profile database's lock and pending update, the one-instance lock and the count
// of running programs.
#include "ShellTestSupport.h"

#include "foundation/lang/AbMethodControlException.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kelp::shell::shelltest {
namespace {

class PrologueTest : public ShellFixture {
protected:
    // The three places a document can come from: the document, its copy beside it, and the copy in
    // the backup folder.
    QString envPath() const { return root() + QStringLiteral("/Env/AppEnv.xml"); }
    QString bakPath() const { return envPath() + QStringLiteral(".bak"); }
    QString exitCopyPath() const { return root() + QStringLiteral("/Backup/AppEnv.xml"); }

    // A complete environment document whose job root names the marker.
    QByteArray documentMarked(const QString &marker)
    {
        // Drops what an earlier call loaded, so that envInit() starts over and the marker goes
        // into a fresh document.
        ShellFixture::_reset();
        settings::XmlEnv::resetForTest();
        EXPECT_TRUE(Prologue::envInit());
        settings::XmlEnv *env = settings::XmlEnv::getInstance();
        env->setJobRootDirectory(marker);
        EXPECT_TRUE(env->saveProperty());
        // The bytes are taken before the files are deleted below. Both the document and its .bak
        // go, so that the next call starts from nothing and a test finds just the files it writes
        // itself.
        const QByteArray bytes = test::readAll(envPath());
        Prologue::resetForTest();
        settings::XmlEnv::resetForTest();
        QFile::remove(envPath());
        QFile::remove(bakPath());
        return bytes;
    }

    // Creates the folder if needed and replaces earlier content. A failed ASSERT_TRUE leaves this
    // function but not the calling test, which goes on without the file.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

struct EnvCase {
    const char *name;
    const char *document;  // "marked", "broken" or nullptr (absent)
    const char *backup;
    // Tested for null alone: any text puts the intact exit copy in place, so "broken" would have
    // no effect here.
    const char *exitCopy;
    const char *jobRoot;  // what the loaded document says; "" for a new default document
};

class EnvInitMatrix : public PrologueTest, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvInitMatrix, LoadsRestoresOrCreatesInTheFixedOrder)
{
    const EnvCase &c = GetParam();
    // All three documents are built before any is written, because documentMarked() deletes the
    // document and its .bak. Their different job roots later tell which file was loaded.
    const QByteArray good = documentMarked(QStringLiteral("/jobs/document"));
    const QByteArray exitCopy = documentMarked(QStringLiteral("/jobs/exit-copy"));
    const QByteArray backup = documentMarked(QStringLiteral("/jobs/backup"));
    // Cut off inside an attribute, so it cannot be parsed as XML.
    const QByteArray broken("<?xml version=\"1.0\"?><java><object class=");
    const auto pick = [&](const char *kind, const QByteArray &marked) {
        return QByteArray(kind) == "broken" ? broken : marked;
    };
    if (c.document)
        write(envPath(), pick(c.document, good));
    if (c.backup)
        write(bakPath(), pick(c.backup, backup));
    if (c.exitCopy)
        write(exitCopyPath(), exitCopy);

    // Loads anew, since documentMarked() has reset both the prologue and the environment document.
    ASSERT_TRUE(Prologue::envInit());
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(test::str(env->getJobRootDirectory()), c.jobRoot);
    // Holds for every row: a document that was missing must have been restored or created on disk,
    // not just in memory.
    EXPECT_TRUE(QFileInfo::exists(envPath()));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/Log")).isDir());
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/Tmp")).isDir());
}

// The exit copy counts only when a document or .bak exists but neither can be read. With both
// broken the job root is "/jobs/exit-copy"; with both absent the same exit copy is passed over and
// the job root is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvInitMatrix,
    ::testing::Values(
        EnvCase{"DocumentIsLoaded", "marked", nullptr, "present", "/jobs/document"},
        EnvCase{"BackupCopyRestoresAMissingDocument", nullptr, "marked", "present",
                "/jobs/backup"},
        EnvCase{"BrokenDocumentComesFromItsBackup", "broken", "marked", "present",
                "/jobs/backup"},
        EnvCase{"ExitCopyReplacesAnUnreadablePair", "broken", "broken", "present",
                "/jobs/exit-copy"},
        EnvCase{"NoPairMeansANewDocumentNotTheExitCopy", nullptr, nullptr, "present", ""},
        EnvCase{"NothingAtAllMeansANewDocument", nullptr, nullptr, nullptr, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrologueTest, NoInstallDirEndsTheStart)
{
    // Replaces the entry with a null string, which envInit() must treat as having no installation
    // folder.
    foundation::RegistryAccess().setSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                            foundation::RegistryLiteral::getRootKey(),
                                            QStringLiteral("InstallDir"), QString());
    EXPECT_THROW(Prologue::envInit(), foundation::AbMethodControlException);
    // The exception seen above does not leave start(); it arrives as status 1.
    EXPECT_EQ(start({}), 1);
    EXPECT_FALSE(i_oUi.bOpen);
}

TEST_F(PrologueTest, StaleProfileDatabaseLockIsRemoved)
{
    ASSERT_TRUE(Prologue::envInit());
    const QString lock = root() + QStringLiteral("/Profile/Profile.ldb");
    // Nobody holds this file, so it counts as left over: the check must delete it, succeed and
    // show no message.
    write(lock, "lock");
    EXPECT_TRUE(Prologue::checkProfileDbAccessibility());
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(i_oPresenter.texts().isEmpty());
}

struct UpdateCase {
    const char *name;
    bool pending;
    // What the tool runner returns; -1 is the row for a tool that could not be started.
    int exitValue;
    bool expected;
    int runs;
};

class ProfileDbUpdate : public PrologueTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ProfileDbUpdate, RunsTheToolWithItsArgumentsAndChecksItsExit)
{
    const UpdateCase &c = GetParam();
    ASSERT_TRUE(Prologue::envInit());
    if (c.pending)
        write(root() + QStringLiteral("/Profile/Profile_new.mdb"), "new");
    int runs = 0;
    QString program;
    QStringList arguments;
    // Takes the place of running the real tool and notes the call. It refers to this test's
    // locals, so it must not be called once the test has returned.
    Prologue::setToolRunner([&](const QString &p, const QStringList &a) {
        ++runs;
        program = p;
        arguments = a;
        return c.exitValue;
    });
    EXPECT_EQ(Prologue::checkProfileDbUpdate(), c.expected);
    EXPECT_EQ(runs, c.runs);
    // Without a pending file the runner was not called, so there is no program or argument list to
    // compare.
    if (!c.runs)
        return;
    EXPECT_EQ(program, root() + QStringLiteral("/Bin/ProfileManager7.exe"));
    EXPECT_EQ(arguments, (QStringList{"-h", "-d:", "-i:"}));
    const QStringList texts = i_oPresenter.texts();
    // A run shows one message, and a failed run adds a second that carries the exit value, such as
    // 3 or -1.
    ASSERT_EQ(texts.size(), c.expected ? 1 : 2);
    if (!c.expected) {
        EXPECT_TRUE(texts.last().contains(QString::number(c.exitValue))) << test::str(texts.last());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDbUpdate,
    ::testing::Values(UpdateCase{"NothingPending", false, 0, true, 0},
                      UpdateCase{"ToolSucceeds", true, 0, true, 1},
                      UpdateCase{"ToolFailsWithItsExitValue", true, 3, false, 1},
                      UpdateCase{"ToolCannotStart", true, -1, false, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrologueTest, OneInstanceLockAdmitsOneProgram)
{
    ASSERT_TRUE(Prologue::envInit());
    EXPECT_TRUE(Prologue::checkDuplication());
    // Another program on the same installation finds the lock taken.
    QLockFile other(root() + QStringLiteral("/Kelp.lck"));
    // A zero timeout makes tryLock() answer at once instead of waiting for the holder. A second
    // QLockFile on the same path conflicts even within one process.
    EXPECT_FALSE(other.tryLock(0));
    // Resetting the prologue releases its lock, which the next line proves by taking it.
    Prologue::resetForTest();
    EXPECT_TRUE(other.tryLock(0));
}

// The one-program lock as the installation's "Kelp.lck" stands: missing, left behind by a
// program that ended (its content naming it), or held by a running program's lock.
struct LockCase {
    const char *name;
    const char *left;  // the file's content before the start; nullptr: no file
    // The test itself takes the lock through a second QLockFile before the start asks for it.
    bool heldByAnother;
    bool admitted;
};

class InstanceLockCases : public PrologueTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(InstanceLockCases, OnlyALiveHolderRefusesTheStart)
{
    const LockCase &c = GetParam();
    ASSERT_TRUE(Prologue::envInit());
    const QString path = root() + QStringLiteral("/Kelp.lck");
    if (c.left)
        write(path, c.left);
    // Building the object does not touch the file; only tryLock() does, so leftover content from
    // above is still there when the start looks.
    QLockFile running(path);
    if (c.heldByAnother) {
        ASSERT_TRUE(running.tryLock(0));
    }
    EXPECT_EQ(Prologue::checkDuplication(), c.admitted);
    if (c.admitted) {
        // The file names this program now, as a program reading it finds it.
        EXPECT_TRUE(test::readAll(path).startsWith(
            QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        // The leftover was really taken over: the start holds a live lock, so a second taker is
        // refused until the reset, which also removes the file.
        EXPECT_FALSE(running.tryLock(0));
        Prologue::resetForTest();
        EXPECT_FALSE(QFileInfo::exists(path));
    } else {
        // QLockFile deletes its file on unlock. That it is gone afterwards shows that the refused
        // start left no lock file of its own.
        running.unlock();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// An empty string is not nullptr, so that row writes a file of zero bytes, which must not block
// the start any more than one naming an ended program does.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceLockCases,
    ::testing::Values(LockCase{"NoLockFile", nullptr, false, true},
                      LockCase{"LeftByAProgramThatEnded", "2147483000\nkelp\nhost\n", false, true},
                      LockCase{"LeftEmptyByAProgramKilledWhileWriting", "", false, true},
                      LockCase{"HeldByARunningProgram", nullptr, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Programs of the two counted names running beside the start: more than one of either name
// (the start itself counts as one) refuses it; both names are asked for in one count.
TEST_F(PrologueTest, AnotherProgramOfEitherNameRefusesTheStart)
{
    struct RunningCase {
        const char *name;
        int rips;
        int kelps;
        bool admitted;
    };
    // The start is included in the numbers, so 1 and 1 is admitted while 2 of either name is
    // refused even when the other is 0.
    const RunningCase cases[] = {
        {"NoneRunning", 0, 0, true},
        {"OneOfEachRunning", 1, 1, true},
        {"TwoRipsRunning", 2, 0, false},
        {"TwoKelpsRunning", 0, 2, false},
    };
    ASSERT_TRUE(Prologue::envInit());
    // The prologue is not reset between rows, so a check that was admitted must not make the next
    // one fail.
    for (const RunningCase &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> asked;
        Prologue::setProcessCounter([&](const QStringList &names) {
            asked << names;
            // Counts come back in the order the names were asked, "Rip.exe" first.
            return QList<int>{c.rips, c.kelps};
        });
        // Messages pile up over the rows, so only the growth is compared: none when admitted, one
        // when refused.
        const qsizetype shown = i_oPresenter.texts().size();
        EXPECT_EQ(Prologue::checkDuplication(), c.admitted);
        // One entry means the counter was called once, with both names together.
        EXPECT_EQ(asked, (QList<QStringList>{{"Rip.exe", "Kelp.exe"}}));
        EXPECT_EQ(i_oPresenter.texts().size() - shown, c.admitted ? 0 : 1);
    }
}

} // namespace
} // namespace kelp::shell::shelltest
