// The hot-folder controller on the real stand-ins: folders with their settings files and shares,
// driver printers in the driver library's tables with the print spooler stopped around the port,
// removal in the order the print subsystem needs, injected failures, and the checks that keep a
// name or an edited settings file from reaching outside the hot root.
#include "HotFolderTestSupport.h"

#include "foundation/native/RegistryAccess.h"

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using hottest::HotFolderFixture;

// Takes hot folders through adding, sharing, printer installation, renaming and removal, and then
// checks what is left in the JSON tables, the settings files, the registry and on disk. Apart from
// the rename test that needs watched folders, the tests switch monitoring off first. Failures are
// injected by naming an operation in i_oFail, which has to be cleared before the clean-up steps
// can succeed. Questions go to the installed message presenter, whose answer decides whether a
// failed step is tried again. Folder numbers tie it together: one number selects the settings
// file, the port and the printer.
const QString DRIVERS = QStringLiteral("/drivers.json");
// Ends in a backslash so that a printer name can be appended directly; the driver is registered
// under the same name as its printer.
const QString DRIVER_KEY = QStringLiteral(
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\"
    "Version-3\\");

class HotFolderControlerTest : public HotFolderFixture {
protected:
    // A PostScript folder 1 for condition "Banner", shared and with its printer names set, as a
    // condition window makes it.
    void addBanner()
    {
        OrbHotControler &ctl = controler();
        // A failing ASSERT in here returns from this helper and not from the calling test, which
        // then carries on without a complete folder.
        ASSERT_TRUE(ctl.addFolder(1, 1, 0, QStringLiteral("Banner"), QStringLiteral("Banner")));
        ASSERT_TRUE(ctl.addShareFolder(1, QStringLiteral("HOT_BANNER")));
        ASSERT_TRUE(ctl.setPrinterNames(1, QStringLiteral("Kelp Banner"),
                                        QStringLiteral("BANNER")));
        // Number 9 was never added, so there are no settings to put the names in and the call has
        // to answer false.
        EXPECT_FALSE(ctl.setPrinterNames(9, QStringLiteral("None"), QStringLiteral("NONE")));
    }
    bool driverKeyExists(const QString &printer)
    {
        foundation::RegistryAccess registry;
        return registry.isExistKey(foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                                   DRIVER_KEY + printer);
    }
};

TEST_F(HotFolderControlerTest, AddFolderMakesTheFolderItsSettingsAndItsShare)
{
    controler().setMonitoring(false);
    addBanner();
    EXPECT_TRUE(QFileInfo(hotDir("Banner")).isDir());
    ASSERT_TRUE(QFile::exists(envFile("HotFolder_01.properties")));
    // A new settings object reads the saved file, so this shows that the values reached the disk
    // and not just the controller's own copy.
    settings::PropHotFolder stored(1);
    EXPECT_EQ(stored.queryHotFolderName(), hotDir("Banner"));
    EXPECT_EQ(stored.getString(QStringLiteral("Condition")), QStringLiteral("Banner"));
    // The 0 is the third argument addBanner passed to addFolder; the second argument is the folder
    // number.
    EXPECT_EQ(controler().getMethod(1), 0);
    EXPECT_EQ(controler().getNewPort(), 2);
    const QJsonObject share =
        readJson(QStringLiteral("/shares.json")).value("shares").toObject().value("HOT_BANNER").toObject();
    // Canonical paths make two spellings of one folder compare equal. They are empty for a path
    // that does not exist, so the isDir check above is what keeps two empty answers from passing.
    EXPECT_EQ(QFileInfo(share.value("path").toString()).canonicalFilePath(),
              QFileInfo(hotDir("Banner")).canonicalFilePath());
    // The printer-command port of the settings store now finds its hot folder through the
    // controller.
    EXPECT_FALSE(settings::IfVqxHotFolder::getInstance().queryHotDir(-1).has_value());
    ASSERT_TRUE(controler().addFolder(2, -1, 3, QStringLiteral("Cmd"), QStringLiteral("Cmd")));
    EXPECT_EQ(settings::IfVqxHotFolder::getInstance().queryHotDir(-1), hotDir("Cmd"));
}

