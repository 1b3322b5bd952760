// Job backup into a job archive and restore from it, on a temporary installation: what the
// archive holds, that a restore into an empty store brings the jobs back, and the archives a
// restore refuses without writing anything.
#include "CraftedZip.h"
#include "IntakeTestSupport.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/RestoreProcessor.h"

#include "jobmodel/IfAppVersion.h"
#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/PropAppValue.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/files/JZipOutputStream.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <iostream>
#include <thread>
#include <tuple>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using foundation::ZipUtil;
using jobmodel::PropJobDir;

constexpr int ArchiveCL = MethodLiteral::IDX_COLOR;
constexpr int ArchiveVQ = MethodLiteral::IDX_VQX;

class VersionSource final : public jobmodel::IfAppVersion {
public:
    explicit VersionSource(float version) : i_fVersion(version), i_pPrev(setInstance(this)) {}
    ~VersionSource() override { setInstance(i_pPrev); }
    float getAppVersion() const override { return i_fVersion; }
    QString getAppVersionString() const override
    {
        return QStringLiteral("v") + QString::number(double(i_fVersion), 'f', 2);
    }

private:
    float i_fVersion;
    jobmodel::IfAppVersion *i_pPrev;
};

class JobArchiveTest : public intaketest::StoreFixture {
protected:
    // A printer-command job made from a client file on the registered printer 1.
    void makeCommandJob(foundation::STRING &made)
    {
        ASSERT_TRUE(i_oRegistered.isRegistered());
        VqDirControler &vq = VqDirControler::getInstance();
        ASSERT_TRUE(vq.listupDirs());
        const QString client = root() + QStringLiteral("/Client/Cmd.prn");
        writeFile(client, "printer commands");
        ASSERT_TRUE(vq.createJob(1, client, made, true));
    }

    JobArchiveTest()
    {
        addPrinter(1, QStringLiteral("010501"));
        i_pDisk = std::make_unique<intaketest::RoomyWorkDisk>(i_oDir.path());
        settings::PropAppValue::disposeInstance();
        BackupProcessor::disposeInstance();
        RestoreProcessor::disposeInstance();
    }
    ~JobArchiveTest() override
    {
        i_pDisk.reset();
        settings::PropAppValue::disposeInstance();
        BackupProcessor::disposeInstance();
        RestoreProcessor::disposeInstance();
    }

    QString root() const { return i_oDir.path(); }
    QString tmp() const { return root() + QStringLiteral("/Tmp"); }

    // The job's model is the one of printer 1, so a restore finds that printer.
    void setModel(int method, const QString &jobKey)
    {
        intaketest::setPrinterOneModel(method, orgDir(method) + QLatin1Char('/') + jobKey);
    }

    // One colour job alone in its layout, of printer 1's model.
    // One job with its layout whose edit document names the colour-adjust preset name.
    void makeJobUsingPreset(const QString &name)
    {
        makeSingleJobLayout();
        JobDir job(ArchiveCL, orgDir(ArchiveCL) + QLatin1Char('/') + key(1));
        job.createEditParam()->setColorAdjustFile(name);
        ASSERT_TRUE(job.saveEditParam());
    }

    void makeSingleJobLayout()
    {
        makeJob(ArchiveCL, key(1), key(1));
        makeLayout(ArchiveCL, key(1), {key(1)});
        setModel(ArchiveCL, key(1));
    }

    // Files no archive may hold, beside the ones it must.
    void addLeftOutFiles(const QString &folder)
    {
        writeFile(folder + QStringLiteral("/EditParam.xml.bak"), "old");
        writeFile(folder + QStringLiteral("/x.lck"), "lock");
        writeFile(folder + QStringLiteral("/Notebak"), "no point, still a backup");
        writeFile(folder + QStringLiteral("/empty.txt"), "");
    }

    bool backup(int method, const QStringList &keys, const QString &archive, bool rip = false,
                bool remove = false)
    {
        return BackupProcessor::getInstance().backupJob(
            method, keys, archive, tmp() + QLatin1Char('/') + QFileInfo(archive).fileName(), rip,
            remove);
    }

    static QStringList members(const QString &archive)
    {
        QStringList names;
        foundation::LONG total;
        EXPECT_TRUE(ZipUtil::getArchiveInfo(archive, names, total,
                                            foundation::SimpleExceptionHandler::getInstance()));
        return names;
    }

    // Every file below the folder, relative, sorted.
    static QStringList tree(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(folder).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    // Every file below the root but the logs (a long restore may start a new log file).
    QStringList litterTree() const
    {
        QStringList files = tree(root());
        files.removeIf([](const QString &f) { return f.startsWith(QStringLiteral("Log/")); });
        return files;
    }

    void expectUnzipAccepts(const QString &archive)
    {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty()) {
            std::cout << "[ SKIPPED  ] unzip not installed\n";
            return;
        }
        QProcess process;
        process.start(unzip, {QStringLiteral("-t"), archive});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    }

    jobstoretest::RegisteredDirControlers i_oRegistered;
    std::unique_ptr<intaketest::RoomyWorkDisk> i_pDisk;
};

