// The end of the program: the orderly exit with its backups, service restart and cancelled jobs,
// the abort sequence, the refusal while a hot folder changes, one request only, and the
// libraries' release order.
#include "ShellTestSupport.h"
#include "../foundation/MessageTestSupport.h"

#include "shell/ServiceControler.h"

#include "engine/AbJobStructure.h"
#include "engine/IfJobBuilder.h"
#include "engine/JobControler.h"
#include "engine/OrbJobBuilder.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/Logger.h"
#include "foundation/native/NativeLibraryOrder.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <atomic>

namespace kelp::shell::shelltest {
namespace {

// Lets a test run the end of the program without ending the test process. The exit status and the
// released libraries are recorded in lists, and the tests compare those lists with what each way
// of ending should leave behind.
class EpilogueTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The environment must be set up first, since the files below are placed under its root.
        ASSERT_TRUE(Prologue::envInit());
        // Something in every folder the archives take, with files the archives leave out.
        for (const QString &file :
             {QStringLiteral("Adjust/Color/010501/A.properties"),
              QStringLiteral("Adjust/Color/010501/A.properties.bak"),
              QStringLiteral("Log/APPLICATION.log.0"), QStringLiteral("Log/APPLICATION.log.0.lck"),
              QStringLiteral("Printer/Printer_01.properties")})
            writeFile(root() + QLatin1Char('/') + file, "x");
        // The ender stands where the process would end: it notes the status and returns, so
        // control comes back to the test after exit() or abort().
        i_oEpilogue.setEnder([this](int status) { i_oEnded.append(status); });
        i_oEpilogue.setLibraryOrder(&i_oOrder);
        // Each wrapper does nothing in its first callback and notes its name in the second, so
        // i_sReleased_l shows the order of release. NativeSocket is registered by hand on top of
        // the listed names, so that a release outside the list would show up as an extra entry.
        for (const QString &name : i_oOrder.queryCleaningOrder() + QStringList{"NativeSocket"})
            i_oOrder.registerWrapper(name, [] {}, [this, name] { i_sReleased_l.append(name); });
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // The parent folders are made first, as QFile::open does not create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString backup(const QString &name) const
    {
        return root() + QStringLiteral("/Backup/") + name;
    }

    // The separate RIP service, stopped at start as the prologue does.
    void stopRipAtStart()
    {
        // The service table starts with the service running, so that the stop below is a real
        // change of state.
        setServices(QJsonObject{
            {"RIPService", QJsonObject{{"displayName", "RIP Service"}, {"state", "running"}}}});
        settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
        // The service is disposed of and added again after the table was replaced, so that the
        // controller takes it up from the new table.
        ServiceControler::getInstance().dispose(rip);
        ServiceControler::getInstance().add(rip);
        ASSERT_TRUE(Prologue::stopSirocco(&i_oUi.oPane));
        // Stopped is the common starting point: afterwards "running" shows that the exit restarted
        // the service, and "stopped" that it was left alone.
        ASSERT_EQ(service("RIPService")["state"].toString(), QStringLiteral("stopped"));
    }

    static QStringList entries(const QString &archive)
    {
        QStringList names;
        foundation::LONG total;
        EXPECT_TRUE(foundation::ZipUtil::getArchiveInfo(
            archive, names, total, foundation::SimpleExceptionHandler::getInstance()));
        // Sorted, so that comparisons do not depend on the order in which the archive was written.
        names.sort();
        return names;
    }

    Epilogue i_oEpilogue;
    // The two conditions are fixed to true and false here. EpilogueOrder passes true for both and
    // checks the full list.
    foundation::NativeLibraryOrder i_oOrder{[] { return true; }, [] { return false; }};
    // One entry for each time the ender is called, so a comparison with a one-element list checks
    // both the status and that the end came exactly once.
    QList<int> i_oEnded;
    QStringList i_sReleased_l;
};

TEST_F(EpilogueTest, OrderlyExitBacksUpRestartsTheServiceAndEndsWithZero)
{
    stopRipAtStart();
    i_oEpilogue.exit(true);
    // Status 0 marks the orderly end; the abort tests below expect 1.
    EXPECT_EQ(i_oEnded, QList<int>{0});
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("running"));
    // The settings file is copied as it is and must be equal byte for byte, while the five folders
    // go into archives.
    EXPECT_EQ(test::readAll(backup(QStringLiteral("AppEnv.xml"))),
              test::readAll(root() + QStringLiteral("/Env/AppEnv.xml")));
    for (const char *name : {"ENVs", "ADJUSTs", "ProfileDB", "LOGs", "PRINTERs"})
        EXPECT_TRUE(QFileInfo::exists(backup(QString::fromLatin1(name) + ".lmare"))) << name;
    // Entry names are relative to the installation; lock files and backup copies stay out.
    EXPECT_EQ(entries(backup(QStringLiteral("ADJUSTs.lmare"))),
              QStringList{"Adjust\\Color\\010501\\A.properties"});
    // SetUp put APPLICATION.log.0.lck beside the log, so an empty filter result shows that it was
    // skipped and not merely absent.
    EXPECT_EQ(entries(backup(QStringLiteral("LOGs.lmare"))).filter(".lck"), QStringList{});
    EXPECT_EQ(entries(backup(QStringLiteral("ProfileDB.lmare"))),
              QStringList{"Profile\\Profile.mdb"});
    // The expected order comes from the same object that is released, so this checks that the exit
    // follows the order; the order itself is spelled out in EpilogueOrder.
    EXPECT_EQ(i_sReleased_l, i_oOrder.queryCleaningOrder());
    EXPECT_TRUE(foundation::AppStat::getInstance().isFinalizing());
}