TEST_F(HotFolderControlerTest, ConditionNamesThatAreNoSingleFolderAreRefused)
{
    controler().setMonitoring(false);
    // The empty name and the dot stand for the hot root itself, the double dot for its parent, and
    // a separator of either kind would reach into another folder.
    for (const char *name : {"", ".", "..", "../Escape", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(controler().addFolder(1, 1, 0, QString::fromLatin1(name), QString()));
        EXPECT_FALSE(controler().isExistPort(1));
    }
    // Joined to the hot root, "../Escape" would land beside the Hot folder, so that is where a
    // folder made by mistake would show.
    EXPECT_FALSE(QFileInfo::exists(i_oDir.path() + QStringLiteral("/Escape")));
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties")));
}

TEST_F(HotFolderControlerTest, PrinterIsInstalledWithTheSpoolerStoppedAroundThePortAndRemovedAgain)
{
    controler().setMonitoring(false);
    addBanner();
    ASSERT_TRUE(controler().addPrinter(1));
    // An installed printer shows in four tables. Monitor and port have names of their own, with
    // folder 1 giving DOV_MON01, while the driver takes the printer's name.
    EXPECT_EQ(tableNames(DRIVERS, "monitors"), QStringList{"VEX DOV Port"});
    EXPECT_EQ(tableNames(DRIVERS, "ports"), QStringList{"DOV_MON01"});
    EXPECT_EQ(tableNames(DRIVERS, "drivers"), QStringList{"Kelp Banner"});
    EXPECT_EQ(tableNames(DRIVERS, "printers"), QStringList{"Kelp Banner"});
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));
    EXPECT_TRUE(driverKeyExists(QStringLiteral("Kelp Banner")));
    // Everything exists now: a second run changes nothing.
    ASSERT_TRUE(controler().addPrinter(1));

    ASSERT_TRUE(controler().renamePrinter(1, QStringLiteral("Shop"), QStringLiteral("Kelp Shop"),
                                          QStringLiteral("SHOP")));
    EXPECT_EQ(tableNames(DRIVERS, "printers"), QStringList{"Kelp Shop"});
    // The driver is registered under the printer's name, so a rename has to take the old key away
    // as well as the old printer entry.
    EXPECT_FALSE(driverKeyExists(QStringLiteral("Kelp Banner")));
    EXPECT_EQ(settings::PropHotFolder(1).queryPrinterName(), QStringLiteral("Kelp Shop"));

    ASSERT_TRUE(controler().removePrinter(1));
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "drivers").isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "ports").isEmpty());
    // Removing one printer takes its port and driver but leaves the port monitor; removeAllPrinter
    // below takes the monitor away too.
    EXPECT_EQ(tableNames(DRIVERS, "monitors"), QStringList{"VEX DOV Port"});
    EXPECT_FALSE(driverKeyExists(QStringLiteral("Kelp Shop")));
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));

    ASSERT_TRUE(controler().addPrinter(1));
    // A client's drop not taken in yet, as the start's driver update finds it.
    const QString dropped = hotDir("Banner") + QStringLiteral("/Dropped.ps");
    {
        // The inner block closes the file before the removal starts, so its five bytes are on disk
        // by then and can be compared afterwards.
        QFile drop(dropped);
        ASSERT_TRUE(drop.open(QIODevice::WriteOnly) && drop.write("%!PS\n") == 5);
    }
    ASSERT_TRUE(controler().removeAllPrinter());
    EXPECT_TRUE(readJson(DRIVERS).value("monitors").toObject().isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    // Folders, the files in them and settings stay; the start-up repair makes the printers
    // again.
    EXPECT_TRUE(QFileInfo(hotDir("Banner")).isDir());
    EXPECT_EQ(test::readAll(dropped), QByteArray("%!PS\n"));
    ASSERT_TRUE(controler().addAllPrinter());
    // The name comes back from the saved settings: it is the one renamePrinter stored, not the one
    // addBanner gave.
    EXPECT_EQ(tableNames(DRIVERS, "printers"), QStringList{"Kelp Shop"});
}

