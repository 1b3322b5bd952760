/*
 * Checks three things: loading a native library by name, what a failed load does to the program,
 * and the order in which wrapper callbacks run at start-up and shut-down. The loading tests share
 * a fixture that supplies the message text and records dialogs and aborts, and each sets the
 * library folder with a guard before it creates a library. The order tests need no library: they
 * register lambdas that append to a string list, run the order and compare the list with the
 * expected sequence.
 */
#include "foundation/native/NativeLibrary.h"

#include "foundation/native/IfPrinterServerPortSetting.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/NativeLibraryOrder.h"

#include "vex/VexIni7.h"
#include "vex/VexReg7.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

using nativetest::NativeDirGuard;
using nativetest::RecordingPresenter;

class NativeLibraryTest : public logtest::SeamFixture {
protected:
    NativeLibraryTest()
    {
        // The dialog text is built from this entry with {0} replaced by the library name, so
        // VexIni7 gives "The library VexIni7 cannot be loaded.", which the missing-library test
        // compares in full.
        writeTable(QStringLiteral("Message.properties"),
                   "EJ1_DLL000_LOAD=The library {0} cannot be loaded.\n");
    }

    // Installs itself as the process-wide presenter when the fixture is built and puts the
    // previous one back when it is destroyed, so dialogs raised during a test land in its list.
    RecordingPresenter i_oPresenter;
};

TEST_F(NativeLibraryTest, LoadsAStandInByNameAndHandsOutItsInterface)
{
    NativeDirGuard dir;
    NativeLibrary library(QStringLiteral("VexReg7"));
    // The test makes no load() call of its own, so asking for the interface has to be enough to
    // leave the library loaded.
    EXPECT_NE(library.getInterface<kelp::vex::IfVexReg7>(), nullptr);
    EXPECT_TRUE(library.isLoaded());
    // Another library's interface is not handed out under a wrong type.
    EXPECT_EQ(library.getInterface<kelp::vex::IfVexIni7>(), nullptr);
    // Neither the successful load nor the refused interface type may raise a dialog or an abort.
    EXPECT_TRUE(i_oPresenter.shown().empty());
    EXPECT_EQ(i_oEpilogue.iAbort, 0);
}

TEST_F(NativeLibraryTest, AMissingLibraryEndsTheProgramExceptRegistryAndMessages)
{
    struct Case {
        const char *pName;
        bool bAbort;
    };
    const Case cases[] = {{"VexIni7", true}, {"VexSock7", true}, {"VexReg7", false},
                          {"VexMsg7", false}};
    QTemporaryDir empty;
    // The folder holds no files, so none of the names can be found in it. Declared after the
    // temporary folder, the guard restores the variable before the folder is deleted.
    NativeDirGuard dir(empty.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pName);
        const QString name = QString::fromUtf8(c.pName);
        // Both counters run on across the cases, so each case is measured against its own starting
        // point. VexIni7 takes the aborts from 0 to 1 and VexSock7 from 1 to 2; the last two cases
        // must leave them at 2.
        const int abortsBefore = i_oEpilogue.iAbort;
        const size_t shownBefore = i_oPresenter.shown().size();
        NativeLibrary library(name);
        // The capture spans both load() calls, so a second report would appear as a repeated line
        // and fail the exact comparison below.
        testing::internal::CaptureStdout();
        EXPECT_EQ(library.load(), nullptr);
        // A failed library is reported once; later calls fail quietly.
        EXPECT_EQ(library.load(), nullptr);
        const QString console = QString::fromStdString(testing::internal::GetCapturedStdout());
        const auto shown = i_oPresenter.shown();
        if (c.bAbort) {
            EXPECT_EQ(i_oEpilogue.iAbort, abortsBefore + 1);
            // This has to stop the test on failure, because back() on an empty vector is
            // undefined.
            ASSERT_EQ(shown.size(), shownBefore + 1);
            EXPECT_EQ(shown.back().sText,
                      QStringLiteral("The library %1 cannot be loaded.").arg(name));
            EXPECT_EQ(shown.back().iKind, MsgIssue::KIND_ERROR);
            EXPECT_EQ(console, QString());
        } else {
            EXPECT_EQ(i_oEpilogue.iAbort, abortsBefore);
            EXPECT_EQ(shown.size(), shownBefore);
            EXPECT_EQ(console, QStringLiteral("No library [%1].\n").arg(name));
        }
    }
}

