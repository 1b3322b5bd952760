// The settings files behind the foundation's seams, and the loading rules of the debug, sound,
// application-value and service files that those readers rely on.
#include "AppSettingsTestSupport.h"

#include "foundation/logging/AbLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/GcLogger.h"
#include "foundation/logging/IfDebugSettings.h"
#include "foundation/logging/IfLogProperty.h"
#include "foundation/logging/IfLogPropertySource.h"
#include "foundation/native/IfPrinterServerPortSetting.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/logging/IfSoundSettings.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include "gui/IfResourceEnv.h"
#include "gui/IfWidgetSettings.h"

#include <gtest/gtest.h>

namespace kelp::settings::appsettingstest {
namespace {

using foundation::IfLogPropertySource;

// Writes settings files into the fixture's folder, then checks what the foundation and gui
// interfaces, or the Prop classes themselves, answer from them. The seam tests write their files
// first, call SettingsSeams::install(), ask through the interfaces' getInstance(), and call
// uninstall() to bring the former answers back. The remaining tests skip the seams and look at
// loading: when a file is completed, when it is rewritten, and whether a change reaches the disk
// at once or after a save. Both the seams and the Prop instances are process-wide, so the order of
// writing, installing and dropping matters in each test.
class SettingsSeamsTest : public AppSettingsFixture {};

TEST_F(SettingsSeamsTest, SeamsReadTheSettingsFiles)
{
    // The files have to be on disk before anything asks for them, because a Prop instance keeps
    // the values it loaded.
    writeTable(path("PrnCmdLog.properties"), "Printer command execution log setting",
               Table{{"ConsoleOutput", "true"},
                     {"FileOutput", "false"},
                     {"FileSize", "77"},
                     {"FileCount", "3"},
                     {"Level", "FINE"},
                     {"FileName", "Cmd.log"},
                     {"_VERSION", "1.03"}});
    writeTable(
        path("Debug.properties"), "Debug setting",
        Table{{"MaxPrinter", "8"}, {"EnablePrinterServerPort", "true"}, {"_VERSION", "1.04"}});
    writeTable(binPath("Version.properties"), "Lumora Versions",
               Table{{"Product", "Other Product"}, {"_VERSION", "1.03"}});
    writeTable(
        path("Sound.properties"), "Sound setting",
        Table{{"Notify", "false"}, {"Error", "/x/err.wav"}, {"Info", ""}, {"_VERSION", "1.01"}});

    // From here the foundation's getInstance() calls are answered from the files; before this they
    // give built-in answers such as 4 printers.
    SettingsSeams::install();
    const foundation::IfLogProperty &log =
        IfLogPropertySource::getInstance().getLogProperty(IfLogPropertySource::Area::PrnCmd);
    EXPECT_TRUE(log.isConsoleOutput());
    EXPECT_FALSE(log.isFileOutput());
    EXPECT_EQ(log.getFileSize(), 77);
    EXPECT_EQ(log.getFileCount(), 3);
    EXPECT_EQ(log.getLevel(), "FINE");
    // The file stores a bare name; the log folder is put in front of it when the path is asked
    // for.
    EXPECT_EQ(log.getLogfilePath(), logPath("Cmd.log"));
    // An area without a file gets it written with its defaults.
    EXPECT_EQ(IfLogPropertySource::getInstance()
                  .getLogProperty(IfLogPropertySource::Area::Gc)
                  .getLogfilePath(),
              logPath("GC.log"));
    EXPECT_TRUE(QFileInfo::exists(path("GcLog.properties")));

    EXPECT_EQ(foundation::IfDebugSettings::getInstance().getMaxPrinter(), 8);
    EXPECT_TRUE(foundation::IfPrinterServerPortSetting::getInstance().isEnablePrinterServerPort());
    EXPECT_EQ(foundation::IfProductInfo::getInstance().getProductName(), "Other Product");
    const foundation::IfSoundSettings &sound = foundation::IfSoundSettings::getInstance();
    EXPECT_FALSE(sound.isNotify());
    EXPECT_EQ(sound.getSoundFile("Error"), "/x/err.wav");
    // An empty sound entry is a stored value of its own and comes back empty instead of being
    // replaced by a default.
    EXPECT_EQ(sound.getSoundFile("Info"), "");

    // A dropped file is not made again by its seam (it may be asked from inside a file
    // operation); once it is made again the seam answers from it.
    PropDebug::disposeInstance();
    // The new value 2 differs from both the earlier 8 and the built-in 4, so each answer below
    // shows where it came from: 8 would be a stale instance, 2 a fresh load, 4 the fallback.
    writeTable(path("Debug.properties"), "Debug setting",
               Table{{"MaxPrinter", "2"}, {"_VERSION", "1.04"}});
    EXPECT_EQ(foundation::IfDebugSettings::getInstance().getMaxPrinter(), 4);
    // Called just to load the file again; the seam then finds this instance and answers 2.
    PropDebug::getInstance();
    EXPECT_EQ(foundation::IfDebugSettings::getInstance().getMaxPrinter(), 2);

    SettingsSeams::uninstall();
    // The PropDebug instance holding 2 has not been dropped, so getting 4 shows that the seam
    // itself is gone.
    EXPECT_EQ(foundation::IfDebugSettings::getInstance().getMaxPrinter(), 4);
    EXPECT_EQ(foundation::IfProductInfo::getInstance().getProductName(), "LumoraStellar");
}

TEST_F(SettingsSeamsTest, GuiKitSeamsReadImageFolderAndWidgetFile)
{
    // The addresses are kept so that the end of the test can check that the very same objects are
    // back, not just ones with equal answers.
    const gui::IfResourceEnv *resourceBefore = &gui::IfResourceEnv::getInstance();
    const gui::IfWidgetSettings *widgetBefore = &gui::IfWidgetSettings::getInstance();
    writeTable(binPath("Version.properties"), "Lumora Versions",
               Table{{"Product", "Other Product"}, {"_VERSION", "1.03"}});
    // Style 3 is bold and italic together, and the x in Label.font is no number, so only that part
    // of the text has to fall back while the size 9 is still used.
    writeTable(path("Widget.properties"), "Widget setting",
               Table{{"LookAndFeel", "Windows"},
                     {"Button.font", "Serif,3,21"},
                     {"Label.font", "Serif,x,9"},
                     {"_VERSION", "1.00"}});

    SettingsSeams::install();
    const gui::IfResourceEnv &resources = gui::IfResourceEnv::getInstance();
    // The image folder is given with a closing slash, so a file name can be appended directly.
    EXPECT_EQ(resources.queryImageDir_(), i_oDir.path() + QStringLiteral("/Image/"));
    EXPECT_EQ(resources.getProductName(), "Other Product");

    const gui::IfWidgetSettings &widget = gui::IfWidgetSettings::getInstance();
    EXPECT_EQ(widget.getFullPath(), path("Widget.properties"));
    EXPECT_EQ(widget.getLookAndFeel(), "Windows");
    const std::optional<QFont> button = widget.getFont("Button.font");
    // Stops the test here if there is no font, since the lines below dereference the optional.
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->family(), "Serif");
    EXPECT_TRUE(button->bold());
    EXPECT_TRUE(button->italic());
    EXPECT_EQ(button->pointSize(), 21);
    // A style that is no number falls back to plain; a key the file lacks has no font, so the
    // look's own font applies to it.
    const std::optional<QFont> label = widget.getFont("Label.font");
    ASSERT_TRUE(label.has_value());
    EXPECT_FALSE(label->bold());
    EXPECT_EQ(label->pointSize(), 9);
    EXPECT_FALSE(widget.getFont("Tree.font").has_value());
    EXPECT_FALSE(widget.getFont("NoSuch.font").has_value());

