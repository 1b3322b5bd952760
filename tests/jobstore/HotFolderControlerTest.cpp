// The hot-folder controller on the real stand-ins: folders with their settings files and shares,
// driver printers in the driver library's tables with the print spooler stopped around the port,
// removal in the order the print subsystem needs, injected failures, and the checks that keep a
// name or an edited settings file from reaching outside the hot root.
#include "HotFolderTestSupport.h"

#include "foundation/RegistryAccess.h"

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using hottest::HotFolderFixture;

const QString DRIVERS = QStringLiteral("/drivers.json");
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
        ASSERT_TRUE(ctl.addFolder(1, 1, 0, QStringLiteral("Banner"), QStringLiteral("Banner")));
        ASSERT_TRUE(ctl.addShareFolder(1, QStringLiteral("HOT_BANNER")));
        ASSERT_TRUE(ctl.setPrinterNames(1, QStringLiteral("Kelp Banner"),
                                        QStringLiteral("BANNER")));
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
    settings::PropHotFolder stored(1);
    EXPECT_EQ(stored.queryHotFolderName(), hotDir("Banner"));
    EXPECT_EQ(stored.getString(QStringLiteral("Condition")), QStringLiteral("Banner"));
    EXPECT_EQ(controler().getMethod(1), 0);
    EXPECT_EQ(controler().getNewPort(), 2);
    const QJsonObject share =
        readJson(QStringLiteral("/shares.json")).value("shares").toObject().value("HOT_BANNER").toObject();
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
    for (const char *name : {"", ".", "..", "../Escape", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(controler().addFolder(1, 1, 0, QString::fromLatin1(name), QString()));
        EXPECT_FALSE(controler().isExistPort(1));
    }
    EXPECT_FALSE(QFileInfo::exists(i_oDir.path() + QStringLiteral("/Escape")));
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties")));
}

TEST_F(HotFolderControlerTest, PrinterIsInstalledWithTheSpoolerStoppedAroundThePortAndRemovedAgain)
{
    controler().setMonitoring(false);
    addBanner();
    ASSERT_TRUE(controler().addPrinter(1));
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
    EXPECT_FALSE(driverKeyExists(QStringLiteral("Kelp Banner")));
    EXPECT_EQ(settings::PropHotFolder(1).queryPrinterName(), QStringLiteral("Kelp Shop"));

    ASSERT_TRUE(controler().removePrinter(1));
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "drivers").isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "ports").isEmpty());
    EXPECT_EQ(tableNames(DRIVERS, "monitors"), QStringList{"VEX DOV Port"});
    EXPECT_FALSE(driverKeyExists(QStringLiteral("Kelp Shop")));
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));

    ASSERT_TRUE(controler().addPrinter(1));
    ASSERT_TRUE(controler().removeAllPrinter());
    EXPECT_TRUE(readJson(DRIVERS).value("monitors").toObject().isEmpty());
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    // Folders and settings stay; the start-up repair makes the printers again.
    EXPECT_TRUE(QFileInfo(hotDir("Banner")).isDir());
    ASSERT_TRUE(controler().addAllPrinter());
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
    EXPECT_EQ(controler().getMethod(-1), 3);
    EXPECT_EQ(controler().getNewPort(), 1);
    EXPECT_EQ(controler().getNewVqxPort(), -2);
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
    ASSERT_TRUE(controler().addPrinter(1));
    QDir().mkpath(hotDir("Taken"));
    EXPECT_FALSE(controler().renameFolder(1, QStringLiteral("Taken")));
    EXPECT_TRUE(QFileInfo(hotDir("Banner")).isDir());
    EXPECT_FALSE(controler().renameFolder(1, QStringLiteral("../Out")));

    ASSERT_TRUE(controler().renameFolder(1, QStringLiteral("Poster")));
    EXPECT_FALSE(QFileInfo::exists(hotDir("Banner")));
    EXPECT_TRUE(QFileInfo(hotDir("Poster")).isDir());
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
    ASSERT_TRUE(controler().removeFiles(1));
    EXPECT_FALSE(QFile::exists(hotDir("Banner") + QStringLiteral("/left.ps")));
    ASSERT_TRUE(controler().removeShareFolder(1));
    EXPECT_TRUE(readJson(QStringLiteral("/shares.json")).value("shares").toObject().isEmpty());
    ASSERT_TRUE(controler().removeFolder(1));
    EXPECT_FALSE(QFileInfo::exists(hotDir("Banner")));
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties")));
    EXPECT_FALSE(QFile::exists(envFile("HotFolder_01.properties.bak")));
    EXPECT_FALSE(controler().isExistPort(1));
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
    jobstoretest::JobStoreFixture::writeFile(ppdSource, QByteArray("*PPD-Adobe: \"4.3\"\n*New\n"));
    ASSERT_TRUE(controler().updateDriver());
    EXPECT_TRUE(i_oOperator.shown().contains(text("IJ0_DRV011_UPDATE", {})));
    EXPECT_TRUE(tableNames(DRIVERS, "printers").isEmpty());
    EXPECT_EQ(jobstoretest::JobStoreFixture::readBytes(driverDir + QStringLiteral("PRDOV2EN.PPD")),
              jobstoretest::JobStoreFixture::readBytes(ppdSource));
    EXPECT_EQ(spoolerState(), QStringLiteral("running"));
    settings::XmlEnv::resetWindowsDirectories();
}

} // namespace
} // namespace kelp::jobstore
