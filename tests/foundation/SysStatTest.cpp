// The host name of the computer, and what the file-sharing set-up gets when it cannot be read.
#include "LoggingTestSupport.h"

#include "foundation/monitors/SysStat.h"

#include <QtCore/QSysInfo>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

class SysStatTest : public logtest::SeamFixture {
protected:
    ~SysStatTest() override { SysStat::setHostNameReader(nullptr); }
};

TEST_F(SysStatTest, HostNameOrTheStandInName)
{
    struct Case {
        const char *name;
        SysStat::HostNameReader reader;
        QString expected;
        int reports;  // failures handed to the exception handler
    };
    const QString platform = QSysInfo::machineHostName();
    const Case cases[] = {
        {"TheNameServiceAnswers", [] { return QStringLiteral("rip-station-7"); },
         QStringLiteral("rip-station-7"), 0},
        {"NoNameIsReportedAndReplaced", [] { return QString(); }, QStringLiteral("LMSx"), 1},
        {"ThePlatformsName", nullptr, platform.isEmpty() ? QStringLiteral("LMSx") : platform,
         platform.isEmpty() ? 1 : 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SysStat::setHostNameReader(c.reader);
        const int before = i_oReclaimer.iCount;
        EXPECT_EQ(SysStat::getInstance().getHostName(), c.expected);
        // The default handler reclaims memory after every failure it is given.
        EXPECT_EQ(i_oReclaimer.iCount - before, c.reports);
    }
}

} // namespace
} // namespace kelp::foundation
