/*
 * Checks how IcsControler::checkExceptions() enters the file server in the registry list of
 * permitted programs. The server's path comes from PcMaclanControler, so the fixture installs the
 * product first. A missing entry is written between a stop and a start of the ICS service, and the
 * result tells whether it was written, not whether the service came back.
 */
#include "foundation/IcsControler.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/RegistryLiteral.h"

#include "SetupTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

const QString c_sList = QLatin1String(RegistryLiteral::RKEY_ICS_STANDARD_APP_LIST);
// Has to match the path given to install() below plus the program name. It serves as entry name,
// so any difference would make the tests look at another entry.
const QString c_sServer = QStringLiteral("C:\\Program Files\\PC MACLAN\\ATSERVER.EXE");

class FirewallTest : public setuptest::SetupFixture {
protected:
    FirewallTest() { install("C:\\Program Files\\PC MACLAN\\"); }
};

TEST_F(FirewallTest, TheFileServerIsAddedForTheLocalSubnetOnly)
{
    EXPECT_TRUE(IcsControler::getInstance().checkExceptions());
    // The program path, spaces and all, names the entry and leads its value.
    EXPECT_EQ(storeText(c_sList, c_sServer), c_sServer + ":LocalSubNet:Enabled:ATSERVER");
    // A "*" in the scope field would admit every address instead of the local subnet.
    EXPECT_FALSE(storeText(c_sList, c_sServer).contains(":*:"));
    EXPECT_EQ(i_oServices.takeCalls(), (QStringList{"stop ICS", "start ICS"}));
    // Here the stop and the start are announced too, with the registration between them, so the
    // list also proves the order of the steps.
    EXPECT_EQ(takeMessages(), (QStringList{"info:IJ1_SVC000_STOP_SERVICE Display of ICS",
                                           "info:IJ1_ICS000_REGISTER_EXCEPTION ATSERVER",
                                           "info:IJ1_SVC002_START_SERVICE Display of ICS"}));
}

TEST_F(FirewallTest, AnExistingEntryIsLeftAlone)
{
    ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, c_sList, c_sServer, "kept"), 0);
    // False means that nothing was written, not that something failed. The name alone decides:
    // "kept" is no valid entry value, yet it stays.
    EXPECT_FALSE(IcsControler::getInstance().checkExceptions());
    EXPECT_EQ(storeText(c_sList, c_sServer), "kept");
    EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(FirewallTest, FailuresAreReportedAndTheServiceRunsAgain)
{
    using Service = IfServiceControl::Service;
    struct Case {
        const char *sName;
        std::function<void(servicetest::RecordingServiceControl &)> fnPrepare;
        const char *sFailSwitch;
        QStringList sCalls;
        QStringList sMessages;
        bool bWritten;
    };
    // A failed stop ends the work before the write. A failed write still starts the service again.
    // A failed start returns true, because the entry is already stored by then.
    const Case cases[] = {
        {"StopFails", [](auto &s) { s.failStop(Service::ICS); }, "", {"stop ICS"},
         {"info:IJ1_SVC000_STOP_SERVICE Display of ICS",
          "warning:EJ1_SVC001_STOP_SERVICE Display of ICS"},
         false},
        {"WriteFails", [](auto &) {}, "VexReg7.setSzEntry", {"stop ICS", "start ICS"},
         {"info:IJ1_SVC000_STOP_SERVICE Display of ICS",
          "warning:EJ1_ICS001_REGISTER_EXCEPTION ATSERVER",
          "info:IJ1_SVC002_START_SERVICE Display of ICS"},
         false},
        {"StartFails", [](auto &s) { s.failStart(Service::ICS); }, "", {"stop ICS", "start ICS"},
         {"info:IJ1_SVC000_STOP_SERVICE Display of ICS",
          "info:IJ1_ICS000_REGISTER_EXCEPTION ATSERVER",
          "info:IJ1_SVC002_START_SERVICE Display of ICS",
          "warning:EJ1_SVC003_START_SERVICE Display of ICS"},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // A new recorder for each round, so a failure prepared for one case does not reach the
        // next. It is declared before the guard and therefore outlives it.
        servicetest::RecordingServiceControl services;
        servicetest::ScopedServiceControl guard(&services);
        c.fnPrepare(services);
        // An entry left by an earlier round would make checkExceptions() return at once. Deleting
        // must also succeed when there is none, as in the first round.
        ASSERT_EQ(i_oRegistry.delEntry(HKLM, c_sList, c_sServer), 0);
        takeMessages();
        bool written = false;
        {
            // The switch is limited to this block and is gone again before the registry is
            // examined. It is empty for the cases that fail in the service instead.
            nativetest::EnvGuard fail("KELP_VEX_FAIL", QString::fromLatin1(c.sFailSwitch));
            written = IcsControler::getInstance().checkExceptions();
        }
        EXPECT_EQ(written, c.bWritten);
        EXPECT_EQ(i_oRegistry.isExistEntry(HKLM, c_sList, c_sServer), c.bWritten);
        EXPECT_EQ(services.takeCalls(), c.sCalls);
        EXPECT_EQ(takeMessages(), c.sMessages);
    }
}

TEST_F(FirewallTest, WithoutTheProductNothingIsAuthorised)
{
    ASSERT_EQ(i_oRegistry.delKey(HKLM, PcMaclanControler::RKEY_PRODUCT), 0);
    // Drops the controller after its keys are deleted, so that the next one finds no installation.
    PcMaclanControler::disposeInstance();
    EXPECT_FALSE(IcsControler::getInstance().checkExceptions());
    QMap<QString, QString> entries;
    // The result is not checked, as the list need not exist when nothing was registered; what
    // counts is that no entry comes back.
    i_oRegistry.enumEntries(HKLM, c_sList, entries);
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_TRUE(i_oServices.takeCalls().isEmpty());
}

} // namespace
} // namespace kelp::foundation
