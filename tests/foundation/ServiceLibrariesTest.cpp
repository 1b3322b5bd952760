#include "foundation/values/BOOLEAN.h"
#include "foundation/values/INTEGER.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/values/LONG.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/native/NativeProcess.h"
#include "foundation/logging/ProcessLogger.h"
#include "foundation/native/ScmAccess.h"
#include "foundation/native/SecurityControl.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"

#include "vex/VexErrorId.h"
#include "vex/VexFileIo7.h"
#include "vex/VexProc7.h"
#include "vex/VexScmAccs7.h"
#include "vex/VexScuCtrl7.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;
using nativetest::RecordingMainWindow;
using nativetest::ScopedMainWindow;
using servicetest::readJson;
using servicetest::RecordingCallback;
using servicetest::writeJson;

constexpr int OK = AbRipNativeParent::NATIVE_SUCCESS;
constexpr int FAILED = AbRipNativeParent::NATIVE_FAILED;

// The stand-ins read their folders and failure switches from the environment; the wrappers'
// error reports reach the (recording) main window.
class ServiceLibrariesTest : public logtest::SeamFixture {
protected:
    // i_oDir comes from the base class, so it exists before these members use its path. The two
    // failure variables start with a null string, which leaves operations working until a test
    // names one.
    ServiceLibrariesTest()
        : i_oFail("KELP_VEX_FAIL", QString()), i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_oServices("KELP_SERVICES", i_oDir.path() + QStringLiteral("/services.json")),
          i_oMainWindowGuard(&i_oMainWindow)
    {
    }

    QString servicesPath() const { return i_oDir.path() + QStringLiteral("/services.json"); }

    // Seeds one row per behaviour: a running service, a stopped one, one without a display name,
    // and one marked hung that never reaches the state asked for. An ASSERT in a helper leaves
    // only the helper, so after a failed write the calling test still runs on.
    void seedServices()
    {
        const QJsonObject services{
            {"AtServer",
             QJsonObject{{"displayName", "Miramar AppleTalk File Server"}, {"state", "running"}}},
            {"SharedAccess", QJsonObject{{"displayName", "Connection Sharing"},
                                         {"state", "stopped"}}},
            {"NoDisplayName", QJsonObject{{"state", "running"}}},
            {"Stuck", QJsonObject{{"displayName", "Stuck"}, {"state", "running"},
                                  {"hung", true}}},
        };
        ASSERT_TRUE(writeJson(servicesPath(), QJsonObject{{"services", services}}));
    }

    // Reads the table from disk on each call, so it sees what the library wrote and not what the
    // test seeded. An absent service or state comes back as an empty string, because missing JSON
    // values convert to empty ones.
    QString stateOf(const QString &service) const
    {
        return readJson(servicesPath())["services"].toObject()[service].toObject()["state"]
            .toString();
    }

    NativeDirGuard i_oNativeDir;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
    EnvGuard i_oServices;
    // Must be declared before i_oMainWindowGuard, which receives its address: members are built in
    // this order and destroyed in reverse, so the window outlives the guard that points to it.
    RecordingMainWindow i_oMainWindow;
    ScopedMainWindow i_oMainWindowGuard;
};

