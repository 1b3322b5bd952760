// Halftone groups read from the profile database: names by code, codes by position, and the
// abort when the database cannot answer.

#include "ProfileTestSupport.h"

#include "settings/HalftoneGroup.h"
#include "settings/ProfileUtil.h"

#include <gtest/gtest.h>

namespace kelp::settings {
namespace {

// Builds halftone groups from a test database and checks lookup by code, lookup by position, a
// group without rows and a query made to fail. Each case selects its database before it constructs
// the group over the fixture's environment. The outcome is read from the group's lists and from
// the exit code and messages the fixture collects.
class HalftoneGroupTest : public profiletest::ProfileFixture {
protected:
    std::shared_ptr<const XmlEnv> env() const
    {
        // The empty deleter leaves ownership with the fixture, so a group must not outlive the
        // test case that made it.
        return std::shared_ptr<const XmlEnv>(i_pEnv.get(), [](const XmlEnv *) {});
    }
};

TEST_F(HalftoneGroupTest, NamesResolveByCodeInTheDatabaseOrder)
{
    useDatabase(QStringLiteral("OneModel.mdb"));
    const HalftoneGroup group(1, env());
    EXPECT_EQ(group.getGroupCode(), 1);
    EXPECT_EQ(group.getHalftoneCodes(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(group.getHalftoneNames(),
              (QList<QString>{"Error diffusion", "Dither", "Fine dither"}));
    EXPECT_EQ(group.getHalftoneName(3), QStringLiteral("Fine dither"));
    // Positions count from zero: in 1, 2, 3 position 1 holds code 2, and position 3 is already one
    // past the end.
    EXPECT_EQ(group.getHalftoneCode(1), 2);
    // Outside the group: an empty name, code -1.
    EXPECT_EQ(group.getHalftoneName(9), QString());
    EXPECT_EQ(group.getHalftoneCode(3), -1);
    EXPECT_EQ(group.getHalftoneCode(-1), -1);

    // A group code without rows gives empty lists and is no failure, so the exit code stays 0.
    const HalftoneGroup empty(7, env());
    EXPECT_TRUE(empty.getHalftoneCodes().isEmpty());
    EXPECT_TRUE(empty.getHalftoneNames().isEmpty());
    EXPECT_EQ(i_oEpilogue.iExit, 0);
}

TEST_F(HalftoneGroupTest, AFailedQueryReportsAndRunsTheAbortSequence)
{
    useDatabase(QStringLiteral("OneModel.mdb"));
    // Must be in place before the group is built. The same database and code gave three halftones
    // above, so the empty list comes from the failure alone.
    textproptest::EnvGuard fail("KELP_VEX_FAIL", QStringLiteral("VexPdbAccs7.enumHalftone"));
    const HalftoneGroup group(1, env());
    EXPECT_TRUE(group.getHalftoneCodes().isEmpty());
    EXPECT_EQ(i_oEpilogue.iExit, 1);
    EXPECT_TRUE(i_oPresenter.messages().contains(QStringLiteral("Profile database failed.")));
}

} // namespace
} // namespace kelp::settings