// One editable group selected through one of its jobs, and a printer-command job read in place:
// each archive starts with the version member, leaves out lock files, backup copies and empty
// files, and restores into an empty store as the same jobs.
TEST_F(JobArchiveTest, BackupHoldsTheWholeGroupAndRestoresIntoAnEmptyStore)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    writeFile(root() + QStringLiteral("/Env/Widget.properties"), "font=Dialog");
    writeFile(root() + QStringLiteral("/Env/Widget.properties.bak"), "font=Old");
    writeFile(root() + QStringLiteral("/Log/APPLICATION.log.0"), "started");
    writeFile(root() + QStringLiteral("/Log/APPLICATION.log.0.lck"), "");

    makeJob(ArchiveCL, key(1), key(1));
    makeJob(ArchiveCL, key(2), key(1));
    makeLayout(ArchiveCL, key(1), {key(1), key(2)});
    setModel(ArchiveCL, key(1));
    setModel(ArchiveCL, key(2));
    const QString job1 = orgDir(ArchiveCL) + QLatin1Char('/') + key(1);
    addLeftOutFiles(job1);
    writeFile(job1 + QStringLiteral("/page001.cmyk"), "raster");
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());

    const QString client = root() + QStringLiteral("/Client/Cmd.prn");
    writeFile(client, "printer commands");
    VqDirControler &vq = VqDirControler::getInstance();
    ASSERT_TRUE(vq.listupDirs());
    foundation::STRING vqKey;
    ASSERT_TRUE(vq.createJob(1, client, vqKey, false));
    addLeftOutFiles(orgDir(ArchiveVQ) + QLatin1Char('/') + vqKey.getString());

    struct Case {
        const char *name;
        int method;
        QStringList selected;
        QStringList jobs;  // the job folders the archive must hold
        QStringList inputs;  // their inputs' contents, in job order
    };
    const Case cases[] = {
        {"GroupThroughItsSecondJob", ArchiveCL, {key(2)}, {key(1), key(2)},
         {QStringLiteral("%!PS\n"), QStringLiteral("%!PS\n")}},
        {"PrinterCommandJobReadInPlace", ArchiveVQ, {vqKey.getString()}, {vqKey.getString()},
         {QStringLiteral("printer commands")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = root() + QStringLiteral("/Out/") + QLatin1String(c.name)
            + QStringLiteral("/jobs.luaj2");
        ASSERT_TRUE(backup(c.method, c.selected, archive));
        EXPECT_FALSE(exists(tmp() + QStringLiteral("/jobs.luaj2")));
        const QStringList names = members(archive);
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), QStringLiteral("Tmp\\BakupJob.properties"));
        EXPECT_EQ(names.count(QStringLiteral("Tmp\\BakupJob.properties")), 1);
        for (const QString &name : names) {
            EXPECT_FALSE(name.endsWith(QLatin1String("bak"), Qt::CaseInsensitive)) << name.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive)) << name.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1String("empty.txt"))) << name.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1String(".cmyk"))) << name.toStdString();
        }
        const QString prefix = QStringLiteral("Jobs\\Org\\")
            + MethodLiteral::getMethodPrefix(c.method) + QLatin1Char('\\');
        for (const QString &job : c.jobs)
            EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const QString &name) {
                return name.startsWith(prefix + job + QLatin1Char('\\'));
            })) << job.toStdString();
        EXPECT_TRUE(names.contains(QStringLiteral("Env\\Widget.properties")));
        EXPECT_TRUE(names.contains(QStringLiteral("Log\\APPLICATION.log.0")));
        expectUnzipAccepts(archive);

        // An empty store of that method, then the restore.
        AbDirControler &controler = *AbDirControler::forMethod(c.method);
        for (const QString &job : controler.getJobKeySet())
            ASSERT_TRUE(controler.removeJob(job));
        ASSERT_EQ(controler.getJobCount(), 0);
        ASSERT_TRUE(RestoreProcessor::getInstance().restoreJob({archive}, false));
        const QStringList restored = controler.getJobKeySet();
        ASSERT_EQ(restored.size(), c.jobs.size());
        for (qsizetype i = 0; i < restored.size(); ++i) {
            std::shared_ptr<JobDir> job = controler.getJobDir(restored[i]);
            ASSERT_TRUE(job);
            EXPECT_EQ(job->getPrinterNo(), 1);
            EXPECT_EQ(QString::fromLatin1(readBytes(job->getInputFilePath())), c.inputs[i]);
            EXPECT_TRUE(job->getInputFilePath().startsWith(job->getThisDir()));
        }
        if (c.method == ArchiveCL) {
            EXPECT_EQ(layoutJobs(ArchiveCL, controler.getJobDir(restored[0])->getLayoutDir()),
                      restored);
        }
        EXPECT_EQ(RestoreProcessor::getInstance().getRestoredCount(), int(c.jobs.size()));
        // The extraction folder went again.
        EXPECT_EQ(QDir(tmp()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
}

// The extracted files become the restored job's own only when the extraction goes: a kept
// extraction folder (the operator's setting) holds copies, so a change to either leaves the
// other alone; a removed one leaves the job whole.
TEST_F(JobArchiveTest, RestoredJobSharesNoFileWithAKeptExtraction)
{
    VqDirControler &vq = VqDirControler::getInstance();
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
    const QString archive = root() + QStringLiteral("/Out/kept.luaj2");
    ASSERT_TRUE(backup(ArchiveVQ, {made.getString()}, archive));
    const QString extracted = tmp() + QStringLiteral("/kept/Jobs/Org/Vq/") + made.getString()
        + QStringLiteral("/Cmd.prn");
    for (const bool deleteTmp : {false, true}) {
        SCOPED_TRACE(deleteTmp ? "extraction removed" : "extraction kept");
        for (const QString &job : vq.getJobKeySet())
            ASSERT_TRUE(vq.removeJob(job));
        QDir(tmp() + QStringLiteral("/kept")).removeRecursively();
        settings::PropAppValue::getInstance().set(QStringLiteral("DeleteTmpAfterRestore"),
                                                  deleteTmp);
        ASSERT_TRUE(RestoreProcessor::getInstance().restoreJob({archive}, false));
        ASSERT_EQ(vq.getJobCount(), 1);
        const QString input = vq.getJobDir(vq.getJobKeySet().first())->getInputFilePath();
        EXPECT_EQ(exists(extracted), !deleteTmp);
        if (!deleteTmp) {
            writeFile(extracted, "changed in Tmp");
            EXPECT_EQ(readBytes(extracted), QByteArray("changed in Tmp"));
        }
        EXPECT_EQ(readBytes(input), QByteArray("printer commands"));
    }
}

// Archives a restore refuses: each is left alone with a warning, writes nothing and restores no
// job, whatever members it carries besides; the restore reports failure.
TEST_F(JobArchiveTest, ArchiveWithNamesLeavingTheirFolderIsRefusedAndWritesNothing)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    ASSERT_TRUE(VqDirControler::getInstance().listupDirs());
    const QString jobMember = QStringLiteral("Jobs\\Org\\Vq\\20240131_142501_001\\");
    const char *const cases[] = {
        "Adjust\\..\\..\\evil",
        "Adjust\\Color\\..\\..\\..\\evil",
        "/tmp/evil",
        "C:\\evil",
        "Jobs\\Org\\Vq\\..\\..\\..\\evil",
    };
    for (const char *bad : cases) {
        SCOPED_TRACE(bad);
        const QString archive = root() + QStringLiteral("/In/crafted.luaj2");
        {
            QDir().mkpath(QFileInfo(archive).path());
            foundation::JZipOutputStream writer(archive);
            const QByteArray data("payload");
            for (const QString &name :
                 {jobMember + QStringLiteral("jobdir.properties"), QString::fromLatin1(bad),
                  QStringLiteral("Adjust\\Color\\fine.adj")}) {
                writer.putNextEntry(name, data.size(), QDateTime::currentDateTime());
                writer.write(data.constData(), data.size());
            }
            writer.close(foundation::SimpleExceptionHandler::getInstance());
        }
        // The application values are read once, before the picture of the folder is taken.
        settings::PropAppValue::getInstance();
        const QStringList before = tree(root());
        const int failed = i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED");
        EXPECT_FALSE(RestoreProcessor::getInstance().restoreJob({archive}, false));
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED"), failed + 1);
        EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ0_RST011_SUCCESS"), 0);
        EXPECT_EQ(tree(root()), before);
        EXPECT_FALSE(exists(QFileInfo(root()).path() + QStringLiteral("/evil")));
        EXPECT_EQ(VqDirControler::getInstance().getJobCount(), 0);
        EXPECT_EQ(RestoreProcessor::getInstance().getRestoredCount(), 0);
        EXPECT_GE(i_oTabler.count(QStringLiteral("warning"), "EJ1_RST002_EXAMINE"), 1);
    }
}

