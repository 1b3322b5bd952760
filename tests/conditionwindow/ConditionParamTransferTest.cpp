// What the condition window's tabs move between the editor's jobs and a condition: the image
// apply's size rule (full size from the old percent and rotation, new size from the
// condition's), the replacement and special-colour names that follow a profile change, and the
// colour settings of each method.
#include "conditionwindow/ConditionParamTransfer.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/DimDouble.h"

#include <gtest/gtest.h>

namespace kelp::conditionwindow {
namespace {

using foundation::DimDouble;
using jobmodel::XmlEdit;

// One row of the image-apply table. The rows are filled by position, so a reordered or inserted
// field silently shifts the values in each of them.
struct ImageCase {
    const char *sName;
    int iJobRotate;
    // The job's size as it stands before the apply, with its old percent and quarter turn already
    // in it.
    DimDouble oJobScale;
    DimDouble oJobRatio;
    int iConditionRotate;
    DimDouble oConditionRatio;
    DimDouble oExpected;
};

class ImageApply : public ::testing::TestWithParam<ImageCase> {};

// Each row runs one apply and expects the condition's rotation and mirror on the job in every
// case, even where the size stays as it was.
TEST_P(ImageApply, ScalesFromTheJobsFullSize)
{
    const ImageCase &c = GetParam();
    XmlEdit condition;
    condition.setDefaults();
    condition.setRotate(c.iConditionRotate);
    condition.setScaleRatio(c.oConditionRatio);
    condition.setMirror(true);
    XmlEdit job;
    job.setDefaults();
    job.setRotate(c.iJobRotate);
    job.setScale(c.oJobScale);
    job.setScaleRatio(c.oJobRatio);

    ConditionParamTransfer::applyImage(condition, job);

    // The fallback of -1 matches no rotation in the table, so a missing value fails instead of
    // passing for 0.
    EXPECT_EQ(job.getRotate().value_or(-1), c.iConditionRotate);
    EXPECT_TRUE(job.getMirror().value_or(false));
    // Stops here when the job has no size, because the next two lines dereference it.
    ASSERT_TRUE(job.getScale().has_value());
    EXPECT_DOUBLE_EQ(job.getScale()->getWidth(), c.oExpected.getWidth());
    EXPECT_DOUBLE_EQ(job.getScale()->getHeight(), c.oExpected.getHeight());
}

// The expected size comes from undoing the old percent and turn, then applying the condition's.
// HalfOfADoubledJob: 200x100 at 200 percent is 100x50 in full, and 50 percent of that is 50x25.
// TurnedJobBackToUpright: 50x100 at 90 degrees is 100x50 upright. ZeroPercentKeepsTheSize: a width
// percent of 0 gives no full size to divide back to, so 200x100 stays, height included, despite
// the condition's 50 percent. The row names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageApply,
    ::testing::Values(
        ImageCase{"TurnedJobBackToUpright", 90, {50, 100}, {100, 100}, 0, {100, 100}, {100, 50}},
        ImageCase{"HalfOfADoubledJob", 0, {200, 100}, {200, 200}, 0, {50, 50}, {50, 25}},
        ImageCase{"UprightJobTurned", 0, {200, 100}, {100, 100}, 270, {100, 100}, {100, 200}},
        ImageCase{"ZeroPercentKeepsTheSize", 0, {200, 100}, {0, 100}, 0, {50, 50}, {200, 100}}),
    [](const auto &info) { return std::string(info.param.sName); });

// A job that already names an adjustment takes the condition's name for it; an empty name stays
// empty, so the change does not switch on an adjustment the job did not use.
TEST(ConditionParamTransfer, ProfileChangeSwitchesOnlyNamedAdjustments)
{
    XmlEdit condition;
    condition.setDefaults();
    condition.setColorReplaceFile(QStringLiteral("CondReplace"));
    condition.setSpecialColorAdjustFile(QStringLiteral("CondSpecial"));
    XmlEdit named;
    named.setDefaults();
    named.setColorReplaceFile(QStringLiteral("OldReplace"));
    named.setSpecialColorAdjustFile(QStringLiteral("OldSpecial"));
    XmlEdit unnamed;
    unnamed.setDefaults();
    unnamed.setColorReplaceFile(QString());
    unnamed.setSpecialColorAdjustFile(QString());

    // Both jobs go through one call, which shows that the choice is made per job and not for the
    // whole list.
    ConditionParamTransfer::replaceAdjustNames({&named, &unnamed}, condition);

    EXPECT_EQ(named.getColorReplaceFile(), QStringLiteral("CondReplace"));
    EXPECT_EQ(named.getSpecialColorAdjustFile(), QStringLiteral("CondSpecial"));
    EXPECT_TRUE(unnamed.getColorReplaceFile().isEmpty());
    EXPECT_TRUE(unnamed.getSpecialColorAdjustFile().isEmpty());
}

TEST(ConditionParamTransfer, ColourSettingsOfEachMethod)
{
    XmlEdit from;
    from.setDefaults();
    from.setColorAdjustFile(QStringLiteral("Dark"));
    from.setColorReplaceFile(QStringLiteral("Swap"));
    from.setSeparationAdjustFile(QStringLiteral("Sep"));
    from.setRgbProfileName(QStringLiteral("RGB-X"));
    from.setRotate(90);
    for (const bool colorMethod : {true, false}) {
        SCOPED_TRACE(colorMethod ? "colour method" : "separation method");
        // A new target for each pass, so names copied for the colour method cannot leak into the
        // separation pass.
        XmlEdit to;
        to.setDefaults();
        to.setRotate(0);
        ConditionParamTransfer::copyColorSettings(from, to, colorMethod);
        EXPECT_EQ(to.getRgbProfileName(), QStringLiteral("RGB-X"));
        // Comparing the match with the flag tests both directions: the name must arrive for one
        // method and must not for the other.
        EXPECT_EQ(to.getColorAdjustFile() == QStringLiteral("Dark"), colorMethod);
        EXPECT_EQ(to.getColorReplaceFile() == QStringLiteral("Swap"), colorMethod);
        EXPECT_EQ(to.getSeparationAdjustFile() == QStringLiteral("Sep"), !colorMethod);
        // Image settings never travel with the colour settings.
        EXPECT_EQ(to.getRotate().value_or(-1), 0);
    }
}

TEST(ConditionParamTransfer, EveryFailedCheckIsReportedInOrder)
{
    // No documents at all: each check fails, and all are reported.
    const QList<ConditionParamTransfer::Failure> failures = ConditionParamTransfer::check(
        {ConditionParamTransfer::Check::ConditionProfile,
         ConditionParamTransfer::Check::ConditionRgb, ConditionParamTransfer::Check::JobReplace},
        {nullptr, nullptr, nullptr, nullptr, QStringLiteral("Dark"), QString(), 0});
    // Indexing below needs all three entries, which follow the order of the requested checks.
    ASSERT_EQ(failures.size(), 3);
    EXPECT_EQ(failures[0].sKey, QStringLiteral("EJ1_JOB422_NO_DEV_PROFILE"));
    // The profile name handed in comes back as the only message argument.
    EXPECT_EQ(failures[0].oArgument_l, QVariantList{QStringLiteral("Dark")});
    EXPECT_EQ(failures[1].sKey, QStringLiteral("EJ1_JOB420_NO_RGB_PROFILE"));
    EXPECT_EQ(failures[2].sKey, QStringLiteral("EJ2_EDT037_NO_ADJ_REPLACE"));
}

} // namespace
} // namespace kelp::conditionwindow
