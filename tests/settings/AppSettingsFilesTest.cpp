// What the first start writes into the Env folder for every application settings file, byte for
// byte, and the files it must not write.
#include "AppSettingsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace kelp::settings::appsettingstest {
namespace {

// Starts the settings singletons in a fresh installation folder and compares what they leave on
// disk with tables written out by hand. The small builders ahead of the tests assemble the
// expected tables, a first getInstance() makes the load happen, and the fixture's fileBytes() and
// readTable() turn table and file into comparable forms. The tests depend on the fixture having
// dropped the singletons beforehand, because it is the first call that creates a file. Beyond the
// default contents they cover files that loading must leave alone, several threads asking at once,
// and a start without an environment.
class AppSettingsFilesTest : public AppSettingsFixture {};

// The table comes in by value, so the insert changes this function's own copy. A caller's table
// such as statusWindow stays without a version, and the result is the copy with "_VERSION" added.
Table withVersion(const char *version, Table table)
{
    table.insert(QStringLiteral("_VERSION"), QString::fromLatin1(version));
    return table;
}

// Sizes, counts and switches are passed as text because that is how the file holds them:
// "10485760", "2", "false". A null fileName means the settings file has no FileName key, as for
// PrintLog and JobLog. The version is the same 1.03 for each log file, so it is fixed here.
Table logTable(const char *console, const char *file, const char *size, const char *count,
               const char *level, const char *fileName)
{
    Table table{{QStringLiteral("ConsoleOutput"), QString::fromLatin1(console)},
                {QStringLiteral("FileOutput"), QString::fromLatin1(file)},
                {QStringLiteral("FileSize"), QString::fromLatin1(size)},
                {QStringLiteral("FileCount"), QString::fromLatin1(count)},
                {QStringLiteral("Level"), QString::fromLatin1(level)},
                {QStringLiteral("_VERSION"), QStringLiteral("1.03")}};
    // QString::fromLatin1() turns a null pointer into a null string, so without this test the
    // table would gain an empty FileName entry and the byte comparison for PrintLog and JobLog
    // would fail.
    if (fileName)
        table.insert(QStringLiteral("FileName"), QString::fromLatin1(fileName));
    return table;
}

// The service files differ only in their watch interval: "500" for SvcSpoolSv and "100" for the
// other four. The remaining entries are expected to be the same in each of them, so a default
// changed for one service alone needs its own table here.
Table serviceTable(const char *watch)
{
    return {{QStringLiteral("WatchInterval"), QString::fromLatin1(watch)},
            {QStringLiteral("StopTimeout"), QStringLiteral("10")},
            {QStringLiteral("StartTimeout"), QStringLiteral("10")},
            {QStringLiteral("StopRetry"), QStringLiteral("3")},
            {QStringLiteral("StartRetry"), QStringLiteral("3")},
            {QStringLiteral("Ignore"), QStringLiteral("false")},
            {QStringLiteral("_VERSION"), QStringLiteral("1.01")}};
}

// Turns whole numbers into their decimal text, so {"Width", 900} becomes the entry Width = "900".
// The order of the list has no effect on the expected bytes, since the codec writes the keys
// sorted.
Table ints(std::initializer_list<std::pair<const char *, int>> values)
{
    Table table;
    for (const auto &[key, value] : values)
        table.insert(QString::fromLatin1(key), QString::number(value));
    return table;
}

// Runs through the settings files in one test, with one environment and one message presenter. The
// singletons stay alive from case to case, so each case must name a class that no earlier case has
// already started.
TEST_F(AppSettingsFilesTest, FirstStartWritesEveryFileWithItsDefaults)
{
    // The Sound and PrinterDriver defaults hold absolute paths inside the installation, so their
    // expected values are derived from the temporary folder of this run. mediaDir() already ends
    // in a slash, which is why the sound names are appended directly, while root needs "/Driver"
    // and "/PPD".
    const QString media = mediaDir();
    const QString root = i_oDir.path();
    Table appValue{{"Method", "0"},
                   {"ConditionCl", ""},
                   {"ConditionAp", ""},
                   {"ConditionRp", ""},
                   {"InputDir", ""},
                   {"DeleteOnSpoolError", "true"},
                   {"ForceFileCopy", "true"},
                   {"AutoPrinterStatusUpdate", "false"},
                   {"BackupDir", ""},
                   {"BackupRipData", "false"},
                   {"DeleteAfterBackup", "false"},
                   {"RestoreDir", ""},
                   {"RestoreRipData", "false"},
                   {"RestoreFileFilter", "luaj2"},
                   {"DeleteTmpAfterRestore", "true"},
                   {"EnableGradationInterpolation", "false"},
                   {"_VERSION", "1.06"}};
    Table statusWindow = ints({{"X", 0},
                               {"Y", 0},
                               {"Width", 300},
                               {"Height", 400},
                               {"SplitV", 250},
                               {"MediaIncWidth", 10},
                               {"MediaIncRightMargin", 10},
                               {"MediaIncLeftMargin", 10}});
    // This value is a word and not a number, so it cannot go through ints() with the others and is
    // added to the finished table.
    statusWindow.insert(QStringLiteral("IsShown"), QStringLiteral("false"));

    // One row per settings class. make holds the getInstance() call behind a lambda so that
    // building the array starts nothing: the file appears only when the loop below calls it. file
    // is the name inside the Env folder and header the text of the first comment line in it.
    const struct {
        const char *name;
        std::function<void()> make;
        QString file;
        QString header;
        Table table;
    } cases[] = {
        {"MainWindow", [] { PropMainWindow::getInstance(); }, "MainWindow.properties",
         "Main window setting",
         withVersion("1.01", ints({{"X", 0},
                                   {"Y", 0},
                                   {"Width", 900},
                                   {"Height", 750},
                                   {"SplitV", 500},
                                   {"JobListRowH", 10},
                                   {"ExecListSplitV", 300},
                                   {"ExecListRowH", 10},
                                   {"ExecListSplitH", 570}}))},
        {"OptionDialog", [] { PropOptionDialog::getInstance(); }, "OptionDialog.properties",
         "Option dialog setting",
         withVersion("1.01", ints({{"X", 0}, {"Y", 0}, {"Width", 300}, {"Height", 420}}))},
        {"PropertyDialog", [] { PropPropertyDialog::getInstance(); }, "PropertyDialog.properties",
         "Job property dialog setting",
         withVersion("1.00", ints({{"X", 0}, {"Y", 0}, {"Width", 300}, {"Height", 400}}))},
        {"EditorWindow", [] { PropEditorWindow::getInstance(); }, "EditorWindow.properties",
         "Job Editor window setting",
         withVersion("1.11", ints({{"X", 0},
                                   {"Y", 0},
                                   {"Width", 900},
                                   {"Height", 750},
                                   {"EditorSplit", 610},
                                   {"ImageSplitMain", 500},
                                   {"ImageSplitEdit", 100},
                                   {"ImagePlaceAlignment", 0},
                                   {"ImagePlaceMarginScan", 0},
                                   {"ImagePlaceMarginFeed", 0},
                                   {"TileSplitSetup", 300},
                                   {"TileSplitLayout", 300},
                                   {"TilePlaceAlignment", 0},
                                   {"TilePlaceMarginScan", 0},
                                   {"TilePlaceMarginFeed", 0},
                                   {"ColorSplitH", 100},
                                   {"ColorClAdjustSplitV", 200},
                                   {"ColorReplaceSplitTable", 200},
                                   {"ColorReplaceSplitGradationTable", 200},
                                   {"ColorReplaceSplitPreview", 425},
                                   {"SpecialColorAdjustSplitV", 200},
                                   {"PrintSplitV", 300},
                                   {"PrintAdjustSplitH", 400},
                                   {"AreaSplitMain", 300},
                                   {"AreaSplitEdit", 400}}))},
        {"PrinterStatusWindow", [] { PropPrnStatWindow::getInstance(); },
         "PrinterStatusWindow.properties", "Printer status window setting",
         withVersion("1.01", statusWindow)},
        {"ConditionWindow", [] { PropConditionWindow::getInstance(); },
         "ConditionWindow.properties", "Condition window setting",
         withVersion("1.00", ints({{"X", 0},
                                   {"Y", 0},
                                   {"Width", 440},
                                   {"Height", 400},
                                   {"SplitV", 300},
                                   {"SplitH", 150}}))},
        {"PrinterManageWindow", [] { PropPrnManageWindow::getInstance(); },
         "PrinterManageWindow.properties", "Printer management window setting",
         withVersion("1.00",
                     ints({{"X", 0}, {"Y", 0}, {"Width", 500}, {"Height", 360}, {"SplitV", 140}}))},
        {"Sound", [] { PropSound::getInstance(); }, "Sound.properties", "Sound setting",
         Table{{"Notify", "true"},
               {"Info", media + "notify.wav"},
               {"Advice", media + "chimes.wav"},
               {"Error", media + "ding.wav"},
               {"Warning", media + "chord.wav"},
               {"Detect", media + "tada.wav"},
               {"_VERSION", "1.01"}}},
        {"CurrentMode", [] { PropAppValue::getInstance(); }, "CurrentMode.properties",
         "Current application value setting", appValue},
        {"PrinterDriver", [] { PropPrinterDriver::getInstance(); }, "PrinterDriver.properties",
         "Printer driver setting",
         Table{{"DriverDir", root + "/Driver"},
               {"PpdDir", root + "/PPD"},
               {"PpdFile", "PRDOV2EN.PPD"},
               {"PortMonitorName", "VEX DOV Port"},
               {"PortMonitorFile", "DovMon.dll"},
               {"_VERSION", "1.00"}}},
        {"AppLog", [] { PropAppLog::getInstance(); }, "AppLog.properties",
         "Application log setting",
         logTable("false", "true", "10485760", "2", "INFO", "APPLICATION.log")},
        {"PrintLog", [] { PropPrintLog::getInstance(); }, "PrintLog.properties",
         "Print log setting", logTable("false", "true", "10485760", "1", "INFO", nullptr)},
        {"ProfileDbLog", [] { PropProfileDbLog::getInstance(); }, "ProfileDbLog.properties",
         "Profile DB access log setting",
         logTable("false", "true", "5242880", "2", "ALL", "ProfileDB.log")},
        {"PrnCmdLog", [] { PropPrnCmdLog::getInstance(); }, "PrnCmdLog.properties",
         "Printer command execution log setting",
         logTable("false", "true", "1048576", "2", "ALL", "PrinterCommand.log")},
        {"PrnStatLog", [] { PropPrnStatLog::getInstance(); }, "PrnStatLog.properties",
         "Printer status log setting",
         logTable("false", "true", "5242880", "2", "INFO", "PrinterStatus.log")},
        {"GcLog", [] { PropGcLog::getInstance(); }, "GcLog.properties", "GC log setting",
         logTable("false", "true", "5242880", "2", "ALL", "GC.log")},
        {"ProcessLog", [] { PropProcessLog::getInstance(); }, "ProcessLog.properties",
         "Process control log setting",
         logTable("false", "true", "5242880", "2", "ALL", "Process.log")},
        {"ServiceLog", [] { PropServiceLog::getInstance(); }, "ServiceLog.properties",
         "Service control log setting",
         logTable("false", "true", "5242880", "2", "ALL", "Service.log")},
        {"FileIoLog", [] { PropFileIoLog::getInstance(); }, "FileIoLog.properties",
         "File access log setting", logTable("false", "true", "5242880", "2", "ALL", "FileIo.log")},
        {"JobLog", [] { PropJobLog::getInstance(); }, "JobLog.properties", "Job log setting",
         logTable("false", "true", "10485760", "1", "INFO", nullptr)},
        {"PrinterDriverLog", [] { PropPrinterDriverLog::getInstance(); },
         "PrinterDriverLog.properties", "Printer driver log setting",
         logTable("false", "true", "5242880", "2", "ALL", "PrinterDriver.log")},
        {"SvcAtSpool", [] { PropSvcAtSpool::getInstance(); }, "SvcAtSpool.properties",
         "Service (Miramar AppleTalk Print Server) setting", serviceTable("100")},
        {"SvcAtServer", [] { PropSvcAtServer::getInstance(); }, "SvcAtServer.properties",
         "Service (Miramar AppleTalk File Server) setting", serviceTable("100")},
        {"SvcICS", [] { PropSvcICS::getInstance(); }, "SvcICS.properties",
         "Service (SharedAccess) setting", serviceTable("100")},
        {"SvcSiroccoRip", [] { PropSvcSiroccoRip::getInstance(); }, "SvcSiroccoRip.properties",
         "Service (RIPService) setting", serviceTable("100")},
        {"SvcSpoolSv", [] { PropSvcPrintSpooler::getInstance(); }, "SvcSpoolSv.properties",
         "Service (Spooler) setting", serviceTable("500")},
    };
    for (const auto &c : cases) {
        // Adds the case name to a failure message, which would otherwise only show the shared
        // comparison line of the loop.
        SCOPED_TRACE(c.name);
        // This call does the load and with it the write, so it has to come before the file is read
        // back.
        c.make();
        const QByteArray written = textproptest::readBytes(path(c.file));
        // Both sides are converted to std::string so that a mismatch is printed as text. Header,
        // key order, escaping and line ends count as well as the values, because whole files are
        // compared.
        EXPECT_EQ(written.toStdString(), fileBytes(c.header, c.table).toStdString());
        // The backup copy is refreshed with every verified save.
        EXPECT_EQ(textproptest::readBytes(path(c.file) + ".bak"), written);
    }
    // A missing file is the normal state on a first start, so creating the defaults must not put a
    // message before the user. The check stands after the loop and covers all the cases; on
    // failure the joined texts are printed.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty())
        << i_oPresenter.messages().join('|').toStdString();
}

TEST_F(AppSettingsFilesTest, WidgetFileHoldsTheLookAndEveryFontKey)
{
    // The returned object is not needed here; the call is made for the file it writes.
    PropWidget::getInstance();
    const Table table = readTable(path("Widget.properties"));
    // The look and feel is asked from the class itself, so the expectation follows whatever name
    // it returns on the machine running the test.
    Table expected{{"LookAndFeel", PropWidget::getSystemLookAndFeel()}, {"_VERSION", "1.00"}};
    // Each font key is expected to start with the same text, "Dialog,0,12", so the expected table
    // can be filled from the key list.
    for (const QString &key : PropWidget::getFontKeys())
        expected.insert(key, QStringLiteral("Dialog,0,12"));
    // The expected table above is built from getFontKeys() itself, so a key lost from that list
    // would vanish from both sides unnoticed. The fixed number catches this: adding or removing a
    // font key means changing it here too.
    EXPECT_EQ(PropWidget::getFontKeys().size(), 39);
    EXPECT_EQ(textproptest::readBytes(path("Widget.properties")).toStdString(),
              fileBytes("Widget setting", expected).toStdString());
}

// These two classes supply values without leaving a file behind. Both objects are created first,
// then the folders are checked, then the values that have to come from memory.
TEST_F(AppSettingsFilesTest, VersionAndDebugFilesAreNotWrittenByLoading)
{
    const PropDebug &debug = PropDebug::getInstance();
    const PropVersion &version = PropVersion::getInstance();
    EXPECT_FALSE(QFileInfo::exists(path("Debug.properties")));
    // The version file is looked for in the Bin folder and not in Env, hence binPath() and not
    // path().
    EXPECT_FALSE(QFileInfo::exists(binPath("Version.properties")));
    EXPECT_EQ(debug.getInteger("MaxPrinter"), 4);
    for (const char *key : {"EnableJobBackup", "Ignore1394BusRepetition", "EnableNullPort",
                            "EnablePrinterServerPort"}) {
        SCOPED_TRACE(key);
        // The key must be present as well as false. Looking at getBoolean() alone would not tell a
        // default that was set from a key that is missing and reads as an empty value.
        EXPECT_TRUE(debug.containsKey(key));
        EXPECT_FALSE(debug.getBoolean(key));
    }
    EXPECT_EQ(version.getProductName(), "LumoraStellar");
    // With no version file to read, the version string is the bare "v" and Build gives an empty
    // text.
    EXPECT_EQ(version.getAppVersionString(), "v");
    EXPECT_EQ(version.getString("Build"), "");
}

// Eight threads ask for the same settings object before it exists. They must all get one address,
// and the file written on the way must be whole.
TEST_F(AppSettingsFilesTest, ConcurrentFirstCallsShareOneObject)
{
    // The vector has its full size before a thread starts and each thread writes only its own
    // slot, so the slots need no lock and no reallocation can move them.
    std::vector<const PropEditorWindow *> seen(8, nullptr);
    {
        // A jthread joins when it is destroyed. The inner braces end the vector's life here, so
        // all eight have finished before seen is read below.
        std::vector<std::jthread> threads;
        // The index is captured by value. By reference, a thread could see i after the loop had
        // moved on and write into another thread's slot or past the end.
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] { seen[i] = &PropEditorWindow::getInstance(); });
    }
    for (const PropEditorWindow *window : seen)
        EXPECT_EQ(window, seen.front());
    // A file spoilt by overlapping writes could fail to parse; readTable() then gives an empty
    // table, the lookup an empty text, and the comparison fails.
    EXPECT_EQ(readTable(path("EditorWindow.properties")).value("EditorSplit"), "610");
}