TEST_F(ServiceLibrariesTest, StopAndStartChangeTheRecordedState)
{
    struct Case {
        const char *sName;
        bool bStop;
        QString sService;
        // The hung row uses 0, so it runs into its timeout without holding up the test.
        int iTimeout;
        int iResult;
        // The row to inspect afterwards, spelled as in the table. It differs from sService where
        // the case of the name differs, or where the service is unknown; there AtServer is read,
        // to show that a failed stop did not touch another service.
        QString sTableName;
        QString sStateAfter;
    };
    const Case cases[] = {
        {"StopRunningService", true, "AtServer", 10, OK, "AtServer", "stopped"},
        {"StartStoppedService", false, "SharedAccess", 10, OK, "SharedAccess", "running"},
        {"StopStoppedServiceIsDoneAtOnce", true, "SharedAccess", 10, OK, "SharedAccess",
         "stopped"},
        {"StartRunningServiceIsDoneAtOnce", false, "AtServer", 10, OK, "AtServer", "running"},
        {"NamesMatchIgnoringCase", true, "atSERVER", 10, OK, "AtServer", "stopped"},
        {"UnknownServiceFails", true, "NoSuchService", 10, FAILED, "AtServer", "running"},
        {"HungServiceTimesOut", true, "Stuck", 0, FAILED, "Stuck", "running"},
    };
    ScmAccess &scm = ScmAccess::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Seeded again for each case, because earlier cases change the states. The first one
        // leaves AtServer stopped, while StartRunningServiceIsDoneAtOnce needs it running.
        seedServices();
        // The window keeps its messages across the cases, so the check below compares the count
        // before and after instead of looking for an empty list.
        const QStringList shownBefore = i_oMainWindow.shown();
        const int result = c.bStop ? scm.stopService(nullptr, c.sService, 100, c.iTimeout)
                                   : scm.startService(nullptr, c.sService, 100, c.iTimeout);
        EXPECT_EQ(result, c.iResult);
        EXPECT_EQ(stateOf(c.sTableName), c.sStateAfter);
        // A failure is reported to the operator, a success is not.
        EXPECT_EQ(i_oMainWindow.shown().size() > shownBefore.size(), c.iResult != OK);
    }
}

TEST_F(ServiceLibrariesTest, ExistenceAndDisplayNamesComeFromTheTable)
{
    seedServices();
    struct Case {
        QString sService;
        bool bExists;
        QString sDisplayName;
    };
    // Covers the fallbacks of the name lookup: a name in other letter case still finds its row, a
    // row without displayName answers the service name itself, and an unknown service answers an
    // empty string.
    const Case cases[] = {
        {"AtServer", true, "Miramar AppleTalk File Server"},
        {"sharedaccess", true, "Connection Sharing"},
        {"NoDisplayName", true, "NoDisplayName"},
        {"NoSuchService", false, ""},
    };
    ScmAccess &scm = ScmAccess::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sService.toStdString());
        BOOLEAN exists;
        // An unknown service is a valid answer and not an error: the call returns OK for all four
        // rows, and only the out value tells them apart.
        EXPECT_EQ(scm.isExistService(nullptr, c.sService, exists), OK);
        EXPECT_EQ(exists.getBoolean(), std::optional<bool>(c.bExists));
        EXPECT_EQ(scm.getServiceDisplayName(c.sService), c.sDisplayName);
    }
}