TEST_F(HotFolderControlerTest, AFailedStepFailsTheInstallAndLeavesTheSpoolerRunning)
{
    controler().setMonitoring(false);
    addBanner();
    struct FailCase {
        const char *name;
        const char *operation;
        QStringList printers;
    };
    // A row that fails late can leave the entries of earlier steps behind. Without the
    // removeAllPrinter at the end of each round, a following row could find its step already done,
    // skip the injected failure and install the printer.
    const std::vector<FailCase> cases{
        {"MonitorTest", "VexDvrCtrl7.isMonitorExist", {}},
        {"MonitorInstall", "VexDvrCtrl7.addMonitor", {}},
        {"PortInstall", "VexDvrCtrl7.addPort", {}},
        {"DriverInstall", "VexDvrCtrl7.addDriver", {}},
        {"PrinterInstall", "VexDvrCtrl7.addPrinter", {}},
        {"SpoolerStop", "VexScmAccs7.stopService", {}},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        i_oFail.set(QString::fromLatin1(c.operation));
        EXPECT_FALSE(controler().addPrinter(1));
        EXPECT_EQ(tableNames(DRIVERS, "printers"), c.printers);
        // Checked on every row, since an install that gives up while the spooler is stopped has to
        // start it again before it returns.
        EXPECT_EQ(spoolerState(), QStringLiteral("running"));
        i_oFail.set(QString());
        // Clean slate for the next row.
        ASSERT_TRUE(controler().removeAllPrinter());
    }
    // The operator was asked each time and answered no.
    EXPECT_TRUE(i_oOperator.shown().filter(QStringLiteral("question:")).size() >= 5);
}

TEST_F(HotFolderControlerTest, SettingsFoundAtStartIncludeBackupsAndPrinterCommandFolders)
{
    {
        // Both settings are saved before this test first asks for the controller, because the
        // files must already be there when it searches for them.
        settings::PropHotFolder two(2);
        two.set(QStringLiteral("Condition"), QStringLiteral("Two"));
        ASSERT_TRUE(two.saveProperty());
        settings::PropHotFolder minusOne(-1);
        ASSERT_TRUE(minusOne.saveProperty());
    }
    // Folder 2 survives only as its backup.
    QFile::remove(envFile("HotFolder_02.properties"));
    ASSERT_TRUE(QFile::exists(envFile("HotFolder_02.properties.bak")));
    controler().setMonitoring(false);
    EXPECT_TRUE(controler().isExistPort(2));
    EXPECT_EQ(controler().getCondition(2), QStringLiteral("Two"));
    EXPECT_TRUE(controler().isExistPort(-1));
    // The test stored no method for folder -1, so the 3 is supplied by the code under test; it is
    // also the method passed for a printer-command folder in the first test.
    EXPECT_EQ(controler().getMethod(-1), 3);
    // Number 2 is in use and 1 is free, so the answer is 1 and not 3: a gap is filled first.
    // Printer-command folders count downwards, so with -1 taken the next is -2.
    EXPECT_EQ(controler().getNewPort(), 1);
    EXPECT_EQ(controler().getNewVqxPort(), -2);
    // A number without a folder gets an empty condition, not an error.
    EXPECT_EQ(controler().getCondition(7), QString());
}