    SettingsSeams::uninstall();
    EXPECT_EQ(&gui::IfResourceEnv::getInstance(), resourceBefore);
    EXPECT_EQ(&gui::IfWidgetSettings::getInstance(), widgetBefore);
}

// Runs one logger from settings file to log file. FileName moves the output from GC.log to
// Memory.log, and Level INFO lets the first record through and holds back the FINE one.
TEST_F(SettingsSeamsTest, LoggerWritesWhereItsSettingsFileSays)
{
    writeTable(path("GcLog.properties"), "GC log setting",
               Table{{"ConsoleOutput", "false"},
                     {"FileOutput", "true"},
                     {"FileSize", "100000"},
                     {"FileCount", "1"},
                     {"Level", "INFO"},
                     {"FileName", "Memory.log"},
                     {"_VERSION", "1.03"}});
    SettingsSeams::install();
    // Loggers live for the whole process, so any made before the install are dropped; getLogger()
    // below then starts from the settings file.
    foundation::AbLogger::resetForTest();
    foundation::GcLogger::getLogger()->log(foundation::LogLevel::INFO, "reclaimed");
    foundation::GcLogger::getLogger()->log(foundation::LogLevel::FINE, "detail");
    // Closing the outputs flushes the file; the next test's loggers start from the defaults.
    SettingsSeams::uninstall();
    foundation::AbLogger::resetForTest();
    // One file in the rotation carries no generation number, like java.util.logging's.
    const QByteArray written = textproptest::readBytes(logPath("Memory.log"));
    EXPECT_TRUE(written.contains("reclaimed")) << written.toStdString();
    EXPECT_FALSE(written.contains("detail"));
    // GC.log is the default name, so a numbered file under it would mean that the logger had
    // opened its output with the defaults.
    EXPECT_FALSE(QFileInfo::exists(logPath("GC.log.0")));
}

// A stored version below the current one, 1.03 against 1.04, makes loading write the file back.
// The stored 8 survives, the four missing switches are added as false and the version is raised;
// comparing the whole table also catches stray keys.
TEST_F(SettingsSeamsTest, OldDebugFileIsCompletedAndRewritten)
{
    writeTable(path("Debug.properties"), "Debug setting",
               Table{{"MaxPrinter", "8"}, {"_VERSION", "1.03"}});
    const PropDebug &debug = PropDebug::getInstance();
    EXPECT_EQ(debug.getInteger("MaxPrinter"), 8);
    EXPECT_EQ(readTable(path("Debug.properties")), (Table{{"MaxPrinter", "8"},
                                                          {"EnableJobBackup", "false"},
                                                          {"Ignore1394BusRepetition", "false"},
                                                          {"EnableNullPort", "false"},
                                                          {"EnablePrinterServerPort", "false"},
                                                          {"_VERSION", "1.04"}}));
}

// With the version already at 1.04 the missing keys are filled in for the instance but not stored:
// MaxPrinter answers 4 while the file keeps its two entries.
TEST_F(SettingsSeamsTest, CurrentDebugFileIsCompletedInMemoryOnly)
{
    const Table stored{{"EnableNullPort", "true"}, {"_VERSION", "1.04"}};
    writeTable(path("Debug.properties"), "Debug setting", stored);
    const PropDebug &debug = PropDebug::getInstance();
    EXPECT_TRUE(debug.getBoolean("EnableNullPort"));
    EXPECT_EQ(debug.getInteger("MaxPrinter"), 4);
    EXPECT_EQ(readTable(path("Debug.properties")), stored);
}

// EnableJobBackup stays false throughout, so the change of answer from false to true comes from
// the core description alone. It is read at the time of the call, since the same PropDebug
// instance answers both times.
TEST_F(SettingsSeamsTest, JobBackupFollowsTheEngineCore)
{
    foundation::AppStat &stat = foundation::AppStat::getInstance();
    // AppStat is shared by the whole process, so the description is kept here and put back at the
    // end.
    const QString core = stat.getCoreDesc();
    writeTable(path("Debug.properties"), "Debug setting",
               Table{{"EnableJobBackup", "false"}, {"_VERSION", "1.04"}});
    stat.setCoreDesc("Other");
    EXPECT_FALSE(PropDebug::getInstance().isJobBackuppable());
    stat.setCoreDesc("Orb");
    EXPECT_TRUE(PropDebug::getInstance().isJobBackuppable());
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached even
    // when one of them fails.
    stat.setCoreDesc(core);
}

TEST_F(SettingsSeamsTest, OldApplicationValuesGainTheNewKey)
{
    writeTable(path("CurrentMode.properties"), "Current application value setting",
               Table{{"Method", "2"}, {"InputDir", "/in"}, {"_VERSION", "1.05"}});
    // Getting the instance is enough to upgrade the file from 1.05 to 1.06; no save is called
    // before it is read back.
    const PropAppValue &values = PropAppValue::getInstance();
    const Table stored = readTable(path("CurrentMode.properties"));
    EXPECT_EQ(stored.value("EnableGradationInterpolation"), "false");
    EXPECT_EQ(stored.value("Method"), "2");
    EXPECT_EQ(stored.value("InputDir"), "/in");
    EXPECT_EQ(stored.value("_VERSION"), "1.06");
    // The upgrade adds the new key without writing an entry for FileFilter, which the old file did
    // not have either.
    EXPECT_FALSE(stored.contains("FileFilter"));
    EXPECT_EQ(values.getInteger("Method"), 2);
}

TEST_F(SettingsSeamsTest, ApplicationValuesAreSavedAsTheyChange)
{
    PropAppValue &values = PropAppValue::getInstance();
    // Unlike PropSound below, this class writes the file as part of set(), so the value is on disk
    // when the call returns.
    values.set("FileFilter", QStringLiteral("pdf"));
    EXPECT_EQ(readTable(path("CurrentMode.properties")).value("FileFilter"), "pdf");
}

TEST_F(SettingsSeamsTest, ServiceFileKeepsStoredValues)
{
    // The negative StopRetry checks that a value below zero is read as it stands and not replaced
    // by a default.
    writeTable(path("SvcAtServer.properties"), "Service (Miramar AppleTalk File Server) setting",
               Table{{"WatchInterval", "250"}, {"StopRetry", "-1"}, {"_VERSION", "1.01"}});
    const PropSvcAtServer &service = PropSvcAtServer::getInstance();
    EXPECT_EQ(service.getName(), "Miramar AppleTalk File Server");
    EXPECT_EQ(service.getDesc(), "AtServer");
    EXPECT_EQ(service.getInteger("WatchInterval"), 250);
    EXPECT_EQ(service.getInteger("StopRetry"), -1);
    // The file has no Ignore entry, so this answer comes from the defaults filled in on loading.
    EXPECT_FALSE(service.getBoolean("Ignore"));
}

TEST_F(SettingsSeamsTest, SoundNotifySwitch)
{
    PropSound &sound = PropSound::getInstance();
    EXPECT_TRUE(sound.isNotify());
    sound.setNotify(false);
    EXPECT_FALSE(sound.isNotify());
    // The caller saves.
    EXPECT_EQ(readTable(path("Sound.properties")).value("Notify"), "true");
    ASSERT_TRUE(sound.saveProperty());
    EXPECT_EQ(readTable(path("Sound.properties")).value("Notify"), "false");
}

} // namespace
} // namespace kelp::settings::appsettingstest