// One way to reach the abort sequence: orderly picks exit(true) instead of abort(), and
// outOfMemory sets the flag that turns such an exit into an abort.
struct AbortCase {
    const char *name;
    bool orderly;
    bool outOfMemory;
};

class AbortSequence : public EpilogueTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortSequence, StopsReleasesAndEndsWithOneWithoutBackups)
{
    stopRipAtStart();
    // Set before the end is requested, as the request has to find the flag. With it, exit(true)
    // must behave just like abort().
    foundation::AppStat::getInstance().setOutOfMemory(GetParam().outOfMemory);
    if (GetParam().orderly)
        i_oEpilogue.exit(true);
    else
        i_oEpilogue.abort();
    EXPECT_EQ(i_oEnded, QList<int>{1});
    // The Backup folder itself must be missing, which is stricter than finding no archives in it.
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Backup")));
    EXPECT_EQ(service("RIPService")["state"].toString(), QStringLiteral("stopped"));
    EXPECT_EQ(i_sReleased_l, i_oOrder.queryCleaningOrder());
}

INSTANTIATE_TEST_SUITE_P(Cases, AbortSequence,
                         ::testing::Values(AbortCase{"Abort", false, false},
                                           AbortCase{"ExitAfterOutOfMemory", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A job that waits for its printer: it counts the cancels it is given.
class WaitingJob final : public engine::AbJobStructure {
public:
    explicit WaitingJob(engine::JobKey key) : AbJobStructure(1, key) {}
    // Does nothing, so the job never finishes by itself and stays among the executing ones until
    // it is cancelled.
    void requestMethods() override {}
    bool cancelMethods() override
    {
        ++iCancelled;
        return true;
    }
    // Atomic, so that a cancel on another thread can be counted while the test reads the number.
    std::atomic<int> iCancelled{0};

protected:
    void _removed() override {}
};

// Makes a waiting job for the print command the test starts.
class WaitingJobBuilder final : public engine::IfJobBuilder {
public:
    // The layout is ignored, which is why the test can start the print with a null one.
    Structure buildColorPagesPrintOnly(const Layout &, int, engine::JobKey key) override
    {
        pMade = std::make_shared<WaitingJob>(key);
        return pMade;
    }
    // Shared with the controller, so that the test can still read the cancel count after the
    // controller has let go of the job.
    std::shared_ptr<WaitingJob> pMade;
};

// The orderly exit cancels the jobs still executing; the abort sequence leaves them alone, as it
// leaves the service and the backups.
TEST_F(EpilogueTest, OnlyTheOrderlyExitCancelsTheExecutingJobs)
{
    struct EndCase {
        const char *name;
        bool orderly;
        bool outOfMemory;
        int cancelled;
    };
    const EndCase cases[] = {
        {"OrderlyExit", true, false, 1},
        {"Abort", false, false, 0},
        {"ExitAfterOutOfMemory", true, true, 0},
    };
    foundation::ClassRegistry &classes = foundation::ClassRegistry::getInstance();
    const QString builderClass = QString::fromLatin1(engine::OrbJobBuilder::CLASS_NAME);
    WaitingJobBuilder builder;
    classes.unregisterClass(builderClass);
    // The registry hands out the address of the local builder. The guard below is declared after
    // the builder and therefore runs before it is destroyed, taking the registration away in time.
    classes.registerJobBuilder(builderClass, [&builder] { return &builder; });
    const auto restore = qScopeGuard([&] {
        engine::JobControler::getInstance().cancelAllJobs();
        classes.unregisterClass(builderClass);
    });
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An Epilogue acts on its first request and ignores later ones, so it is reset for each
        // case, along with the recorded end and the finalizing mark.
        i_oEpilogue.resetForTest();
        i_oEnded.clear();
        foundation::AppStat::getInstance().setFinalizing(false);
        // Jobs already executing are counted first, so that the check below concerns the one job
        // this case adds.
        const int before = engine::JobControler::getInstance().getExecutingJobCount();
        ASSERT_TRUE(engine::JobControler::getInstance().startColorPagesPrintOnly(nullptr, 1));
        ASSERT_NE(builder.pMade, nullptr);
        foundation::AppStat::getInstance().setOutOfMemory(c.outOfMemory);
        if (c.orderly)
            i_oEpilogue.exit(true);
        else
            i_oEpilogue.abort();
        // The case that cancels is also the one that ends orderly, so the expected status follows
        // from the cancel count: 1 gives status 0, and 0 gives status 1.
        EXPECT_EQ(i_oEnded, QList<int>{c.cancelled ? 0 : 1});
        EXPECT_EQ(builder.pMade->iCancelled.load(), c.cancelled);
        // With no job before, the orderly exit leaves 0 + 1 - 1 = 0 executing and the two aborts
        // leave 0 + 1 - 0 = 1.
        EXPECT_EQ(engine::JobControler::getInstance().getExecutingJobCount(),
                  before + 1 - c.cancelled);
        // Removes the job an abort left behind before the next case starts. It comes after the
        // checks because this cancel would raise the count they read.
        engine::JobControler::getInstance().cancelAllJobs();
    }
}

TEST_F(EpilogueTest, RefusedWhileAHotFolderChangesAndOnlyTheFirstRequestCounts)
{
    foundation::AppStat::getInstance().setHotFolderChanging(true);
    i_oEpilogue.exit(true);
    i_oEpilogue.abort();
    // A refused request must leave no trace: nothing ended, nothing marked as finalizing. It must
    // not use up the one request either, as the exit further down still has to work.
    EXPECT_TRUE(i_oEnded.isEmpty());
    EXPECT_FALSE(foundation::AppStat::getInstance().isFinalizing());

    foundation::AppStat::getInstance().setHotFolderChanging(false);
    i_oEpilogue.exit(true);
    // A second request, from the exception handler say, is ignored.
    i_oEpilogue.abort();
    i_oEpilogue.exit(true);
    // A second request that got through would show here as another entry, 1 from abort() or 0 from
    // exit().
    EXPECT_EQ(i_oEnded, QList<int>{0});
}

// A folder with content where an archive goes is replaced by the archive; a folder where the
// settings copy goes makes the copy fail: that is logged as a warning, the archives are still
// written, and the exit goes on.
TEST_F(EpilogueTest, ASettingsCopyThatCannotBeWrittenIsLoggedAndFailsAlone)
{
    QDir().mkpath(root() + QStringLiteral("/Backup"));
    QStringList archives;
    for (const char *name : {"ENVs", "ADJUSTs", "ProfileDB", "LOGs", "PRINTERs"})
        archives << backup(QString::fromLatin1(name) + ".lmare");
    const QString copy = backup(QStringLiteral("AppEnv.xml"));
    // The subfolder keeps each path from being an empty folder, so replacing it takes more than
    // removing a single directory.
    for (const QString &path : archives + QStringList{copy})
        QDir().mkpath(path + QStringLiteral("/blocked"));
    foundation::Logger *logger = foundation::AppLogger::getLogger();
    // The level is kept as an optional, since a logger may have none of its own, and is put back
    // the same way after the exit.
    const std::optional<foundation::LogLevel> level = logger->getLevel();
    auto log = std::make_shared<foundation::msgtest::RecordingLogHandler>();
    logger->setLevel(foundation::LogLevel::ALL);
    logger->addHandler(log);
    i_oEpilogue.exit(true);
    logger->removeHandler(log);
    logger->setLevel(level);
    EXPECT_EQ(i_oEnded, QList<int>{0});
    EXPECT_EQ(i_sReleased_l, i_oOrder.queryCleaningOrder());
    QStringList warned;
    for (const auto &line : log->getLines())
        if (line.oLevel == foundation::LogLevel::WARNING)
            warned << line.sText;
    // The lines are matched by the full path of the settings copy, so other warnings during the
    // exit do not disturb the count.
    EXPECT_EQ(warned.filter(copy).size(), 1) << warned.join('\n').toStdString();
    for (const QString &path : archives) {
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_EQ(warned.filter(path).size(), 0) << path.toStdString();
    }
}

// The order is written out in full here, with both conditions true, which brings NativeSocket into
// the list. The other tests compare against queryCleaningOrder(), so this is where a changed order
// is noticed.
TEST(EpilogueOrder, ReleasesTheLibrariesInTheFixedOrder)
{
    foundation::NativeLibraryOrder order([] { return true; }, [] { return true; });
    EXPECT_EQ(order.queryCleaningOrder(),
              (QStringList{"PrnStatIo", "PrnCmdIo", "OrbPsDriver", "ScmAccess", "ProfileDbAccess",
                           "PsAnalyze", "BmfAccess", "OrbRip", "CommandPrint", "IniAccess",
                           "PortManage", "ScannerControl", "NativeSocket", "SecurityControl",
                           "NativeFileIo", "NativeMessage", "NativeProcess", "RegistryAccess"}));
}

} // namespace
} // namespace kelp::shell::shelltest