// Archives whose names pass but whose entries lie (data cut short, data running past the stated
// size, one name twice, a last name too long to write), an archive without a job, and one larger
// than the free room the operator declines to make: each fails the restore with its message,
// restores no job and leaves no file behind.
TEST_F(JobArchiveTest, HostileArchivesFailTheRestoreAndLeaveNothingBehind)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    ASSERT_TRUE(VqDirControler::getInstance().listupDirs());
    using kelp::test::Crafted;
    const QByteArray job = "Jobs\\Org\\Vq\\20240131_142501_001\\";
    const Crafted property{job + "jobdir.properties", "InputFile=Cmd.prn\r\n"};
    // One layout of one colour job more than a method's job list may hold.
    QTemporaryDir scratch;
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("job"))));
    JobDir made(ArchiveCL, scratch.filePath(QStringLiteral("job")));
    made.setLayoutDir(QStringLiteral("L1"));
    ASSERT_TRUE(made.savePropDir());
    const QByteArray jobDocument =
        readBytes(scratch.filePath(QStringLiteral("job/JobDir.properties")));
    std::vector<Crafted> tooMany{{"Jobs\\Layout\\Cl\\L1\\LayoutParam.xml", "<java/>"}};
    for (int n = 1; n <= RestoreProcessor::MAX_JOBS + 1; ++n)
        tooMany.push_back({"Jobs\\Org\\Cl\\20240131_" + QByteArray::number(100000 + n)
                               + "_000\\JobDir.properties",
                           jobDocument});
    struct Case {
        const char *name;
        std::vector<Crafted> entries;
        const char *warning;
        bool noRoom = false;
    };
    const Case cases[] = {
        {"DataEndsBeforeItsSize", {property, {job + "Cmd.prn", "0123456789", false, 20}},
         "EJ1_RST004_EXTRACT"},
        {"DataRunsPastItsSize",
         {property, {job + "Cmd.prn", QByteArray(1 << 20, '\0'), true, 1000}},
         "EJ1_RST004_EXTRACT"},
        {"SameNameTwice", {property, {job + "Cmd.prn", "one"}, {job + "Cmd.prn", "two"}},
         "EJ1_RST004_EXTRACT"},
        {"LastNameTooLong", {property, {job + "Cmd.prn", "x"}, {job + QByteArray(255, 'n'), "x"}},
         "EJ1_RST004_EXTRACT"},
        {"NoJobMembers", {{"Adjust\\Color\\fine.adj", "preset"}}, "EJ1_RST002_EXAMINE"},
        {"NoRoomForItsStatedSize", {property, {job + "Cmd.prn", "commands"}},
         "EJ1_RST004_EXTRACT", true},
        {"MoreJobsThanTheListHolds", tooMany, "AJ0_JOB423_MAX_OVER"},
        // A profile the installation lacks, beside a job whose layout the archive does not
        // hold: nothing is staged for the operator to install.
        {"ProfileBesideAJobWithoutItsLayout",
         {{"Profile\\Input\\Evil.icc", "not a profile"},
          {"Jobs\\Layout\\Cl\\L2\\LayoutParam.xml", "<java/>"},
          {"Jobs\\Org\\Cl\\20240131_142501_001\\JobDir.properties", jobDocument}},
         "EJ1_RST002_EXAMINE"},
    };
    RestoreProcessor &processor = RestoreProcessor::getInstance();
    settings::PropAppValue::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = root() + QStringLiteral("/In/") + QLatin1String(c.name)
            + QStringLiteral(".luaj2");
        QDir().mkpath(QFileInfo(archive).path());
        {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kelp::test::craftedZip(c.entries));
        }
        QStringList asked;
        if (c.noRoom) {
            processor.setFreeSpaceReader([](const QString &) { return std::int64_t(10); });
            processor.setQuestion([&asked](const QString &text) {
                asked.append(text);
                return false;
            });
        }
        const QStringList before = litterTree();
        const int warned = i_oTabler.count(QStringLiteral("warning"), c.warning);
        const int failed = i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED");
        EXPECT_FALSE(processor.restoreJob({archive}, false));
        processor.setFreeSpaceReader(nullptr);
        processor.setQuestion(nullptr);
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), c.warning), warned + 1);
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED"), failed + 1);
        EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ0_RST011_SUCCESS"), 0);
        EXPECT_EQ(asked.size(), c.noRoom ? 1 : 0);
        EXPECT_EQ(litterTree(), before);
        EXPECT_EQ(VqDirControler::getInstance().getJobCount(), 0);
        EXPECT_EQ(processor.getRestoredCount(), 0);
    }
}