TEST_F(ServiceLibrariesTest, AMissingTableHasNoServicesAndABrokenOneIsAFailure)
{
    ScmAccess &scm = ScmAccess::getInstance();
    // Starts as true, so the false expected below can only come from the call. No table was seeded
    // here, and a missing one counts as an empty one.
    BOOLEAN exists(true);
    EXPECT_EQ(scm.isExistService(nullptr, "AtServer", exists), OK);
    EXPECT_EQ(exists.getBoolean(), std::optional<bool>(false));

    {
        // The inner scope closes the file, which flushes the text to disk before the library reads
        // it.
        QFile file(servicesPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    // On failure the out value keeps what the caller put in. A caller must therefore look at the
    // return code first, or it would take its own initial value for an answer.
    BOOLEAN untouched(true);
    EXPECT_EQ(scm.isExistService(nullptr, "AtServer", untouched), FAILED);
    EXPECT_EQ(untouched.getBoolean(), std::optional<bool>(true));
    EXPECT_EQ(scm.stopService(nullptr, "AtServer", 100, 10), FAILED);
    // The failed stop must not write the table back: the unreadable content stays byte for byte as
    // it was.
    EXPECT_EQ(kelp::test::readAll(servicesPath()), QByteArray("{ not json"));
}

TEST_F(ServiceLibrariesTest, TheDefaultServiceControlGoesStraightToTheServiceLibrary)
{
    seedServices();
    using Service = IfServiceControl::Service;
    // These calls answer true or false instead of a result code. Stopping comes first because the
    // seeded service is running; starting it first would change nothing and prove nothing.
    IfServiceControl &control = IfServiceControl::getInstance();
    EXPECT_TRUE(control.stopService(Service::AtServer));
    EXPECT_EQ(stateOf("AtServer"), "stopped");
    EXPECT_TRUE(control.startService(Service::AtServer));
    EXPECT_EQ(stateOf("AtServer"), "running");
    EXPECT_EQ(control.getServiceDisplayName(Service::AtServer), "Miramar AppleTalk File Server");
    // A service the table lacks cannot be stopped, and is named by its service name.
    EXPECT_FALSE(control.stopService(Service::AtSpool));
    EXPECT_EQ(control.getServiceDisplayName(Service::AtSpool), "Miramar AppleTalk Print Server");
}

TEST_F(ServiceLibrariesTest, ProcessesOfThisProgramAreCounted)
{
    NativeProcess &process = NativeProcess::getInstance();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // A lower bound only: this process counts itself, and other instances of the same test program
    // may be running at the same time.
    EXPECT_GE(process.getProcessCount(self), 1);
    EXPECT_EQ(process.getProcessCount(QStringLiteral("kelp-no-such-program")), 0);
}

// Programs are counted by the name they were started under, several names from one look. The
// names are this test's own, so programs of other tests running beside it are not counted.
TEST_F(ServiceLibrariesTest, RunningProgramsOfSeveralNamesAreCountedInOneLook)
{
    // Declared before the processes, so it is destroyed after them: on an early return from an
    // ASSERT the QProcess destructors kill the programs before their folder is removed.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QStringList names{QStringLiteral("kelp-count-a-") + tag, QStringLiteral("kelp-count-b-") + tag,
                            QStringLiteral("kelp-count-c-") + tag};
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> running;
    for (const auto &[name, count] : {std::pair{names.at(0), 1}, std::pair{names.at(1), 2}}) {
        const QString program = bin.filePath(name);
        // QFile::copy carries the permissions over, so the copy can be executed. Running a copy
        // gives the process a name of the test's choosing.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        for (int n = 0; n < count; ++n) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(program, {QStringLiteral("60")});
            // Waits until the program really runs; counting earlier could miss it.
            ASSERT_TRUE(running.back()->waitForStarted());
        }
    }
    // Counts come back in the order of the names asked for: one, two, and 0 for the third name,
    // which was never started.
    EXPECT_EQ(NativeProcess::getInstance().getProcessCounts(names), (QList<int>{1, 2, 0}));
    for (const auto &process : running) {
        process->kill();
        // Killing only sends the signal. Waiting lets the process end and be reaped, so the second
        // count cannot still find it.
        process->waitForFinished();
    }
    EXPECT_EQ(NativeProcess::getInstance().getProcessCounts(names), (QList<int>{0, 0, 0}));
}

TEST_F(ServiceLibrariesTest, MemoryFiguresArePlausible)
{
    INTEGER load;
    LONG totalPhys, availPhys, totalPage, availPage, totalVirtual, availVirtual, availExtended;
    ASSERT_EQ(NativeProcess::getInstance().getMemoryStatus(load, totalPhys, availPhys, totalPage,
                                                           availPage, totalVirtual, availVirtual,
                                                           availExtended),
              OK);
    // Tests that the values were set, not that they are nonzero: availExtended is expected to hold
    // 0 further down and must still pass here.
    ASSERT_TRUE(load.getInteger() && availExtended.getLong());
    EXPECT_GE(load.intValue(), 0);
    EXPECT_LE(load.intValue(), 100);
    EXPECT_GT(totalPhys.longValue(), 0);
    EXPECT_GT(availPhys.longValue(), 0);
    EXPECT_LE(availPhys.longValue(), totalPhys.longValue());
    EXPECT_GE(totalPage.longValue(), totalPhys.longValue());
    EXPECT_LE(availPage.longValue(), totalPage.longValue());
    EXPECT_GT(availVirtual.longValue(), 0);
    // Strictly less, since a running process already occupies part of its address space.
    EXPECT_LT(availVirtual.longValue(), totalVirtual.longValue());
    EXPECT_EQ(availExtended.longValue(), 0);
}

