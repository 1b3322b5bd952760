// From a condition's hot folder to a job: a file in the folder bound to a condition is taken in
// the way the hot-folder observer does it (the port's condition and method, the condition from
// the job store's interface, the method's job folders) and the new job carries the condition's
// documents. Also the upgrade of conditions stored by older versions when the colour
// controller is made.
#include "ConditionTestSupport.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

namespace kelp::conditions::conditiontest {
namespace {

using jobmodel::PropCondition;

class ConditionIntakeTest : public ConditionFixture {
protected:
    ConditionIntakeTest()
    {
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        jobstore::ClDirControler::disposeInstance();
    }
    ~ConditionIntakeTest() override { jobstore::ClDirControler::disposeInstance(); }
};

TEST_F(ConditionIntakeTest, AFileInTheHotFolderBecomesAJobWithTheConditionsDocuments)
{
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    ASSERT_TRUE(cl->addCondition(QStringLiteral("Poster"), true, nullptr));
    ASSERT_TRUE(cl->addCondition(QStringLiteral("Other"), true, nullptr));
    ASSERT_TRUE(cl->forcePort(QStringLiteral("Poster"), true));
    // The operator's settings of the condition.
    const std::shared_ptr<PropCondition> condition = cl->getProperty(QStringLiteral("Poster"));
    condition->getEditParam()->setRotate(90);
    condition->getPrintParam()->setPass(8);
    ASSERT_TRUE(condition->saveEditParam());
    ASSERT_TRUE(condition->savePrintParam());
    condition->disposeParams();

    const FakeHot::Port &port = i_oHot.oPort_m.at(1);
    const QString input = port.sDir + QStringLiteral("/Sign.ps");
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%!PS-Adobe-3.0\n");
    }
    const std::shared_ptr<PropCondition> found =
        jobstore::IfConditionControlers::getInstance().getProperty(port.iPrinter, port.iMethod,
                                                                   port.sCondition);
    ASSERT_NE(found, nullptr);
    jobstore::ClDirControler &jobs = jobstore::ClDirControler::getInstance();
    ASSERT_TRUE(jobs.listupDirs());
    foundation::STRING key;
    ASSERT_TRUE(jobs.createJob(port.iPrinter, input, key, found.get(), false));

    const std::shared_ptr<jobstore::JobDir> job = jobs.getJobDir(key.getString());
    ASSERT_NE(job, nullptr);
    ASSERT_NE(job->getEditParam(), nullptr);
    EXPECT_EQ(job->getEditParam()->getRotate(), 90);
    const std::shared_ptr<jobstore::LayoutDir> layout = jobs.getLayoutDir(job->getLayoutDir());
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getPrintParam(), nullptr);
    EXPECT_EQ(layout->getPrintParam()->getPass(), 8);
    EXPECT_EQ(layout->getPrintParam()->getDeviceProfileName(),
              condition->getPrintParam()->getDeviceProfileName());
    EXPECT_FALSE(QFileInfo::exists(input)) << "the file moved into the job";
}

TEST_F(ConditionIntakeTest, ColourConditionsOfOlderVersionsAreUpgradedOnLoad)
{
    ASSERT_TRUE(editable(MethodLiteral::IDX_COLOR)->addCondition(QStringLiteral("Old"), true,
                                                                 nullptr));
    // Stored as a 1.12 print document with special-ink settings, which now belong to the edit
    // document.
    const QString dir = conditionDir(QStringLiteral("Old"));
    {
        PropCondition stored(1, dir);
        const auto print = stored.getPrintParam();
        ASSERT_NE(print, nullptr);
        print->setSpecialInkEmphasis(true);
        print->setSpecialInkEmphasisCmykPoint(40);
        print->set_VERSION(QStringLiteral("1.12"));
        ASSERT_TRUE(stored.savePrintParam());
    }
    disposeConditionRegistries();

    const auto condition = editable(MethodLiteral::IDX_COLOR)->getProperty(QStringLiteral("Old"));
    ASSERT_NE(condition, nullptr);
    const auto print = condition->getPrintParam();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->getSpecialInkEmphasis(), std::nullopt) << "cleared from the print document";
    EXPECT_EQ(print->getSpecialInkEmphasisCmykPoint(), std::nullopt);
}

} // namespace
} // namespace kelp::conditions::conditiontest