// A profile the restored jobs need but the installation lacks is staged in Tmp for the operator;
// a link planted in Tmp cannot lead it anywhere else.
TEST_F(JobArchiveTest, ProfileIsNeverStagedThroughALinkInTmp)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    makeSingleJobLayout();
    {
        JobDir job(ArchiveCL, orgDir(ArchiveCL) + QLatin1Char('/') + key(1));
        jobmodel::XmlEdit *edit = job.createEditParam();
        edit->setRgbMatching(true);
        edit->setRgbProfile(3, QStringLiteral("sRGB.icc"));
        ASSERT_TRUE(job.saveEditParam());
    }
    const QString profile = root() + QStringLiteral("/Profile/Input/sRGB.icc");
    writeFile(profile, "profile data");
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString archive = root() + QStringLiteral("/Out/profile.luaj2");
    ASSERT_TRUE(backup(ArchiveCL, {key(1)}, archive));
    ASSERT_TRUE(members(archive).contains(QStringLiteral("Profile\\Input\\sRGB.icc")));
    ASSERT_TRUE(cl.removeJob(key(1)));
    QFile::remove(profile);

    const QString outside = root() + QStringLiteral("/Outside");
    QDir().mkpath(outside + QStringLiteral("/Input"));
    QDir().mkpath(tmp());
    ASSERT_TRUE(QFile::link(outside, tmp() + QStringLiteral("/Profile")));
    EXPECT_FALSE(RestoreProcessor::getInstance().restoreJob({archive}, false));
    EXPECT_EQ(tree(outside), QStringList());
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_RST006_FILE"), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED"), 1);
    EXPECT_EQ(cl.getJobCount(), 0);
}

// An archive of a newer program version ends the whole restore: the archives after it are not
// read; an older or equal one is restored.
TEST_F(JobArchiveTest, ArchiveOfANewerVersionEndsTheRestore)
{
    VqDirControler &vq = VqDirControler::getInstance();
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
    const QString newer = root() + QStringLiteral("/Out/newer.luaj2");
    const QString older = root() + QStringLiteral("/Out/older.luaj2");
    {
        VersionSource version(9.5f);
        ASSERT_TRUE(backup(ArchiveVQ, {made.getString()}, newer));
        // The kept version member (and its backup copy) would go into the next archive too.
        QFile::remove(tmp() + QStringLiteral("/BakupJob.properties"));
        QFile::remove(tmp() + QStringLiteral("/BakupJob.properties.bak"));
    }
    {
        VersionSource version(1.0f);
        ASSERT_TRUE(backup(ArchiveVQ, {made.getString()}, older));
        // The kept version member (and its backup copy) would go into the next archive too.
        QFile::remove(tmp() + QStringLiteral("/BakupJob.properties"));
        QFile::remove(tmp() + QStringLiteral("/BakupJob.properties.bak"));
    }
    ASSERT_TRUE(vq.removeJob(made.getString()));

    VersionSource version(1.0f);
    EXPECT_FALSE(RestoreProcessor::getInstance().restoreJob({newer, older}, false));
    EXPECT_EQ(vq.getJobCount(), 0);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_RST014_NEW_VER_1"), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED"), 1);

    EXPECT_TRUE(RestoreProcessor::getInstance().restoreJob({older}, false));
    EXPECT_EQ(vq.getJobCount(), 1);
}

// Colour adjustment, device adjust and print-area presets below the installation's Adjust
// folder, by name; what a restore tells the registries is written down.
class LocalPresets final : public jobmodel::IfAdjustPresetRegistry {
public:
    explicit LocalPresets(const QString &root) : i_sRoot(root) {}
    QString getColorAdjustPath(int, const QString &, const QString &name) const override
    {
        return i_sRoot + QStringLiteral("/Adjust/Color/") + name + QStringLiteral(".properties");
    }
    QString getDeviceAdjustPath(int, const QString &name) const override
    {
        return i_sRoot + QStringLiteral("/Adjust/Device/0105/") + name + QStringLiteral(".properties");
    }
    QString getPrintAreaPath(int, const QString &name) const override
    {
        return i_sRoot + QStringLiteral("/Adjust/Area/0105/") + name + QStringLiteral(".properties");
    }
    void disposePreset(int printerNo, PresetKind kind, const QString &name) const override
    {
        sTold_l.append(QStringLiteral("dispose %1 %2 %3").arg(printerNo).arg(int(kind)).arg(name));
    }
    void listupPresets(int printerNo, PresetKind kind) const override
    {
        sTold_l.append(QStringLiteral("listup %1 %2").arg(printerNo).arg(int(kind)));
    }

    mutable QStringList sTold_l;

private:
    QString i_sRoot;
};

// A preset the jobs use travels in the archive and is installed again on restore: an identical
// local file is left alone without a question, a different one only replaced when the operator
// says yes. A preset that is gone stops the backup.
TEST_F(JobArchiveTest, ArchivedPresetIsInstalledAskingBeforeADifferentLocalFileIsReplaced)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    LocalPresets presets(root());
    jobmodel::IfAdjustPresetRegistry::setInstance(&presets);
    makeJobUsingPreset(QStringLiteral("Vivid"));
    if (HasFatalFailure())
        return;
    const QString preset = root() + QStringLiteral("/Adjust/Color/Vivid.properties");
    writeFile(preset, "archived curve");
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString archive = root() + QStringLiteral("/Out/preset.luaj2");
    ASSERT_TRUE(backup(ArchiveCL, {key(1)}, archive));
    EXPECT_TRUE(members(archive).contains(QStringLiteral("Adjust\\Color\\Vivid.properties")));

    struct Case {
        const char *name;
        QByteArray local;
        bool answer;
        int questions;
        QByteArray installed;
    };
    const Case cases[] = {
        {"IdenticalIsNotOffered", "archived curve", true, 0, "archived curve"},
        {"DifferentKeptOnNo", "local curve", false, 1, "local curve"},
        {"DifferentReplacedOnYes", "local curve", true, 1, "archived curve"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(preset, c.local);
        for (const QString &job : cl.getJobKeySet())
            ASSERT_TRUE(cl.removeJob(job));
        QStringList asked;
        RestoreProcessor::getInstance().setQuestion([&asked, answer = c.answer](const QString &text) {
            asked.append(text);
            return answer;
        });
        ASSERT_TRUE(RestoreProcessor::getInstance().restoreJob({archive}, false));
        EXPECT_EQ(cl.getJobCount(), 1);
        ASSERT_EQ(asked.size(), c.questions);
        if (!asked.isEmpty()) {
            EXPECT_TRUE(asked.first().contains(preset)) << asked.first().toStdString();
        }
        EXPECT_EQ(readBytes(preset), c.installed);
    }
    RestoreProcessor::getInstance().setQuestion(nullptr);

    QFile::remove(preset);
    EXPECT_FALSE(backup(ArchiveCL, cl.getJobKeySet(), root() + QStringLiteral("/Out/none.luaj2")));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ2_JOB410_NO_ADJ_COLOR"), 1);
    EXPECT_FALSE(exists(root() + QStringLiteral("/Out/none.luaj2")));
    jobmodel::IfAdjustPresetRegistry::setInstance(&i_oAdjustPresets);
}