TEST_F(ServiceLibrariesTest, ProcessorUsageIsAPercentage)
{
    NativeProcess &process = NativeProcess::getInstance();
    for (int i = 0; i < 2; ++i) {
        const int usage = process.getCpuUsage();
        // The lower bound also excludes -1, the library's failure value for this operation.
        EXPECT_GE(usage, 0);
        EXPECT_LE(usage, 100);
    }
}

TEST_F(ServiceLibrariesTest, ShutDownAndRebootOnlySayWhatTheyWouldDo)
{
    nativetest::RecordingLogHandler *handler = nullptr;
    auto recorder = std::make_shared<nativetest::RecordingLogHandler>();
    // The raw pointer stays valid after removeHandler, because the local recorder still shares
    // ownership until the test ends.
    handler = recorder.get();
    Logger *logger = ProcessLogger::getLogger();
    logger->addHandler(recorder);
    NativeProcess &process = NativeProcess::getInstance();
    EXPECT_EQ(process.shutdown(), OK);
    EXPECT_EQ(process.reboot(), OK);
    // Detached before the checks, so the recorder does not stay on a logger that the test does not
    // own. Only EXPECT is used before this point, so a failed check cannot skip it.
    logger->removeHandler(recorder);
    const QString lines = handler->lines().join('\n');
    EXPECT_TRUE(lines.contains("would shut down")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("would restart")) << lines.toStdString();
}

