// The whole start on a temporary installation: the seams it wires, the maintenance modes and
// their exit statuses, the duplicate check, and two programs started at once.
#include "ShellTestSupport.h"

#include "shell/ServiceControler.h"

#include "jobmodel/PropJobDir.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"

#include "foundation/ClassUtil.h"
#include "foundation/native/IfModelControler.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/logging/MethodLiteral.h"
#include "gui/AudioPlayer.h"
#include "gui/IfImageResource.h"
#include "gui/ResourceLoader.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"
#include "settings/DocumentClasses.h"
#include "settings/ModelControler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>

#include <cstdio>
#include <iostream>

namespace kelp::shell::shelltest {
namespace {

class VexKelpStartTest : public ShellFixture {
protected:
    QString text(const char *key) const
    {
        return foundation::MsgLocalizer::getString(QString::fromLatin1(key));
    }
    bool paneHas(const char *key) const { return i_oUi.oPane.lines().contains(text(key)); }
    bool dialogHas(const QString &part) const
    {
        for (const QString &shown : i_oPresenter.texts())
            if (shown.contains(part))
                return true;
        return false;
    }
};

TEST_F(VexKelpStartTest, StartWiresEveryRealClassBehindItsSeam)
{
    setServices(QJsonObject{
        {"RIPService", QJsonObject{{"displayName", "RIP Service"}, {"state", "running"}}}});
    ASSERT_EQ(start({"-m:rmdrv", "-v:hollin"}), 0);
    EXPECT_EQ(&foundation::IfEpilogue::getInstance(), &Epilogue::getInstance());
    EXPECT_EQ(&foundation::IfMainWindowHolder::getInstance(), &MainWindowHolder::getInstance());
    EXPECT_EQ(&foundation::IfServiceControl::getInstance(), &ServiceControler::getInstance());
    EXPECT_EQ(&foundation::IfModelControler::getInstance(), &settings::ModelControler::getInstance());
    EXPECT_EQ(settings::Controlers::getModelControler(), &settings::ModelControler::getInstance());
    EXPECT_EQ(&foundation::IfSoundPlayer::getInstance(), &gui::AudioPlayer::getInstance());
    EXPECT_EQ(&gui::IfImageResource::getInstance(), &gui::ResourceLoader::getInstance());
    EXPECT_EQ(settings::AccessXml::getRegistry(), &settings::DocumentClasses::getRegistry());
    for (int method : {0, 1, 2, 3})
        EXPECT_NE(foundation::ClassUtil::getDirControlerInstance(method), nullptr) << method;
    // The services are registered, the versions recorded, the start window had the vendor.
    EXPECT_TRUE(ServiceControler::getInstance().isExistService(
        settings::PropSvcSiroccoRip::getInstance()));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Log/Version.properties")));
    EXPECT_EQ(i_oUi.sVendor, QStringLiteral("Hollin"));
    EXPECT_FALSE(i_oUi.bOpen);
    // The remove-driver mode's lines stay readable for its pause.
    EXPECT_TRUE(paneHas("IJ0_ENV054_CHK_PRN"));
    EXPECT_TRUE(paneHas("IJ0_MSC005_FINISH"));
    EXPECT_EQ(i_iPauses, 1);
    // The maintenance modes never touch the separate RIP service.
    EXPECT_EQ(service("RIPService")["stopRequests"].toInt(), 0);
}

TEST_F(VexKelpStartTest, SecondStartStopsAtTheDuplicateCheckBeforeTouchingAnything)
{
    QLockFile running(root() + QStringLiteral("/Kelp.lck"));
    ASSERT_TRUE(running.tryLock(0));
    const QString tmpFile = root() + QStringLiteral("/Tmp/running.tmp");
    QDir().mkpath(root() + QStringLiteral("/Tmp"));
    QFile(tmpFile).open(QIODevice::WriteOnly);
    EXPECT_EQ(start({"-m:rmdrv"}), 1);
    EXPECT_TRUE(dialogHas(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ1_APP014_ALREADY_RUNNING"), {QStringLiteral("LumoraStellar")})));
    // The running program's temporary files are its own.
    EXPECT_TRUE(QFileInfo::exists(tmpFile));
    EXPECT_FALSE(i_oUi.bOpen);
}

// What a backup or restore killed mid-way leaves in the temporary folder (the archive being
// written or not yet moved, an extraction folder with a file half written) is gone after the
// next start; a link among it goes, what the link leads to stays.
TEST_F(VexKelpStartTest, StartRemovesWhatAKilledBackupOrRestoreLeftInTmp)
{
    setServices(QJsonObject{
        {"RIPService", QJsonObject{{"displayName", "RIP Service"}, {"state", "running"}}}});
    const QString tmp = root() + QStringLiteral("/Tmp");
    const QString client = root() + QStringLiteral("/Client");
    const QString left[] = {
        QStringLiteral("all.luaj2.Xk3p9Q"),
        QStringLiteral("all.luaj2"),
        QStringLiteral("all/Tmp/BakupJob.properties"),
        QStringLiteral("all/Jobs/Org/CL/000001/EditParam.xml"),
        QStringLiteral("all/Jobs/Org/CL/000001/page001.cmyk.a8Zr2c"),
    };
    for (const QString &name : left) {
        QDir().mkpath(QFileInfo(tmp + QLatin1Char('/') + name).path());
        QFile file(tmp + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by a killed run");
    }
    QDir().mkpath(client);
    QFile kept(client + QStringLiteral("/poster.ps"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("%!PS");
    kept.close();
    ASSERT_TRUE(QFile::link(client, tmp + QStringLiteral("/all/Jobs/Client")));
    ASSERT_EQ(start({"-m:rmdrv", "-v:hollin"}), 0);
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                  | QDir::System),
              QStringList());
    EXPECT_TRUE(QFileInfo::exists(client + QStringLiteral("/poster.ps")));
}

TEST_F(VexKelpStartTest, NormalStartWithoutPrintersAbortsBeforeTheService)
{
    setServices(QJsonObject{
        {"RIPService", QJsonObject{{"displayName", "RIP Service"}, {"state", "running"}}}});
    // No installation of these tests registers a printer.
    EXPECT_EQ(start({}), 1);
    EXPECT_TRUE(dialogHas(text("EJ0_ENV077_NO_PRN_1")));
    EXPECT_EQ(service("RIPService")["stopRequests"].toInt(), 0);
}

// The maintenance modes leave a pending profile-database update for the next normal start.
class MaintenanceMode : public VexKelpStartTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(MaintenanceMode, LeavesThePendingProfileDatabaseUpdate)
{
    QFile pending(root() + QStringLiteral("/Profile/Profile_new.mdb"));
    ASSERT_TRUE(pending.open(QIODevice::WriteOnly));
    pending.write("new");
    pending.close();
    int runs = 0;
    // An update that would fail, ending the start, if it ran.
    Prologue::setToolRunner([&runs](const QString &, const QStringList &) {
        ++runs;
        return 3;
    });
    ScriptedFolders folders({});
    EXPECT_EQ(start({QString::fromLatin1(GetParam())}), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(pending.exists());
    Prologue::setToolRunner(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, MaintenanceMode, ::testing::Values("-m:rmdrv", "-m:chgdir"),
                         [](const auto &info) {
                             return std::string(info.index == 0 ? "RemoveDriver"
                                                                : "ChangeWorkFolder");
                         });

// The change of the work folder, from a start with job root old.
class ChangeWorkDir : public VexKelpStartTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Prologue::envInit());
        i_sOld = root() + QStringLiteral("/OldJobs");
        i_sNew = i_oStore.path() + QStringLiteral("/NewJobs");
        writeJob(i_sOld);
        settings::XmlEnv::getInstance()->setJobRootDirectory(i_sOld);
        ASSERT_TRUE(settings::XmlEnv::getInstance()->saveProperty());
        Prologue::resetForTest();
        settings::XmlEnv::resetForTest();
    }

    static void writeJob(const QString &jobRoot)
    {
        for (const char *file : {"/Org/Cl/20260101_000000_000/JobDir.properties",
                                 "/Layout/Cl/20260101_000000_000/LayoutParam.xml"}) {
            const QString path = jobRoot + QString::fromLatin1(file);
            QDir().mkpath(QFileInfo(path).path());
            QFile job(path);
            ASSERT_TRUE(job.open(QIODevice::WriteOnly));
            job.write("job");
        }
    }
    static bool hasJob(const QString &jobRoot)
    {
        return QFileInfo::exists(jobRoot + "/Org/Cl/20260101_000000_000/JobDir.properties")
            && QFileInfo::exists(jobRoot + "/Layout/Cl/20260101_000000_000/LayoutParam.xml");
    }
    QString storedJobRoot() const
    {
        return QString::fromUtf8(test::readAll(root() + QStringLiteral("/Env/AppEnv.xml")))
                       .contains(i_sNew)
            ? i_sNew
            : i_sOld;
    }

    QString i_sOld;
    QString i_sNew;
};

// Every file and folder below a folder, a file with its bytes, by its path inside the folder.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator at(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (at.hasNext()) {
        const QString path = at.next();
        files.insert(QDir(folder).relativeFilePath(path),
                     QFileInfo(path).isDir() ? QByteArray("(folder)") : test::readAll(path));
    }
    return files;
}

TEST_F(ChangeWorkDir, MovesTheJobsAfterRefusingUnsuitableFolders)
{
    // A path of three characters or fewer is a drive root.
    ScriptedFolders folders({i_sOld + QStringLiteral("/Inside"), root(), QStringLiteral("/"),
                             QStringLiteral("/a"), QStringLiteral("/ab"), i_sNew});
    EXPECT_EQ(start({"-m:chgdir"}), 0);
    EXPECT_EQ(folders.iAsked, 6);
    for (const char *advice : {"AJ0_ENV069_NESTED_DIR", "AJ0_ENV066_INSTALL_DIR",
                               "AJ0_ENV067_ROOT_DIR"})
        EXPECT_TRUE(dialogHas(text(advice))) << advice;
    EXPECT_TRUE(hasJob(i_sNew));
    EXPECT_FALSE(QFileInfo::exists(i_sOld + QStringLiteral("/Org")));
    EXPECT_FALSE(QFileInfo::exists(i_sOld + QStringLiteral("/Layout")));
    EXPECT_EQ(storedJobRoot(), i_sNew);
    EXPECT_TRUE(paneHas("IJ0_ENV064_MOVED"));
    EXPECT_EQ(i_iPauses, 1);
}

TEST_F(ChangeWorkDir, OldFolderInsideTheNewOneIsRefused)
{
    // The parent of the installation holds the old job root: refused; then cancelled.
    ScriptedFolders folders({root() + QStringLiteral("/..")});
    EXPECT_EQ(start({"-m:chgdir"}), 0);
    EXPECT_TRUE(dialogHas(text("AJ0_ENV069_NESTED_DIR")));
    EXPECT_TRUE(hasJob(i_sOld));
}

TEST_F(ChangeWorkDir, CancelledChooserKeepsEverythingAndEndsWithZero)
{
    ScriptedFolders folders({});
    EXPECT_EQ(start({"-m:chgdir"}), 0);
    EXPECT_TRUE(hasJob(i_sOld));
    EXPECT_EQ(storedJobRoot(), i_sOld);
    EXPECT_FALSE(paneHas("IJ0_ENV064_MOVED"));
    EXPECT_FALSE(paneHas("EJ0_ENV065_MOVE"));
}

TEST_F(ChangeWorkDir, FailedCopyKeepsTheOldJobsAndEndsWithOne)
{
    test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexFileIo7.copyFile"));
    ScriptedFolders folders({i_sNew});
    EXPECT_EQ(start({"-m:chgdir"}), 1);
    EXPECT_TRUE(hasJob(i_sOld));
    EXPECT_FALSE(QFileInfo::exists(i_sNew + QStringLiteral("/Org")));
    EXPECT_EQ(storedJobRoot(), i_sOld);
    EXPECT_TRUE(paneHas("EJ0_ENV061_COPY_JOB"));
    EXPECT_TRUE(paneHas("EJ0_ENV065_MOVE"));
}

// A move into a folder that holds the jobs of an earlier job root fails: both folders stay as
// they were, and the pane says so.
class FailedMove : public ChangeWorkDir {
protected:
    void move(const QString &fail)
    {
        for (const QString &file : {QStringLiteral("/Org/Cl/20250505_000000_000/JobDir.properties"),
                                    QStringLiteral("/Layout/Cl/20250505_000000_000/LayoutParam.xml")}) {
            QDir().mkpath(QFileInfo(i_sNew + file).path());
            QFile job(i_sNew + file);
            ASSERT_TRUE(job.open(QIODevice::WriteOnly));
            job.write("earlier job");
        }
        const QMap<QString, QByteArray> oldBefore = filesBelow(i_sOld);
        const QMap<QString, QByteArray> newBefore = filesBelow(i_sNew);
        test::ScopedEnv failing("KELP_VEX_FAIL", fail);
        ScriptedFolders folders({i_sNew});
        EXPECT_EQ(start({"-m:chgdir"}), 1);
        EXPECT_EQ(filesBelow(i_sOld), oldBefore);
        EXPECT_EQ(filesBelow(i_sNew), newBefore);
        EXPECT_EQ(storedJobRoot(), i_sOld);
        EXPECT_TRUE(paneHas("EJ0_ENV061_COPY_JOB"));
        EXPECT_TRUE(paneHas("EJ0_ENV065_MOVE"));
        EXPECT_TRUE(i_oUi.oPane.lines().contains(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ2_ENV083_MOVE_UNDONE"), {i_sOld, i_sNew})))
            << test::str(i_oUi.oPane.lines().join(u'\n'));
    }
};

TEST_F(FailedMove, NoFileCanBeCopied)
{
    move(QStringLiteral("VexFileIo7.copyFile"));
}

TEST_F(FailedMove, TheJobsAreCopiedButNotTheLayouts)
{
    // A layout file that cannot be read: the jobs are copied, the layouts are not.
    ASSERT_TRUE(QFile::link(i_sOld + QStringLiteral("/nowhere"),
                            i_sOld + QStringLiteral("/Layout/Cl/20260101_000000_000/gone.xml")));
    move(QString());
}

TEST_F(VexKelpStartTest, ChangeWorkFolderWithoutAJobRootHasNothingToMove)
{
    ScriptedFolders folders({});
    EXPECT_EQ(start({"-m:chgdir"}), 0);
    EXPECT_EQ(folders.iAsked, 0);
    EXPECT_TRUE(paneHas("AJ0_ENV068_NO_ORG_WORK_DIR"));
    EXPECT_FALSE(paneHas("IJ0_ENV064_MOVED"));
}

// The folders the start empties, on an installation whose job root is chosen (or not).
class OwnFolders : public VexKelpStartTest {
protected:
    // Saves the environment document with the job root, as a chosen one is saved.
    void saveJobRoot(const QString &jobRoot)
    {
        ASSERT_TRUE(Prologue::envInit());
        settings::XmlEnv::getInstance()->setJobRootDirectory(jobRoot);
        ASSERT_TRUE(settings::XmlEnv::getInstance()->saveProperty());
        Prologue::resetForTest();
        settings::XmlEnv::resetForTest();
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                      | QDir::System);
    }
    bool linkRefused(const QString &folder) const
    {
        return dialogHas(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("EJ1_DIR002_LINKED"), {QDir::toNativeSeparators(folder)}));
    }
    QString outside() const { return i_oStore.path() + QStringLiteral("/Outside"); }
    QString jobs() const { return root() + QStringLiteral("/Jobs"); }
};

// A job root that was never chosen (a fresh installation has none; this one names a folder
// relative to wherever the program runs) gives no error folder of the start's own: what lies
// at that name outside the installation stays. The temporary folder is emptied as before.
TEST_F(OwnFolders, WithoutAChosenJobRootNoErrorFolderIsEmptied)
{
    write(outside() + QStringLiteral("/Jobs/Err/probe.txt"), "probe");
    write(outside() + QStringLiteral("/Jobs/Err/dir/inner.txt"), "inner");
    write(root() + QStringLiteral("/Tmp/left.tmp"), "left");
    saveJobRoot(QStringLiteral("Jobs"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outside()));
    const std::optional<int> status = start({"-m:rmdrv"});
    QDir::setCurrent(before);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::readAll(outside() + QStringLiteral("/Jobs/Err/probe.txt")), "probe");
    EXPECT_EQ(test::readAll(outside() + QStringLiteral("/Jobs/Err/dir/inner.txt")), "inner");
    EXPECT_EQ(entries(root() + QStringLiteral("/Tmp")), QStringList());
}

// A link in place of the temporary or the error folder is refused with a message; the folder
// it leads to keeps every entry. The other folder, a real one, is emptied.
class LinkedFolder : public OwnFolders, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkedFolder, IsRefusedAndNothingIsDeletedThroughIt)
{
    const bool tmpLinked = GetParam();
    saveJobRoot(jobs());
    const QString linked =
        tmpLinked ? root() + QStringLiteral("/Tmp") : jobs() + QStringLiteral("/Err");
    const QString real =
        tmpLinked ? jobs() + QStringLiteral("/Err") : root() + QStringLiteral("/Tmp");
    for (const char *name : {"a.txt", "b.txt", "c.txt", "all.luaj2", "folder/inner.txt"})
        write(outside() + QLatin1Char('/') + QLatin1String(name), name);
    QDir(linked).removeRecursively();
    QDir().mkpath(QFileInfo(linked).path());
    ASSERT_TRUE(QFile::link(outside(), linked));
    write(real + QStringLiteral("/left.tmp"), "left");
    EXPECT_EQ(start({"-m:rmdrv"}), 0);
    EXPECT_EQ(entries(outside()),
              QStringList({"a.txt", "all.luaj2", "b.txt", "c.txt", "folder"}));
    EXPECT_EQ(test::readAll(outside() + QStringLiteral("/folder/inner.txt")), "folder/inner.txt");
    EXPECT_TRUE(linkRefused(linked));
    EXPECT_EQ(entries(real), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkedFolder, ::testing::Values(true, false),
                         [](const auto &info) {
                             return std::string(info.param ? "Tmp" : "Err");
                         });

// The error folder's job folders at the start: a file a job took from a hot folder goes back
// there whole, unless a file of that name stands there now (then it stays where it is, and the
// operator is told where); a spool that failed on the file itself keeps its course (its folder
// goes).
TEST_F(OwnFolders, TakenFilesInTheErrorFolderGoBackToTheirHotFolder)
{
    constexpr int CL = foundation::MethodLiteral::IDX_COLOR;
    saveJobRoot(jobs());
    ASSERT_TRUE(Prologue::envInit());
    const settings::XmlEnv &env = *settings::XmlEnv::getInstance();
    const QString hot = env.queryHotRootDir() + QStringLiteral("/Hot01");
    const QString err = env.getErrDir_(CL);
    const QString staging = root() + QStringLiteral("/Staging");
    // An intake that could neither make its job nor give the file back (a file of that name
    // had come meanwhile) kept it in the error folder.
    const auto keptByAFailedIntake = [&](const QString &key, const QString &name) {
        write(staging + QLatin1Char('/') + name, "only copy of " + name.toUtf8());
        write(hot + QLatin1Char('/') + name, "newer " + name.toUtf8());
        jobstore::JobInput::Placed placed;
        placed.sMovedFrom = hot + QLatin1Char('/') + name;
        placed.sMovedTo = staging + QLatin1Char('/') + name;
        ASSERT_TRUE(jobstore::JobInput::giveBack(placed, err, key));
    };
    // A job whose spool ended in the error folder, with its taken file.
    const auto spoolEnded = [&](const QString &key, const QString &name, bool rejected) {
        const QString folder = err + key;
        write(folder + QLatin1Char('/') + name, "only copy of " + name.toUtf8());
        jobstore::JobDir job(CL, folder);
        job.getPropDir()->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT), true);
        job.getPropDir()->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT_DIR),
                              hot);
        job.setInputFilePath(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(job.savePropDir());
        if (rejected) {
            ASSERT_TRUE(jobstore::JobInput::markRejected(folder));
        }
    };
    ASSERT_NO_FATAL_FAILURE(keptByAFailedIntake(QStringLiteral("20260101_000000_001"),
                                                QStringLiteral("Back.ps")));
    ASSERT_TRUE(QFile::remove(hot + QStringLiteral("/Back.ps")));
    ASSERT_NO_FATAL_FAILURE(keptByAFailedIntake(QStringLiteral("20260101_000000_002"),
                                                QStringLiteral("Blocked.ps")));
    ASSERT_NO_FATAL_FAILURE(spoolEnded(QStringLiteral("20260101_000000_003"),
                                       QStringLiteral("NoRoom.ps"), false));
    ASSERT_NO_FATAL_FAILURE(spoolEnded(QStringLiteral("20260101_000000_004"),
                                       QStringLiteral("Broken.ps"), true));
    // Origin notes that are not the job's own: one naming a file one letter off (the property
    // file tells instead), one whose origin reaches through a link a client made in the hot
    // folder (the property file names the same place: the file stays).
    const auto noted = [&](const QString &key, const QString &from, const QString &name) {
        write(err + key + QStringLiteral("/wrk/") + QLatin1String(jobstore::JobInput::TAKEN_NOTE),
              QJsonDocument(QJsonObject{{QStringLiteral("from"), from},
                                        {QStringLiteral("name"), name}})
                  .toJson());
    };
    ASSERT_NO_FATAL_FAILURE(spoolEnded(QStringLiteral("20260101_000000_005"),
                                       QStringLiteral("Noted.ps"), false));
    noted(QStringLiteral("20260101_000000_005"), hot + QStringLiteral("/Noted.ps"),
          QStringLiteral("Noted.pt"));
    write(outside() + QStringLiteral("/own.txt"), "outside");
    ASSERT_TRUE(QFile::link(outside(), hot + QStringLiteral("/lnk")));
    ASSERT_NO_FATAL_FAILURE(spoolEnded(QStringLiteral("20260101_000000_006"),
                                       QStringLiteral("Via.ps"), false));
    noted(QStringLiteral("20260101_000000_006"), hot + QStringLiteral("/lnk/../Via.ps"),
          QStringLiteral("Via.ps"));
    {
        jobstore::JobDir job(CL, err + QStringLiteral("20260101_000000_006"));
        job.getPropDir()->set(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT_DIR),
                              hot + QStringLiteral("/lnk/.."));
        ASSERT_TRUE(job.savePropDir());
    }
    Prologue::resetForTest();
    settings::XmlEnv::resetForTest();

    EXPECT_EQ(start({"-m:rmdrv"}), 0);
    EXPECT_EQ(test::readAll(hot + QStringLiteral("/Back.ps")), "only copy of Back.ps");
    EXPECT_EQ(test::readAll(hot + QStringLiteral("/NoRoom.ps")), "only copy of NoRoom.ps");
    EXPECT_EQ(test::readAll(hot + QStringLiteral("/Blocked.ps")), "newer Blocked.ps");
    const QString kept = err + QStringLiteral("20260101_000000_002/Blocked.ps");
    EXPECT_EQ(test::readAll(kept), "only copy of Blocked.ps");
    EXPECT_TRUE(dialogHas(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ2_JOB037_TAKEN_KEPT"),
        {QStringLiteral("Blocked.ps"), QDir::toNativeSeparators(kept)})));
    EXPECT_FALSE(QFileInfo::exists(hot + QStringLiteral("/Broken.ps")));
    EXPECT_EQ(test::readAll(hot + QStringLiteral("/Noted.ps")), "only copy of Noted.ps");
    const QString via = err + QStringLiteral("20260101_000000_006/Via.ps");
    EXPECT_EQ(test::readAll(via), "only copy of Via.ps");
    EXPECT_EQ(entries(outside()), QStringList({"own.txt"}));
    EXPECT_TRUE(dialogHas(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ2_JOB037_TAKEN_KEPT"),
        {QStringLiteral("Via.ps"), QDir::toNativeSeparators(via)})));
    EXPECT_EQ(entries(err), QStringList({"20260101_000000_002", "20260101_000000_006"}));
}