// An archive may carry more below Adjust than its jobs name: only the preset files the restored
// documents name, of their kind and with the preset suffix, are installed.
TEST_F(JobArchiveTest, RestoreInstallsOnlyThePresetsTheJobsName)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    LocalPresets presets(root());
    jobmodel::IfAdjustPresetRegistry::setInstance(&presets);
    makeJobUsingPreset(QStringLiteral("Vivid"));
    if (HasFatalFailure())
        return;
    writeFile(root() + QStringLiteral("/Adjust/Color/Vivid.properties"), "archived curve");
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString made = root() + QStringLiteral("/Out/made.luaj2");
    ASSERT_TRUE(backup(ArchiveCL, {key(1)}, made));

    // The same archive with members added beside the named preset.
    const QString unpacked = root() + QStringLiteral("/Unpacked");
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    ASSERT_TRUE(ZipUtil::extractArchive(made, unpacked, {}, 0, nullptr, handler));
    const QString archive = root() + QStringLiteral("/In/added.luaj2");
    QDir().mkpath(QFileInfo(archive).path());
    const QStringList added = {QStringLiteral("Adjust\\Color\\Evil"),
                               QStringLiteral("Adjust\\Color\\Other.properties"),
                               QStringLiteral("Adjust\\Color\\Vivid.txt"),
                               QStringLiteral("Adjust\\Device\\0105\\Vivid.properties"),
                               QStringLiteral("Adjust\\Unknown\\Vivid.properties")};
    {
        foundation::JZipOutputStream writer(archive);
        const auto put = [&writer](const QString &name, const QByteArray &data) {
            writer.putNextEntry(name, data.size(), QDateTime::currentDateTime());
            writer.write(data.constData(), data.size());
        };
        for (const QString &name : members(made))
            put(name, readBytes(unpacked + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        for (const QString &name : added)
            put(name, "not a preset the jobs name");
        writer.close(handler);
    }
    QFile::remove(root() + QStringLiteral("/Adjust/Color/Vivid.properties"));
    ASSERT_TRUE(cl.removeJob(key(1)));
    ASSERT_TRUE(RestoreProcessor::getInstance().restoreJob({archive}, false));
    EXPECT_EQ(cl.getJobCount(), 1);
    EXPECT_EQ(readBytes(root() + QStringLiteral("/Adjust/Color/Vivid.properties")),
              QByteArray("archived curve"));
    for (const QString &name : added) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(exists(root() + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    }
    jobmodel::IfAdjustPresetRegistry::setInstance(&i_oAdjustPresets);
}

// A model no printer of this installation has: a restore finds no printer for its jobs.
void setUnregisteredModel(int method, const QString &jobFolder)
{
    JobDir job(method, jobFolder);
    jobmodel::PropJobDir *property = job.getPropDir();
    property->set(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE), QStringLiteral("0402"));
    property->set(QString::fromLatin1(PropJobDir::KEY_MODEL_SUB_CODE), QStringLiteral("02"));
    property->set(QString::fromLatin1(PropJobDir::KEY_MODEL_INNER_CODE), QStringLiteral("01"));
    EXPECT_TRUE(job.savePropDir());
}

// A layout whose model has no printer here is skipped with a warning; the archive's later
// layouts are still restored, and the presets go with them. When no job of an archive is
// restored, none of its presets is installed.
TEST_F(JobArchiveTest, ALayoutWithoutAPrinterIsSkippedAndPresetsGoOnlyWithRestoredJobs)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    LocalPresets presets(root());
    jobmodel::IfAdjustPresetRegistry::setInstance(&presets);
    const auto presetsBack = qScopeGuard(
        [this] { jobmodel::IfAdjustPresetRegistry::setInstance(&i_oAdjustPresets); });
    // Layout 1 of a model without a printer here, layout 2 of printer 1's model; both jobs use
    // the preset.
    for (int n : {1, 2}) {
        makeJob(ArchiveCL, key(n), key(n));
        makeLayout(ArchiveCL, key(n), {key(n)});
        JobDir job(ArchiveCL, orgDir(ArchiveCL) + QLatin1Char('/') + key(n));
        job.createEditParam()->setColorAdjustFile(QStringLiteral("Vivid"));
        ASSERT_TRUE(job.saveEditParam());
    }
    setUnregisteredModel(ArchiveCL, orgDir(ArchiveCL) + QLatin1Char('/') + key(1));
    setModel(ArchiveCL, key(2));
    const QString preset = root() + QStringLiteral("/Adjust/Color/Vivid.properties");
    writeFile(preset, "archived curve");
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString both = root() + QStringLiteral("/Out/both.luaj2");
    const QString alone = root() + QStringLiteral("/Out/alone.luaj2");
    ASSERT_TRUE(backup(ArchiveCL, {key(1), key(2)}, both));
    ASSERT_TRUE(backup(ArchiveCL, {key(1)}, alone));

    struct Case {
        const char *name;
        QString archive;
        int restored;
    };
    const Case cases[] = {
        {"LaterLayoutRestoredWithThePreset", both, 1},
        {"NothingRestoredNoPreset", alone, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &job : cl.getJobKeySet())
            ASSERT_TRUE(cl.removeJob(job));
        QFile::remove(preset);
        const int noPrinter = i_oTabler.count(QStringLiteral("warning"), "EJ1_RST013_NO_PRN");
        EXPECT_TRUE(RestoreProcessor::getInstance().restoreJob({c.archive}, false));
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_RST013_NO_PRN"), noPrinter + 1);
        EXPECT_EQ(cl.getJobCount(), c.restored);
        EXPECT_EQ(RestoreProcessor::getInstance().getRestoredCount(), c.restored);
        EXPECT_EQ(exists(preset), c.restored > 0);
        for (const QString &job : cl.getJobKeySet())
            EXPECT_EQ(cl.getJobDir(job)->getPrinterNo(), 1);
    }
}