TEST_F(HotFolderControlerTest, FolderOutsideTheHotRootIsNeverDeleted)
{
    controler().setMonitoring(false);
    addBanner();
    const QString outside = i_oDir.path() + QStringLiteral("/Precious");
    jobstoretest::JobStoreFixture::writeFile(outside + QStringLiteral("/keep.txt"));
    // Someone pointed the settings file elsewhere.
    controler().getProperty(1)->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR),
                                    outside);
    EXPECT_FALSE(controler().removeFiles(1));
    EXPECT_FALSE(controler().removeFolder(1));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(HotFolderControlerTest, RenameMovesTheFolderAndItsShareButNeverOntoAnother)
{
    controler().setMonitoring(false);
    addBanner();
    // The printer is installed before the rename so that there is a port entry, which holds its
    // own copy of the folder path and has to follow.
    ASSERT_TRUE(controler().addPrinter(1));
    QDir().mkpath(hotDir("Taken"));
    EXPECT_FALSE(controler().renameFolder(1, QStringLiteral("Taken")));
    EXPECT_TRUE(QFileInfo(hotDir("Banner")).isDir());
    // The new name is held to the same rule as in addFolder: it must be a single folder directly
    // below the hot root.
    EXPECT_FALSE(controler().renameFolder(1, QStringLiteral("../Out")));

    ASSERT_TRUE(controler().renameFolder(1, QStringLiteral("Poster")));
    EXPECT_FALSE(QFileInfo::exists(hotDir("Banner")));
    EXPECT_TRUE(QFileInfo(hotDir("Poster")).isDir());
    // Reads the file afresh: with the old path still stored, the next start would look for a
    // folder that has moved away.
    EXPECT_EQ(settings::PropHotFolder(1).queryHotFolderName(), hotDir("Poster"));
    const QJsonObject port =
        readJson(DRIVERS).value("ports").toObject().value("DOV_MON01").toObject();
    EXPECT_EQ(port.value("hotDir").toString(), hotDir("Poster"));
}

TEST_F(HotFolderControlerTest, RemoveFolderTakesFolderAndSettingsAway)
{
    controler().setMonitoring(false);
    addBanner();
    jobstoretest::JobStoreFixture::writeFile(hotDir("Banner") + QStringLiteral("/left.ps"));
    // Goes from the inside out: first the files, then the share, then the folder with its
    // settings.
    ASSERT_TRUE(controler().removeFiles(1));
    EXPECT_FALSE(QFile::exists(hotDir("Banner") + QStringLiteral("/left.ps")));
    ASSERT_TRUE(controler().removeShareFolder(1));
    EXPECT_TRUE(readJson(QStringLiteral("/shares.json")).value("shares").toObject().isEmpty());
    ASSERT_TRUE(controler().removeFolder(1));
    EXPECT_FALSE(QFileInfo::exists(hotDir("Banner")));
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties")));
    // The backup has to go with the settings file, since a start that finds just the backup loads
    // the folder from it, as the test of the settings found at start shows.
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties.bak")));
    EXPECT_FALSE(controler().isExistPort(1));
}

// Answers the question after a failed spooler start: with bStart the failure switch is cleared
// first and the answer is yes, so the next attempt succeeds; every other question is a no.
class SpoolerOperator final : public foundation::IfMessagePresenter {
public:
    // Keeps a reference to the failure switch, so the switch must outlive this object; the text is
    // what identifies the start question.
    SpoolerOperator(kelp::test::ScopedEnv &fail, QString startText, bool start)
        : i_oFail(fail), i_sStartText(std::move(startText)), i_bStart(start)
    {
    }
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        i_sShown_l.append(text);
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        i_sShown_l.append(QStringLiteral("question:") + text);
        // Any other question is declined without touching the switch, so a failure in another step
        // stays in force and is not counted.
        if (!text.contains(i_sStartText))
            return foundation::MsgIssue::NO_OPTION;
        ++iStartQuestions;
        if (!i_bStart)
            return foundation::MsgIssue::NO_OPTION;
        // Cleared before the answer is returned, because the caller tries the start again on a
        // yes; still set, the switch would bring the same question once more.
        i_oFail.set(QString());
        return foundation::MsgIssue::YES_OPTION;
    }
    int iStartQuestions = 0;