// Two programs started at once on one installation: the test starts itself twice as a child
// (KELP_TEST_RACE set) that runs the prologue up to the duplicate check, says what it found and
// keeps its lock until the parent closes its input.
void raceChild()
{
    program::ProgramWiring::install();
    RecordingPresenter presenter;
    Epilogue::getInstance().setEnder([](int) {});
    foundation::AppStat::getInstance().setPackageDesc(QString::fromLatin1(VexKelp::PACKAGE));
    foundation::AppStat::getInstance().setCoreDesc(QString::fromLatin1(VexKelp::CORE));
    const bool single = Prologue::envInit() && Prologue::checkDuplication();
    std::cout << (single ? "RACE:single" : "RACE:refused") << std::endl;
    std::string rest;
    std::getline(std::cin, rest);
}

TEST(StartRace, ExactlyOneOfTwoProgramsRuns)
{
    if (!qEnvironmentVariableIsEmpty("KELP_TEST_RACE")) {
        raceChild();
        return;
    }
    QTemporaryDir dir;
    QTemporaryDir store;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELP_TEST_RACE", "1");
    environment.insert("KELP_REGISTRY", store.path() + "/registry.json");
    environment.insert("KELP_INSTALL_DIR", dir.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    {
        test::ScopedEnv registry("KELP_REGISTRY", store.path() + "/registry.json");
        foundation::RegistryAccess().setSzEntry(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                                foundation::RegistryLiteral::getRootKey(),
                                                QStringLiteral("InstallDir"), dir.path());
    }
    QProcess first;
    QProcess second;
    for (QProcess *child : {&first, &second}) {
        child->setProcessEnvironment(environment);
        child->setProgram(QCoreApplication::applicationFilePath());
        child->setArguments({"--gtest_filter=StartRace.ExactlyOneOfTwoProgramsRuns"});
    }
    first.start();
    second.start();
    QStringList answers;
    for (QProcess *child : {&first, &second}) {
        QByteArray output;
        // A loaded machine starts the children slowly: only children that stand still fail.
        test::StillWatch still;
        while (!output.contains("RACE:") || !output.contains('\n')) {
            if (!child->waitForReadyRead(200)) {
                if (child->state() == QProcess::NotRunning || still.stoodStill())
                    break;
                continue;
            }
            output += child->readAllStandardOutput();
            output = output.mid(output.indexOf("RACE:"));
        }
        answers.append(QString::fromUtf8(output.left(output.indexOf('\n')).trimmed()));
    }
    for (QProcess *child : {&first, &second}) {
        child->closeWriteChannel();
        test::waitMoving([&](int ms) {
            return child->waitForFinished(ms) || child->state() == QProcess::NotRunning;
        });
    }
    answers.sort();
    EXPECT_EQ(answers, (QStringList{"RACE:refused", "RACE:single"}));
}

} // namespace
} // namespace kelp::shell::shelltest
