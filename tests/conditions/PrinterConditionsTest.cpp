// The printer registry with the real condition registries: a new printer gets its default
// conditions (bound to hot folders), and removing the printer removes them with their hot
// folders.
#include "../settings/PrinterTestSupport.h"
#include "ConditionTestSupport.h"

#include "settings/PrinterEnv.h"

#include "foundation/logging/OutPortLiteral.h"

#include <gtest/gtest.h>

namespace kelp::conditions::conditiontest {
namespace {

class PrinterConditionsTest : public settings::printertest::PrinterFixture {
protected:
    PrinterConditionsTest() : i_oInstalled(i_pEnv->queryHotRootDir()), i_oHot(i_oInstalled.oHot) {}

    // Takes the place of the printer fixture's recording condition controllers.
    InstalledConditions i_oInstalled;
    FakeHot &i_oHot;
};

TEST_F(PrinterConditionsTest, ANewPrinterGetsItsDefaultConditionsAndTakesThemAlong)
{
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    settings::PrinterEnv record(0, QStringLiteral("Delta"),
                                settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                                    QStringLiteral("00"),
                                                    QStringLiteral("Model 010501")));
    record.setPortCode(foundation::OutPortLiteral::PORT_FILE);
    const int printerNo = i_oRegistry.addPrinter(record, nullptr);
    ASSERT_EQ(printerNo, 1);

    // The model does not separate: a colour condition named after the printer with a hot
    // folder and its driver printer, and the command-file condition with its own hot folder.
    struct Case {
        int method;
        const char *name;
        int port;
    };
    for (const Case &c : {Case{MethodLiteral::IDX_COLOR, "Delta", 1},
                          Case{MethodLiteral::IDX_VQX, "Delta$v", -1}}) {
        SCOPED_TRACE(c.name);
        const auto condition =
            jobstore::IfConditionControlers::getInstance().getDefaultCondition(printerNo, c.method);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->getName(), QString::fromLatin1(c.name));
        EXPECT_EQ(condition->getInteger(QStringLiteral("PortNo")), c.port);
        ASSERT_TRUE(i_oHot.oPort_m.count(c.port));
        EXPECT_EQ(i_oHot.oPort_m[c.port].sCondition, QString::fromLatin1(c.name));
        EXPECT_EQ(i_oHot.oPort_m[c.port].bPrinter, c.port > 0);
    }
    EXPECT_EQ(jobstore::IfConditionControlers::getInstance().getDefaultCondition(
                  printerNo, MethodLiteral::IDX_APP_SEP),
              nullptr);
    const QString conditionRoot = i_pEnv->queryConditionDir(printerNo, MethodLiteral::IDX_COLOR);
    EXPECT_TRUE(QFileInfo::exists(conditionRoot + QStringLiteral("/Delta/PrintParam.xml")));

    ASSERT_TRUE(i_oRegistry.removePrinter(printerNo, nullptr));
    EXPECT_TRUE(i_oHot.oPort_m.empty()) << "every hot folder of the printer is gone";
    EXPECT_FALSE(QFileInfo::exists(i_pEnv->queryHotRootDir() + QStringLiteral("/Delta")));
    EXPECT_FALSE(QFileInfo::exists(conditionRoot));
    EXPECT_TRUE(ClConditionControlers::getInstance().getControler(printerNo)->enumAllCondition()
                    .isEmpty());
}

} // namespace
} // namespace kelp::conditions::conditiontest
