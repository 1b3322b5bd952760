// The watched services: existence, the ignore setting, display names, and the retries of the
// settings files against the service-control stand-in's table.
#include "ShellTestSupport.h"

#include "shell/ServiceControler.h"

#include "foundation/files/FileOperation.h"

#include <QtCore/QTextStream>

namespace kelp::shell::shelltest {
namespace {

class ServiceControlerTest : public ShellFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Prologue::envInit()); }

    // Rewrites one key of the separate RIP service's settings file and reads it again.
    void setRipSetting(const char *key, const QString &value)
    {
        settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
        rip.set(QString::fromLatin1(key), value);
        // A failed save ends this helper and marks the test as failed, but the calling test runs
        // on.
        ASSERT_TRUE(rip.saveProperty());
    }

    static QJsonObject installed(const char *display, const char *state, bool hung = false)
    {
        // The hung key is written only when asked for, so an ordinary entry holds just the name
        // and the state.
        QJsonObject entry{{"displayName", display}, {"state", state}};
        if (hung)
            entry.insert("hung", true);
        return entry;
    }
};

TEST_F(ServiceControlerTest, RegistrationAnswersExistenceIgnoreAndDisplayName)
{
    // The table has no entry for the service of PropSvcAtServer, which makes it the one of the
    // three that is not installed.
    setServices(QJsonObject{{"RIPService", installed("RIP Service", "running")},
                            {"SharedAccess", installed("Connection Sharing", "running")}});
    setRipSetting(settings::AbPropService::KEY_IGNORE, QStringLiteral("false"));
    settings::PropSvcICS &ics = settings::PropSvcICS::getInstance();
    ics.set(QString::fromLatin1(settings::AbPropService::KEY_IGNORE), QStringLiteral("true"));
    ASSERT_TRUE(ics.saveProperty());

    ServiceControler services;
    settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
    settings::PropSvcAtServer &atServer = settings::PropSvcAtServer::getInstance();
    // Nothing registered: absent, no name, and neither stop nor start reaches the service.
    EXPECT_FALSE(services.isExistService(rip));
    EXPECT_TRUE(services.getServiceDisplayName(rip).isNull());
    EXPECT_FALSE(services.stopService(rip));
    // A missing counter also reads as 0, so this holds whether or not the table has one before the
    // first request.
    EXPECT_EQ(service("RIPService")["stopRequests"].toInt(), 0);

    services.add(rip);
    services.add(ics);
    services.add(atServer);
    EXPECT_TRUE(services.isExistService(rip));
    EXPECT_EQ(services.getServiceDisplayName(rip), QStringLiteral("RIP Service"));
    // "Ignore" makes an installed service count as absent, but keeps its name.
    EXPECT_FALSE(services.isExistService(ics));
    EXPECT_EQ(services.getServiceDisplayName(ics), QStringLiteral("Connection Sharing"));
    // Not installed: absent, no name, no message.
    EXPECT_FALSE(services.isExistService(atServer));
    EXPECT_TRUE(services.getServiceDisplayName(atServer).isNull());
    EXPECT_TRUE(i_oPresenter.texts().isEmpty());

    // The table still lists RIPService as running, so the absence afterwards comes from the lost
    // registration alone.
    services.dispose(rip);
    EXPECT_FALSE(services.isExistService(rip));
}

TEST_F(ServiceControlerTest, IdsDifferingInCaseAreOneRegistration)
{
    setServices(QJsonObject{{"Spooler", installed("Print Spooler", "running")}});
    ServiceControler services;
    services.add(settings::PropSvcPrintSpooler::getInstance());
    // A second settings object whose id differs only in case finds the same adapter and is
    // not added again.
    struct LowerSpooler : settings::AbPropService {
        LowerSpooler()
            : AbPropService(QStringLiteral("spoolsv"), QStringLiteral("Spooler"),
                            QStringLiteral("1.01"))
        {
        }
        std::unique_ptr<settings::AbTextProperty> clone() const override { return nullptr; }
    } lower;
    // This object was never passed to add; both calls reach the table through the adapter
    // registered for PropSvcPrintSpooler.
    EXPECT_TRUE(services.isExistService(lower));
    EXPECT_TRUE(services.stopService(lower));
    EXPECT_EQ(service("Spooler")["state"].toString(), QStringLiteral("stopped"));
}

struct RetryCase {
    const char *name;
    // Picks the direction throughout the test: the initial state, the settings keys, the call and
    // the counter read at the end.
    bool stopping;
    // The retry setting as text, as it goes into the settings file. The attempts are this value
    // plus one, so "3" allows 4 and "-1" allows none.
    const char *retry;
    bool hung;
    bool expected;
    int requests;
};

class ServiceRetries : public ServiceControlerTest,
                       public ::testing::WithParamInterface<RetryCase> {};

TEST_P(ServiceRetries, TriesOncePlusTheRetries)
{
    const RetryCase &c = GetParam();
    // The service begins in the state opposite to the requested one, so that reaching the goal
    // takes a request.
    setServices(QJsonObject{
        {"RIPService", installed("RIP Service", c.stopping ? "running" : "stopped", c.hung)}});
    // A hung service never reaches the state; a time-out of 0 looks once per attempt.
    setRipSetting(c.stopping ? settings::AbPropService::KEY_STOP_TIMEOUT
                             : settings::AbPropService::KEY_START_TIMEOUT,
                  QStringLiteral("0"));
    setRipSetting(c.stopping ? settings::AbPropService::KEY_STOP_RETRY
                             : settings::AbPropService::KEY_START_RETRY,
                  QString::fromLatin1(c.retry));
    ServiceControler services;
    settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
    services.add(rip);
    EXPECT_EQ(c.stopping ? services.stopService(rip) : services.startService(rip), c.expected);
    EXPECT_EQ(service("RIPService")[c.stopping ? "stopRequests" : "startRequests"].toInt(),
              c.requests);
}

// When the service is not hung, the first attempt succeeds and the three retries stay unused,
// hence 1 request. With "-1" the call reports true after 0 requests, even for the hung service.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRetries,
    ::testing::Values(RetryCase{"StopRetryThreeGivesFourAttempts", true, "3", true, false, 4},
                      RetryCase{"NegativeStopRetryTouchesNothing", true, "-1", true, true, 0},
                      RetryCase{"StartRetryZeroGivesOneAttempt", false, "0", true, false, 1},
                      RetryCase{"NegativeStartRetryTouchesNothing", false, "-1", false, true, 0},
                      RetryCase{"FirstAttemptThatWorksEnds", true, "3", false, true, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServiceControlerTest, FoundationSetUpsUseTheRegisteredServices)
{
    setServices(QJsonObject{{"Miramar AppleTalk Print Server", installed("AT Spool", "running")}});
    ServiceControler services;
    services.add(settings::PropSvcAtSpool::getInstance());
    using Service = foundation::IfServiceControl::Service;
    // The enumerator takes the place of the settings object, so the controller has to find the
    // adapter that add made for PropSvcAtSpool.
    EXPECT_TRUE(services.stopService(Service::AtSpool));
    EXPECT_EQ(services.getServiceDisplayName(Service::AtSpool), QStringLiteral("AT Spool"));
    EXPECT_EQ(service("Miramar AppleTalk Print Server")["state"].toString(),
              QStringLiteral("stopped"));
}

} // namespace
} // namespace kelp::shell::shelltest