TEST_F(ServiceLibrariesTest, RightsMeanWritingTheInstallationAndJobFolders)
{
    const QString base = i_oDir.path();
    ASSERT_TRUE(QDir(base).mkpath("install") && QDir(base).mkpath("jobs")
                && QDir(base).mkpath("readonly"));
    {
        QFile file(base + "/file.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(base + "/readonly", QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char *sName;
        QString sInstall;
        QString sJob;
        bool bAllowed;
        bool bNeedsNonRoot;
    };
    // The job folder may be missing as long as it can be made: jobs/new/deeper lacks two levels,
    // but jobs is writable. The two rows built on file.txt fail for root as well, since a path
    // cannot lead through a plain file and a file is no folder.
    const Case cases[] = {
        {"BothFoldersWritable", base + "/install", base + "/jobs", true, false},
        {"JobFolderNotMadeYetButCreatable", base + "/install", base + "/jobs/new/deeper", true,
         false},
        {"InstallFolderBelowAFile", base + "/file.txt/install", base + "/jobs", false, false},
        {"JobFolderIsAFile", base + "/install", base + "/file.txt", false, false},
        {"ReadOnlyInstallFolder", base + "/readonly", base + "/jobs", false, true},
    };
    SecurityControl &security = SecurityControl::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // root may write anywhere; that row only means something for other users.
        if (c.bNeedsNonRoot && ::geteuid() == 0)
            continue;
        EnvGuard install("KELP_INSTALL_DIR", c.sInstall);
        EnvGuard job("KELP_JOB_DIR", c.sJob);
        // All three questions are expected to get the same answer in each row.
        EXPECT_EQ(security.checkAdministrator(), c.bAllowed);
        EXPECT_EQ(security.checkImpersonateAccount(), c.bAllowed);
        EXPECT_EQ(security.checkImpersonateUser(), c.bAllowed);
    }
    QFile::setPermissions(base + "/readonly",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each stand-in operation fails on request, reports one error of its own library and returns
// its failure value. The libraries are called directly to see what they report.
TEST_F(ServiceLibrariesTest, EveryOperationCanBeMadeToFail)
{
    using namespace kelp::vex;
    NativeLibrary scmLibrary(QString::fromLatin1(IfVexScmAccs7::LIBRARY_NAME));
    NativeLibrary procLibrary(QString::fromLatin1(IfVexProc7::LIBRARY_NAME));
    NativeLibrary scuLibrary(QString::fromLatin1(IfVexScuCtrl7::LIBRARY_NAME));
    NativeLibrary fileLibrary(QString::fromLatin1(IfVexFileIo7::LIBRARY_NAME));
    auto *scm = scmLibrary.getInterface<IfVexScmAccs7>();
    auto *proc = procLibrary.getInterface<IfVexProc7>();
    auto *scu = scuLibrary.getInterface<IfVexScuCtrl7>();
    auto *file = fileLibrary.getInterface<IfVexFileIo7>();
    // Stops here if an interface is missing, since the cases below call through these pointers
    // unchecked.
    ASSERT_TRUE(scm && proc && scu && file);

    seedServices();
    const QString path = i_oDir.path() + "/a.txt";
    {
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("a");
    }
    QFile::copy(path, path + ".version");
    EnvGuard install("KELP_INSTALL_DIR", i_oDir.path());
    EnvGuard shares("KELP_SHARES", i_oDir.path() + "/shares.json");

    // Never asks to stop, so when folderWatching returns in its case, the failure switch ended it
    // and not the observer.
    class NoStop final : public IfVexFolderObserver {
    public:
        void notifyStart() override {}
        void inspectFolder() override {}
        bool queryStop() override { return false; }
        void notifyStop() override {}
    } observer;

    RecordingCallback cb;
    // Out parameters that the calls require; their contents are not checked, which is why v can be
    // passed four times to getVersionInfo.
    bool flag = false;
    qint32 v = 0;
    VexMemoryStatus memory;
    struct Case {
        const char *sLibrary;
        const char *sOperation;
        int iFirstDetail;  // the library's block of detail numbers
        // Hides how each operation signals failure: FAILED, an empty string, -1, or false for the
        // rights checks. isUsing is the odd one and answers true.
        std::function<bool()> fnFailed;
    };
    const Case cases[] = {
        {"VexScmAccs7", "initialize", 0x100, [&] { return scm->initialize(&cb) == FAILED; }},
        {"VexScmAccs7", "stopService", 0x100,
         [&] { return scm->stopService(&cb, "AtServer", 100, 10) == FAILED; }},
        {"VexScmAccs7", "startService", 0x100,
         [&] { return scm->startService(&cb, "AtServer", 100, 10) == FAILED; }},
        {"VexScmAccs7", "isExistService", 0x100,
         [&] { return scm->isExistService(&cb, "AtServer", flag) == FAILED; }},
        {"VexScmAccs7", "getServiceDisplayName", 0x100,
         [&] { return scm->getServiceDisplayName(&cb, "AtServer").isEmpty(); }},
        {"VexProc7", "initialize", 0x120, [&] { return proc->initialize(&cb) == FAILED; }},
        {"VexProc7", "shutdown", 0x120, [&] { return proc->shutdown(&cb) == FAILED; }},
        {"VexProc7", "reboot", 0x120, [&] { return proc->reboot(&cb) == FAILED; }},
        {"VexProc7", "getProcessCount", 0x120,
         [&] { return proc->getProcessCount(&cb, "test_foundation") == -1; }},
        {"VexProc7", "getMemoryStatus", 0x120,
         [&] { return proc->getMemoryStatus(&cb, memory) == FAILED; }},
        {"VexProc7", "getCpuUsage", 0x120, [&] { return proc->getCpuUsage(&cb) == -1; }},
        {"VexScuCtrl7", "initialize", 0x160, [&] { return scu->initialize(&cb) == FAILED; }},
        {"VexScuCtrl7", "checkImpersonateUser", 0x160,
         [&] { return !scu->checkImpersonateUser(&cb); }},
        {"VexScuCtrl7", "checkImpersonateAccount", 0x160,
         [&] { return !scu->checkImpersonateAccount(&cb); }},
        {"VexScuCtrl7", "checkAdministrator", 0x160,
         [&] { return !scu->checkAdministrator(&cb); }},
        {"VexFileIo7", "initialize", 0x140, [&] { return file->initialize(&cb) == FAILED; }},
        {"VexFileIo7", "removeShareFolder", 0x140,
         [&] { return file->removeShareFolder(&cb, "S") == FAILED; }},
        {"VexFileIo7", "removeFile", 0x140,
         [&] { return file->removeFile(&cb, path) == FAILED && QFile::exists(path); }},
        {"VexFileIo7", "removeDirectory", 0x140,
         [&] { return file->removeDirectory(&cb, i_oDir.path() + "/Log") == FAILED; }},
        {"VexFileIo7", "moveFile", 0x140,
         [&] { return file->moveFile(&cb, path, path + ".moved", true) == FAILED; }},
        // Unable to tell: "in use", so nobody takes a file that may still be written.
        {"VexFileIo7", "isUsing", 0x140, [&] { return file->isUsing(&cb, path); }},
        {"VexFileIo7", "isSharing", 0x140,
         [&] { return file->isSharing(&cb, i_oDir.path(), flag) == FAILED; }},
        {"VexFileIo7", "getWindowsDir", 0x140,
         [&] { return file->getWindowsDir(&cb).isEmpty(); }},
        {"VexFileIo7", "getVersionInfo", 0x140,
         [&] { return file->getVersionInfo(&cb, path, v, v, v, v) == FAILED; }},
        {"VexFileIo7", "getDiskSpace", 0x140,
         [&] { return file->getDiskSpace(&cb, i_oDir.path()) == -1; }},
        {"VexFileIo7", "getDiskFreeSpace", 0x140,
         [&] { return file->getDiskFreeSpace(&cb, i_oDir.path()) == -1; }},
        {"VexFileIo7", "folderWatching", 0x140,
         [&] { return file->folderWatching(&cb, i_oDir.path(), &observer) == FAILED; }},
        {"VexFileIo7", "copyFile", 0x140,
         [&] { return file->copyFile(&cb, path, path + ".copy", true) == FAILED; }},
        {"VexFileIo7", "addShareFolder", 0x140,
         [&] { return file->addShareFolder(&cb, i_oDir.path(), "S", "") == FAILED; }},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.sLibrary) + '.' + c.sOperation;
        SCOPED_TRACE(name.toStdString());
        // The switch takes library and operation joined by a dot, such as VexProc7.reboot. The
        // guard lives for one iteration, so only the operation under test is told to fail.
        EnvGuard fail("KELP_VEX_FAIL", name);
        EXPECT_TRUE(c.fnFailed());
        // The callback is shared by all cases, so its errors have to be taken out each time;
        // leftovers would break the count of exactly one in the next case.
        const auto errors = cb.takeErrors();
        // An ASSERT, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u);
        // The top twelve bits of the id name the source, and the lowest twelve hold the detail
        // number tested below.
        EXPECT_EQ(errors[0].iId & 0xfff00000, VEX_ERR_SOURCE);
        const int detail = errors[0].iId & 0xfff;
        EXPECT_GE(detail, c.iFirstDetail);
        // Each library owns 0x20 numbers. For VexFileIo7 that is 0x140 to 0x15f; 0x160 already
        // belongs to VexScuCtrl7, so an error reported by the wrong library is noticed.
        EXPECT_LT(detail, c.iFirstDetail + 0x20);
    }
    // A forced failure must leave no effect behind: the service was not stopped, and the refused
    // move and copy created no target file.
    EXPECT_EQ(stateOf("AtServer"), "running");
    EXPECT_FALSE(QFile::exists(path + ".moved") || QFile::exists(path + ".copy"));
}

} // namespace
} // namespace kelp::foundation