// Without an environment document no path can be made, so the existence test fails: the table
// stays empty, the getters give their empty values and nothing is written.
TEST_F(AppSettingsFilesTest, WithoutEnvironmentTheTablesStayEmpty)
{
    // The fixture's constructor has already made an environment with defaults. Both the shared
    // state and the fixture's own object must go before the first getInstance(), or the settings
    // would still find their paths.
    XmlEnv::resetForTest();
    i_pEnv.reset();
    const PropMainWindow &window = PropMainWindow::getInstance();
    EXPECT_FALSE(window.containsKey("Width"));
    EXPECT_TRUE(window.getPath().isEmpty());
    // A logger must still start: its settings keep the defaults in memory.
    const PropAppLog &log = PropAppLog::getInstance();
    // The log settings behave differently from the window settings above: they answer with the
    // usual first-start values, 10485760 bytes and "INFO", although no file can be located.
    EXPECT_TRUE(log.isFileOutput());
    EXPECT_EQ(log.getFileSize(), 10485760);
    EXPECT_EQ(log.getLevel(), "INFO");
    // The fixture has already made the Env folder, so a missing file here means that nothing was
    // written, not that the folder was absent.
    EXPECT_FALSE(QFileInfo::exists(path("MainWindow.properties")));
    EXPECT_FALSE(QFileInfo::exists(path("AppLog.properties")));
}

} // namespace
} // namespace kelp::settings::appsettingstest