// A layout may fill the method's job list to its last place, not past it.
TEST_F(JobArchiveTest, ALayoutThatFillsTheJobListExactlyIsRestored)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    ClDirControler &cl = ClDirControler::getInstance();
    // Archives of one layout of 5 jobs and one of 6.
    const QString five = root() + QStringLiteral("/Out/five.luaj2");
    const QString six = root() + QStringLiteral("/Out/six.luaj2");
    for (const auto &[archive, first, count] : {std::tuple{five, 1, 5}, std::tuple{six, 6, 6}}) {
        QStringList jobs;
        for (int n = first; n < first + count; ++n) {
            makeJob(ArchiveCL, key(n), key(first));
            setModel(ArchiveCL, key(n));
            jobs.append(key(n));
        }
        makeLayout(ArchiveCL, key(first), jobs);
        ASSERT_TRUE(cl.listupDirs());
        ASSERT_TRUE(backup(ArchiveCL, {key(first)}, archive));
        for (const QString &job : jobs)
            ASSERT_TRUE(cl.removeJob(job));
    }
    // 195 jobs in the list.
    const int held = RestoreProcessor::MAX_JOBS - 5;
    QStringList filler;
    for (int n = 100; n < 100 + held; ++n) {
        makeJob(ArchiveCL, key(n), key(100));
        filler.append(key(n));
    }
    makeLayout(ArchiveCL, key(100), filler);
    ASSERT_TRUE(cl.listupDirs());
    ASSERT_EQ(cl.getJobCount(), held);

    const int over = i_oTabler.count(QStringLiteral("warning"), "AJ0_JOB423_MAX_OVER");
    EXPECT_FALSE(RestoreProcessor::getInstance().restoreJob({six}, false));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "AJ0_JOB423_MAX_OVER"), over + 1);
    EXPECT_EQ(cl.getJobCount(), held);
    EXPECT_TRUE(RestoreProcessor::getInstance().restoreJob({five}, false));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "AJ0_JOB423_MAX_OVER"), over + 1);
    EXPECT_EQ(cl.getJobCount(), RestoreProcessor::MAX_JOBS);
    EXPECT_EQ(RestoreProcessor::getInstance().getRestoredCount(), 5);
}

// Too little room in Tmp for the first archive, and the operator declines to make any: the
// restore ends there and the archives after it are not even examined.
TEST_F(JobArchiveTest, NoToTheRoomQuestionEndsTheRestoreAtOnce)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    ASSERT_TRUE(VqDirControler::getInstance().listupDirs());
    const QByteArray job = "Jobs\\Org\\Vq\\20240131_142501_001\\";
    QStringList archives;
    for (const char *name : {"First", "Second"}) {
        archives.append(root() + QStringLiteral("/In/") + QLatin1String(name) + QStringLiteral(".luaj2"));
        QDir().mkpath(QFileInfo(archives.last()).path());
        QFile file(archives.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kelp::test::craftedZip({{job + "jobdir.properties", "InputFile=Cmd.prn\r\n"},
                                           {job + "Cmd.prn", "commands"}}));
    }
    RestoreProcessor &processor = RestoreProcessor::getInstance();
    settings::PropAppValue::getInstance();
    int asked = 0;
    processor.setFreeSpaceReader([](const QString &) { return std::int64_t(10); });
    processor.setQuestion([&asked](const QString &text) {
        EXPECT_TRUE(text.contains(QLatin1String("EJ1_BAK005_CAPACITY"))
                    || text.contains(QLatin1String("free space"))) << text.toStdString();
        ++asked;
        return false;
    });
    const int failed = i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED");
    const int examined = i_oTabler.count(QStringLiteral("info"), "IJ1_RST001_EXAMINE");
    EXPECT_FALSE(processor.restoreJob(archives, false));
    processor.setFreeSpaceReader(nullptr);
    processor.setQuestion(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("info"), "IJ1_RST001_EXAMINE"), examined + 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_RST012_FAILED"), failed + 1);
    EXPECT_EQ(VqDirControler::getInstance().getJobCount(), 0);
}