private:
    kelp::test::ScopedEnv &i_oFail;
    QString i_sStartText;
    bool i_bStart;
    QStringList i_sShown_l;
};

TEST_F(HotFolderControlerTest, AStoppedSpoolerIsStartedAgainOnEveryWayOutOfARemoval)
{
    struct Case {
        const char *name;
        // May name several operations separated by commas, as the second row does to fail both the
        // port removal and the start that follows it.
        const char *fail;
        bool driverGone;       // the driver step (which restarts the spooler) has nothing to do
        bool operatorRetries;  // answers yes to the start question, the failure gone by then
        bool removed;
        const char *spooler;
    };
    // The removal's result and the spooler's final state are separate: a failed port removal
    // answers false and still leaves the spooler running, while a start that succeeds at the
    // second attempt does not spoil the removal. Just the last row, where the operator says no,
    // may end stopped.
    const Case cases[] = {
        {"PortRemovalFails", "VexDvrCtrl7.removePort", false, true, false, "running"},
        {"PortRemovalAndTheStartAfterItFail", "VexDvrCtrl7.removePort,VexScmAccs7.startService",
         true, true, false, "running"},
        {"StartAfterThePortRemovalFails", "VexScmAccs7.startService", true, true, true, "running"},
        {"RestartForTheDriverFails", "VexScmAccs7.startService", false, true, true, "running"},
        {"OperatorGivesUpTheStart", "VexScmAccs7.startService", false, false, false, "stopped"},
    };
    controler().setMonitoring(false);
    addBanner();
    const QString startText = text("EJ1_SVC003_START_SERVICE", {QStringLiteral("Print Spooler")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(controler().addPrinter(1));
        ASSERT_EQ(spoolerState(), QStringLiteral("running"));
        if (c.driverGone) {
            // Empties the drivers table behind the controller's back. The driver step would
            // otherwise restart the spooler itself and hide a missing start after the port step.
            QJsonObject tables = readJson(DRIVERS);
            tables.insert(QStringLiteral("drivers"), QJsonObject());
            writeJson(DRIVERS, tables);
        }
        SpoolerOperator asked(i_oFail, startText, c.operatorRetries);
        foundation::IfMessagePresenter::setInstance(&asked);
        i_oFail.set(QString::fromLatin1(c.fail));
        // Has to stay an EXPECT: an ASSERT would return here with the presenter still pointing at
        // the local object, which is destroyed on the way out.
        EXPECT_EQ(controler().removePrinter(1), c.removed);
        i_oFail.set(QString());
        foundation::IfMessagePresenter::setInstance(&i_oOperator);
        EXPECT_EQ(spoolerState(), QString::fromLatin1(c.spooler));
        const bool startFailed = QString::fromLatin1(c.fail).contains(QLatin1String("startService"));
        // A failed start is put to the operator, and one given up is logged too.
        EXPECT_EQ(asked.iStartQuestions, startFailed ? 1 : 0);
        if (!c.operatorRetries) {
            EXPECT_TRUE(i_pCapture->lines().contains(startText));
        }
        // Clean slate for the next row.
        ASSERT_TRUE(controler().startSpooler());
        ASSERT_TRUE(controler().removePrinter(1));
    }
}

TEST_F(HotFolderControlerTest, AFailedRenameLeavesHotDirOnAWatchedFolderThatExists)
{
    struct Case {
        const char *name;
        const char *fail;
        bool targetTaken;
        bool renamed;  // where "HotDir" ends: the new name or the old one
    };
    // The return value is false on all three rows, yet the folder ends in different places. A
    // failed share puts the old name back, whereas a failed port change comes too late for that
    // and the new name stands.
    const Case cases[] = {
        {"TargetTaken", "", true, false},
        {"SharingTheRenamedFolderFails", "VexFileIo7.addShareFolder", false, false},
        {"PortChangeFails", "VexDvrCtrl7.changeHotFolder", false, true},
    };
    // Monitoring has to be on here, as the test asks isWatching before and after each rename.
    controler().setMonitoring(true);
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round gets its own number and names, such as 2 with Old2 and New2, because the
        // folders of earlier rounds are not removed.
        ++number;
        const QString oldName = QStringLiteral("Old%1").arg(number);
        const QString newName = QStringLiteral("New%1").arg(number);
        ASSERT_TRUE(controler().addFolder(1, number, 0, oldName, oldName));
        ASSERT_TRUE(controler().setPrinterNames(number, QStringLiteral("Kelp ") + oldName,
                                                oldName.toUpper()));
        ASSERT_TRUE(controler().addShareFolder(number, oldName.toUpper()));
        ASSERT_TRUE(controler().addPrinter(number));
        ASSERT_TRUE(controler().isWatching(number));
        if (c.targetTaken)
            QDir().mkpath(hotDir(newName));
        i_oFail.set(QString::fromLatin1(c.fail));
        EXPECT_FALSE(controler().renameFolder(number, newName));
        i_oFail.set(QString());

        const QString expected = hotDir(c.renamed ? newName : oldName);
        // The controller's copy and the saved file are both compared with the folder on disk; if
        // they differed, the path would change at the next start.
        EXPECT_EQ(controler().getProperty(number)->queryHotFolderName(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        EXPECT_EQ(settings::PropHotFolder(number).queryHotFolderName(), expected);
        // The TargetTaken row is left out because the test itself made that folder and a refused
        // rename must leave it there.
        if (!c.renamed && !c.targetTaken) {
            EXPECT_FALSE(QFileInfo::exists(hotDir(newName)));
        }
        EXPECT_TRUE(controler().isWatching(number));
    }
}

TEST_F(HotFolderControlerTest, AHotDirNotDirectlyBelowTheHotRootIsRefusedAtLoad)
{
    struct Case {
        const char *name;
        QString hotDir;
        bool loaded;
    };
    QDir().mkpath(hotDir(QStringLiteral("A/B")));
    QDir().mkpath(hotDir(QStringLiteral("Fine")));
    // Existing and not yet made folders appear on both sides, so the verdict has to come from the
    // path alone. The row with dots starts below the hot root as text but resolves to a folder
    // beside it.
    const std::vector<Case> cases{
        {"Nested", hotDir(QStringLiteral("A/B")), false},
        {"NestedNotYetMade", hotDir(QStringLiteral("C/D")), false},
        {"Outside", i_oDir.path() + QStringLiteral("/Taken"), false},
        {"TheRootItself", i_oDir.path() + QStringLiteral("/Hot"), false},
        {"LeadingOutByDots", hotDir(QStringLiteral("../Taken")), false},
        {"DirectChild", hotDir(QStringLiteral("Fine")), true},
        {"DirectChildNotYetMade", hotDir(QStringLiteral("Later")), true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        settings::PropHotFolder hot(int(i) + 1);
        // The row's position gives the folder number, so row 0 is folder 1, and the two rows that
        // load are folders 6 and 7.
        hot.set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), cases[i].hotDir);
        ASSERT_TRUE(hot.saveProperty());
    }
    // Read before the controller is first asked for, so that a rewrite during loading would show
    // in the comparison at the end.
    const QByteArray nestedBefore =
        jobstoretest::JobStoreFixture::readBytes(envFile("HotFolder_01.properties"));
    controler().setMonitoring(false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int number = int(i) + 1;
        EXPECT_EQ(controler().isExistPort(number), cases[i].loaded);
        if (!cases[i].loaded) {
            // A refusal has to be logged with the offending path, otherwise the folder would just
            // be absent without a reason.
            EXPECT_FALSE(i_pCapture->lines().filter(cases[i].hotDir).isEmpty());
        }
    }
    // A refused file keeps its number and its bytes.
    EXPECT_EQ(controler().getNewPort(), int(cases.size()) + 1);
    EXPECT_EQ(jobstoretest::JobStoreFixture::readBytes(envFile("HotFolder_01.properties")),
              nestedBefore);
}

TEST_F(HotFolderControlerTest, AnExistenceTestThatFailsKeepsTheFolderAndItsSettings)
{
    controler().setMonitoring(false);
    addBanner();
    // A link to itself cannot be tested: the answer is an error, not "absent".
    const QString loop = hotDir(QStringLiteral("Loop"));
    ASSERT_TRUE(QFile::link(loop, loop));
    // The link lies directly below the hot root, so its location gives no ground for refusal and
    // the failing existence test is what decides.
    controler().getProperty(1)->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR),
                                    loop);
    EXPECT_FALSE(controler().removeFolder(1));
    // Taking the error for "absent" would drop the settings while something may still lie at that
    // path, with no record left of it.
    EXPECT_TRUE(controler().isExistPort(1));
    EXPECT_TRUE(QFile::exists(envFile("HotFolder_01.properties")));
}