TEST_F(NativeLibraryTest, TheAbortingLoadIsLoggedAtSevere)
{
    useAppLog(QStringLiteral("ALL"));
    QTemporaryDir empty;
    NativeDirGuard dir(empty.path());
    NativeLibrary library(QStringLiteral("VexIni7"));
    library.load();
    const QStringList lines = readLines(logPath(QStringLiteral("APPLICATION.log.0")));
    // One line must both start with the severe mark and name the library; a severe line about
    // something else does not count. On failure the whole log is printed.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("[SEVERE]")) && line.contains("VexIni7");
    })) << lines.join('\n').toStdString();
}

// --- start-up and shut-down orders ---------------------------------------------------------

const QStringList c_sAll_l{
    "RegistryAccess", "NativeProcess", "NativeMessage",  "NativeFileIo",    "SecurityControl",
    "PrnStatIo",      "PrnCmdIo",      "OrbPsDriver",    "ScmAccess",       "ProfileDbAccess",
    "PsAnalyze",      "BmfAccess",     "OrbRip",         "CommandPrint",    "IniAccess",
    "PortManage",     "ScannerControl", "NativeSocket",
};

TEST(NativeLibraryOrderTest, RunsInitializeAndCleaningInTheFixedOrders)
{
    struct Case {
        // Each flag decides whether its own wrapper takes part: with both true 18 wrappers run,
        // with both false PortManage and NativeSocket drop out and 16 remain.
        bool bPortManage;
        bool bSocket;
        QStringList oInitialize_l;
        // Not the plain reverse of start-up. The wrappers from PrnStatIo onwards are cleaned
        // first, in start order; the five started first follow in reverse, so RegistryAccess goes
        // last.
        QStringList oCleaning_l;
    };
    const Case cases[] = {
        {true, true,
         {"RegistryAccess.initialize", "NativeProcess.initialize", "NativeMessage.initialize",
          "NativeFileIo.initialize", "SecurityControl.initialize", "PrnStatIo.initialize",
          "PrnCmdIo.initialize", "OrbPsDriver.initialize", "ScmAccess.initialize",
          "ProfileDbAccess.initialize", "PsAnalyze.initialize", "BmfAccess.initialize",
          "OrbRip.initialize", "CommandPrint.initialize", "IniAccess.initialize",
          "PortManage.initialize", "ScannerControl.initialize", "NativeSocket.initialize"},
         {"PrnStatIo.cleaning", "PrnCmdIo.cleaning", "OrbPsDriver.cleaning",
          "ScmAccess.cleaning", "ProfileDbAccess.cleaning", "PsAnalyze.cleaning",
          "BmfAccess.cleaning", "OrbRip.cleaning", "CommandPrint.cleaning", "IniAccess.cleaning",
          "PortManage.cleaning", "ScannerControl.cleaning", "NativeSocket.cleaning",
          "SecurityControl.cleaning", "NativeFileIo.cleaning", "NativeMessage.cleaning",
          "NativeProcess.cleaning", "RegistryAccess.cleaning"}},
        {false, false,
         {"RegistryAccess.initialize", "NativeProcess.initialize", "NativeMessage.initialize",
          "NativeFileIo.initialize", "SecurityControl.initialize", "PrnStatIo.initialize",
          "PrnCmdIo.initialize", "OrbPsDriver.initialize", "ScmAccess.initialize",
          "ProfileDbAccess.initialize", "PsAnalyze.initialize", "BmfAccess.initialize",
          "OrbRip.initialize", "CommandPrint.initialize", "IniAccess.initialize",
          "ScannerControl.initialize"},
         {"PrnStatIo.cleaning", "PrnCmdIo.cleaning", "OrbPsDriver.cleaning",
          "ScmAccess.cleaning", "ProfileDbAccess.cleaning", "PsAnalyze.cleaning",
          "BmfAccess.cleaning", "OrbRip.cleaning", "CommandPrint.cleaning", "IniAccess.cleaning",
          "ScannerControl.cleaning", "SecurityControl.cleaning", "NativeFileIo.cleaning",
          "NativeMessage.cleaning", "NativeProcess.cleaning", "RegistryAccess.cleaning"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "port manager " << c.bPortManage << ", socket "
                                        << c.bSocket);
        NativeLibraryOrder order([&c] { return c.bPortManage; }, [&c] { return c.bSocket; });
        QStringList log;
        for (const QString &name : c_sAll_l) {
            // All names are registered whatever the flags say, so leaving a wrapper out is the
            // order's job. The callbacks copy the name because they run after this loop has ended.
            ASSERT_TRUE(order.registerWrapper(
                name, [&log, name] { log.append(name + ".initialize"); },
                [&log, name] { log.append(name + ".cleaning"); }));
        }
        order.initializeAll();
        EXPECT_EQ(log, c.oInitialize_l);
        log.clear();
        order.cleaningAll();
        EXPECT_EQ(log, c.oCleaning_l);
    }
}

TEST(NativeLibraryOrderTest, UnregisteredWrappersAreSkippedAndUnknownNamesRefused)
{
    NativeLibraryOrder order([] { return true; }, [] { return true; });
    QStringList log;
    // Registered in a different sequence from the fixed one, to show that the sequence of
    // registration has no influence.
    for (const char *name : {"IniAccess", "RegistryAccess", "NativeSocket"}) {
        const QString className = QString::fromUtf8(name);
        ASSERT_TRUE(order.registerWrapper(
            className, [&log, className] { log.append(className + ".initialize"); },
            [&log, className] { log.append(className + ".cleaning"); }));
    }
    // The misspelt name must be refused. Had it been accepted and run, "typo" would show up in the
    // final comparison.
    EXPECT_FALSE(order.registerWrapper(
        QStringLiteral("RegistryAcess"), [&log] { log.append("typo"); }, [] {}));
    order.initializeAll();
    order.cleaningAll();
    EXPECT_EQ(log, (QStringList{"RegistryAccess.initialize", "IniAccess.initialize",
                                "NativeSocket.initialize", "IniAccess.cleaning",
                                "NativeSocket.cleaning", "RegistryAccess.cleaning"}));
}

// Makes itself the process-wide setting for its lifetime. The destructor sets null rather than an
// earlier instance, so two of these must not be nested.
class FixedPrinterServerPort final : public IfPrinterServerPortSetting {
public:
    explicit FixedPrinterServerPort(bool on) : i_bOn(on) { setInstance(this); }
    ~FixedPrinterServerPort() override { setInstance(nullptr); }
    bool isEnablePrinterServerPort() const override { return i_bOn; }

private:
    bool i_bOn;
};

TEST(NativeLibraryOrderTest, TheSocketFollowsTheDebugSettingByDefault)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        FixedPrinterServerPort setting(on);
        // Without a second predicate the order falls back on the process-wide setting, which is
        // why the setting object is created first and outlives it.
        NativeLibraryOrder order([] { return true; });
        EXPECT_EQ(order.queryInitializeOrder().contains("NativeSocket"), on);
        EXPECT_EQ(order.queryCleaningOrder().contains("NativeSocket"), on);
    }
    // Without the settings file the port stays closed.
    EXPECT_FALSE(IfPrinterServerPortSetting::getInstance().isEnablePrinterServerPort());
}

} // namespace
} // namespace kelp::foundation