// The presets and profiles a layout and its jobs name travel in the archive; a restore installs a
// preset that is missing locally and tells its registry. Any one of them missing stops the
// backup with its own message and leaves no archive.
TEST_F(JobArchiveTest, PresetsAndProfilesTheJobsNameGoAlongAndAMissingOneStopsTheBackup)
{
    ASSERT_TRUE(i_oRegistered.isRegistered());
    LocalPresets presets(root());
    jobmodel::IfAdjustPresetRegistry::setInstance(&presets);
    makeSingleJobLayout();
    {
        LayoutDir layout(ArchiveCL, layoutDir(ArchiveCL) + QLatin1Char('/') + key(1));
        jobmodel::XmlPrint *print = layout.createPrintParam();
        print->setDeviceAdjustSet(QStringLiteral("Fine"));
        print->setDeviceProfile(7, QStringLiteral("Gloss.icc"));
        ASSERT_TRUE(layout.savePrintParam());
        auto area = std::make_unique<jobmodel::XmlAreaF>();
        area->setPrintAreaName(QStringLiteral("A3"));
        ASSERT_TRUE(layout.saveAreaParam(std::move(area)));
        JobDir job(ArchiveCL, orgDir(ArchiveCL) + QLatin1Char('/') + key(1));
        jobmodel::XmlEdit *edit = job.createEditParam();
        edit->setRgbMatching(true);
        edit->setRgbProfile(3, QStringLiteral("sRGB.icc"));
        edit->setCmykMatching(true);
        edit->setCmykProfile(4, QStringLiteral("Coated.icc"));
        ASSERT_TRUE(job.saveEditParam());
    }
    struct Reference {
        const char *file;  // below the installation
        const char *missingKey;
    };
    const Reference references[] = {
        {"Adjust/Device/0105/Fine.properties", "EJ2_JOB411_NO_ADJ_DEVICE"},
        {"Adjust/Area/0105/A3.properties", "EJ2_JOB412_NO_ADJ_AREA"},
        {"Profile/Device/Gloss.icc", "EJ1_JOB422_NO_DEV_PROFILE"},
        {"Profile/Input/sRGB.icc", "EJ1_JOB420_NO_RGB_PROFILE"},
        {"Profile/Input/Coated.icc", "EJ1_JOB421_NO_CMYK_PROFILE"},
    };
    for (const Reference &r : references)
        writeFile(root() + QLatin1Char('/') + QLatin1String(r.file), QByteArray("data of ") + r.file);
    ClDirControler &cl = ClDirControler::getInstance();
    ASSERT_TRUE(cl.listupDirs());
    const QString archive = root() + QStringLiteral("/Out/all.luaj2");
    ASSERT_TRUE(backup(ArchiveCL, {key(1)}, archive));
    const QStringList names = members(archive);
    for (const Reference &r : references)
        EXPECT_TRUE(names.contains(QString::fromLatin1(r.file).replace(QLatin1Char('/'), QLatin1Char('\\'))))
            << r.file;

    // Restored where the device adjust preset is gone: it is installed and its registry told.
    const QString fine = root() + QLatin1Char('/') + QLatin1String(references[0].file);
    QFile::remove(fine);
    ASSERT_TRUE(cl.removeJob(key(1)));
    ASSERT_TRUE(RestoreProcessor::getInstance().restoreJob({archive}, false));
    EXPECT_EQ(cl.getJobCount(), 1);
    EXPECT_EQ(readBytes(fine), QByteArray("data of ") + references[0].file);
    const QString device = QString::number(int(jobmodel::IfAdjustPresetRegistry::PresetKind::DeviceAdjust));
    EXPECT_TRUE(presets.sTold_l.contains(QStringLiteral("dispose 1 ") + device + QStringLiteral(" Fine")))
        << presets.sTold_l.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(presets.sTold_l.contains(QStringLiteral("listup 1 ") + device))
        << presets.sTold_l.join(QLatin1Char(',')).toStdString();

    for (const Reference &r : references) {
        SCOPED_TRACE(r.file);
        const QString path = root() + QLatin1Char('/') + QLatin1String(r.file);
        const QByteArray kept = readBytes(path);
        QFile::remove(path);
        const QString none = root() + QStringLiteral("/Out/none.luaj2");
        EXPECT_FALSE(backup(ArchiveCL, cl.getJobKeySet(), none));
        EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), r.missingKey), 1);
        EXPECT_FALSE(exists(none));
        writeFile(path, kept);
    }
    jobmodel::IfAdjustPresetRegistry::setInstance(&i_oAdjustPresets);
}

// A job file of 2 GiB cannot go into an archive: the backup stops naming it and writes nothing.
TEST_F(JobArchiveTest, AJobFileOfTwoGibibytesStopsTheBackup)
{
    makeSingleJobLayout();
    {
        // Sparse: it takes no room on the disk.
        QFile big(orgDir(ArchiveCL) + QLatin1Char('/') + key(1) + QStringLiteral("/Big.dat"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64(1) << 31));
    }
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    const QString none = root() + QStringLiteral("/Out/none.luaj2");
    EXPECT_FALSE(backup(ArchiveCL, {key(1)}, none));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_BAK014_TOO_BIG_FILE"), 1);
    EXPECT_FALSE(exists(none));
}