TEST_F(HotFolderControlerTest, DriverUpdateCopiesWhatIsMissingOrChangedAndNothingElse)
{
    settings::XmlEnv::resetWindowsDirectories();
    const QString driverSource = i_oDir.path() + QStringLiteral("/Driver/");
    const QString ppdSource = i_oDir.path() + QStringLiteral("/PPD/PRDOV2EN.PPD");
    for (const char *file : {"DovMon.dll", "DovMonUi.dll", "PSCRIPT5.dll", "PS5UI.dll", "PSCRIPT.hlp"})
        jobstoretest::JobStoreFixture::writeFile(driverSource + QString::fromLatin1(file));
    jobstoretest::JobStoreFixture::writeFile(ppdSource, QByteArray("*PPD-Adobe: \"4.3\"\n"));
    controler().setMonitoring(false);
    const QString system32 = settings::XmlEnv::getSystem32Directory_();
    const QString driverDir =
        i_oDir.path() + QStringLiteral("/Windows/system32/spool/drivers/w32x86/3/");

    ASSERT_TRUE(controler().updateDriver());
    // The files go to two places: the two port monitor libraries to system32, the driver files and
    // the PPD to the spooler's driver directory.
    EXPECT_TRUE(QFile::exists(system32 + QStringLiteral("DovMon.dll")));
    EXPECT_TRUE(QFile::exists(system32 + QStringLiteral("DovMonUi.dll")));
    EXPECT_TRUE(QFile::exists(driverDir + QStringLiteral("PSCRIPT5.dll")));
    EXPECT_EQ(jobstoretest::JobStoreFixture::readBytes(driverDir + QStringLiteral("PRDOV2EN.PPD")),
              jobstoretest::JobStoreFixture::readBytes(ppdSource));
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));

    // All present and current: the spooler is not even stopped (a stop would fail here).
    i_oFail.set(QStringLiteral("VexScmAccs7.stopService"));
    EXPECT_TRUE(controler().updateDriver());
    i_oFail.set(QString());

    // Only the PPD differs: the printers go, the PPD is copied, the spooler runs again.
    addBanner();
    ASSERT_TRUE(controler().addPrinter(1));
    // One more line makes the source differ from the installed copy, while the other driver files
    // stay as the first update left them.
    jobstoretest::JobStoreFixture::writeFile(ppdSource, QByteArray("*PPD-Adobe: \"4.3\"\n*New\n"));
    ASSERT_TRUE(controler().updateDriver());
    EXPECT_TRUE(i_oOperator.shown().contains(text("IJ0_DRV011_UPDATE", {})));
    // The update does not put the printers back; that takes a separate addAllPrinter, which works
    // from the settings.
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    EXPECT_EQ(jobstoretest::JobStoreFixture::readBytes(driverDir + QStringLiteral("PRDOV2EN.PPD")),
              jobstoretest::JobStoreFixture::readBytes(ppdSource));
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));
    settings::XmlEnv::resetWindowsDirectories();
}

} // namespace
} // namespace kelp::jobstore