// The archive goes to its target only when the target's drive has more room than the archive
// takes: the operator may free some and try again, or give up, which keeps every job even with
// delete-after-backup and leaves nothing of the archive in the temporary folder.
TEST_F(JobArchiveTest, TooLittleRoomAtTheTargetIsAskedAboutAndNoKeepsTheJobs)
{
    VqDirControler &vq = VqDirControler::getInstance();
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));

    struct Case {
        const char *name;
        QList<bool> answers;  // one per question
        bool backedUp;
    };
    const Case cases[] = {
        {"NoKeepsEverything", {false}, false},
        {"RoomMadeThenMoved", {true, true}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = root() + QStringLiteral("/Out/") + QLatin1String(c.name)
            + QStringLiteral(".luaj2");
        qsizetype asked = 0;
        BackupProcessor &processor = BackupProcessor::getInstance();
        // No room until the operator said yes as often as the case answers.
        processor.setFreeSpaceReader([&asked, &c](const QString &) -> std::int64_t {
            return asked >= c.answers.size() ? std::int64_t(1) << 40 : 10;
        });
        processor.setQuestion([&asked, &c, &processor](const QString &text) {
            EXPECT_TRUE(text.contains(QLatin1String("EJ1_BAK005_CAPACITY"))
                        || text.contains(QLatin1String("free space"))) << text.toStdString();
            // No lock is held while the operator is asked: another thread can take it.
            bool lockFree = false;
            std::thread([&] {
                lockFree = processor.getLockForTest().try_lock();
                if (lockFree)
                    processor.getLockForTest().unlock();
            }).join();
            EXPECT_TRUE(lockFree);
            return c.answers.value(asked++, false);
        });
        EXPECT_EQ(backup(ArchiveVQ, {made.getString()}, archive, false, true), c.backedUp);
        processor.setFreeSpaceReader(nullptr);
        processor.setQuestion(nullptr);
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(exists(archive), c.backedUp);
        EXPECT_EQ(vq.getJobCount(), c.backedUp ? 0 : 1);
        EXPECT_EQ(QDir(tmp()).entryList({QLatin1String(c.name) + QLatin1Char('*')},
                                        QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
}

// Every question answered no, so a retry loop ends at its first failure.
class NoToEveryQuestion final : public foundation::IfMessagePresenter {
public:
    NoToEveryQuestion() : i_pPrevious(setInstance(this)) {}
    ~NoToEveryQuestion() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &, const QString &, int) override {}
    int showQuestion(QObject *, const QString &, const QString &, int) override
    {
        return foundation::MsgIssue::NO_OPTION;
    }

private:
    foundation::IfMessagePresenter *i_pPrevious;
};

// An archive made whole that cannot be moved to its target (the drive filled meanwhile, the
// operator gave up retrying) fails the backup, keeps the job, and is not left in the
// temporary folder.
TEST_F(JobArchiveTest, ArchiveThatCannotBeMovedIsNotLeftInTheTemporaryFolder)
{
    VqDirControler &vq = VqDirControler::getInstance();
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
    const QString archive = root() + QStringLiteral("/Out/all.luaj2");
    {
        NoToEveryQuestion no;
        test::ScopedEnv fail("KELP_VEX_FAIL", QStringLiteral("VexFileIo7.moveFile"));
        EXPECT_FALSE(backup(ArchiveVQ, {made.getString()}, archive, false, true));
    }
    EXPECT_FALSE(exists(archive));
    EXPECT_EQ(vq.getJobCount(), 1);
    EXPECT_EQ(QDir(tmp()).entryList({QStringLiteral("all*")},
                                    QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList());
}

// A backup makes its archive in the temporary folder only, so that is the only place it
// deletes one: a temporary name that leads elsewhere fails the backup and deletes nothing there.
TEST_F(JobArchiveTest, TemporaryArchiveOutsideTheTemporaryFolderIsNeverDeleted)
{
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
    const QString kept = root() + QStringLiteral("/Client/kept.luaj2");
    writeFile(kept, "the operator's file");
    const QString out = root() + QStringLiteral("/Out/kept.luaj2");
    // A link in the temporary folder itself that leads to the operator's file.
    const QString linked = tmp() + QStringLiteral("/linked.luaj2");
    ASSERT_TRUE(QDir().mkpath(tmp()));
    ASSERT_TRUE(QFile::link(kept, linked));
    for (const QString &temp : {kept, tmp() + QStringLiteral("/../Client/kept.luaj2"), linked}) {
        SCOPED_TRACE(temp.toStdString());
        EXPECT_FALSE(BackupProcessor::getInstance().backupJob(ArchiveVQ, {made.getString()}, out,
                                                              temp, false, false));
        EXPECT_EQ(test::readAll(kept), QByteArray("the operator's file"));
        EXPECT_FALSE(exists(out));
    }
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
}

// The version file a backup makes in the temporary folder (and its backup copy) goes when the
// backup ends, whether it succeeded or not; one that stood there before is read and stays as it
// was.
TEST_F(JobArchiveTest, BackupLeavesNoVersionFileOfItsOwnInTheTemporaryFolder)
{
    const QString version = tmp() + QStringLiteral("/BakupJob.properties");
    const QString versionBak = version + QStringLiteral(".bak");
    struct Case {
        const char *behaviour;
        bool bStoodBefore;
        bool bMoveFails;
    };
    for (const Case &c : {Case{"a backup that succeeds", false, false},
                          Case{"a backup whose archive cannot be moved", false, true},
                          Case{"a version file that stood there before", true, false}}) {
        SCOPED_TRACE(c.behaviour);
        QFile::remove(version);
        QFile::remove(versionBak);
        foundation::STRING made;
        ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
        const QByteArray before = "#Backup job attribute\n_VERSION=1.00\nRestorableKelpVersion=1.0\n";
        if (c.bStoodBefore)
            writeFile(version, before);
        const QString archive = root() + QStringLiteral("/Out/versions.luaj2");
        QFile::remove(archive);
        {
            NoToEveryQuestion no;
            test::ScopedEnv fail("KELP_VEX_FAIL",
                                 c.bMoveFails ? QStringLiteral("VexFileIo7.moveFile") : QString());
            EXPECT_EQ(backup(ArchiveVQ, {made.getString()}, archive), !c.bMoveFails);
        }
        if (!c.bMoveFails) {
            EXPECT_TRUE(members(archive).contains(QStringLiteral("Tmp\\BakupJob.properties")));
        }
        EXPECT_EQ(exists(version), c.bStoodBefore);
        if (c.bStoodBefore) {
            EXPECT_EQ(test::readAll(version), before);
        }
        EXPECT_FALSE(exists(versionBak));
        ASSERT_TRUE(VqDirControler::getInstance().removeJob(made.getString()));
    }
}

// A temporary folder that is a link is refused: the backup and the restore fail with a message
// naming it, and nothing is written or deleted in the folder it leads to.
TEST_F(JobArchiveTest, ATemporaryFolderThatIsALinkIsNeverUsed)
{
    foundation::STRING made;
    ASSERT_NO_FATAL_FAILURE(makeCommandJob(made));
    const QString archive = root() + QStringLiteral("/Out/all.luaj2");
    ASSERT_TRUE(backup(ArchiveVQ, {made.getString()}, archive));

    const QString outside = root() + QStringLiteral("/Outside");
    for (const char *name : {"all.luaj2", "a.txt", "b.txt", "c.txt"})
        writeFile(outside + QLatin1Char('/') + QLatin1String(name), name);
    QDir().mkpath(outside + QStringLiteral("/folder"));
    ASSERT_TRUE(QDir(tmp()).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, tmp()));
    const QStringList before = tree(outside);
    const auto unchanged = [&] {
        EXPECT_EQ(tree(outside), before);
        EXPECT_EQ(test::readAll(outside + QStringLiteral("/all.luaj2")), QByteArray("all.luaj2"));
    };

    EXPECT_FALSE(backup(ArchiveVQ, {made.getString()}, root() + QStringLiteral("/Out/b.luaj2")));
    unchanged();
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_DIR002_LINKED"), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ0_BAK010_FAILED"), 1);

    ASSERT_TRUE(VqDirControler::getInstance().removeJob(made.getString()));
    EXPECT_FALSE(RestoreProcessor::getInstance().restoreJob({archive}, false));
    unchanged();
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "EJ1_DIR002_LINKED"), 2);
    EXPECT_EQ(VqDirControler::getInstance().getJobCount(), 0);
}

} // namespace
} // namespace kelp::jobstore
