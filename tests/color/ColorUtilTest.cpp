// The colour replacement rules: gradation keys, which preview pixels may be replaced, the
// complementary colour of the highlight and the ink lists of a device profile and special set.
#include "color/ColorUtil.h"

#include "foundation/logging/InkLiteral.h"
#include "jobstore/IfReplaceColorUtil.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include <gtest/gtest.h>

#include <string>

namespace kelp::color {
namespace {

using foundation::InkLiteral;

struct GradationCase {
    const char *name;
    int k, c, m, y;
    std::int32_t expected;
};

class ColorUtilGradation : public ::testing::TestWithParam<GradationCase> {};

TEST_P(ColorUtilGradation, GivesTheKeyOfNearPureTones)
{
    const GradationCase &g = GetParam();
    EXPECT_EQ(ColorUtil::getGradationKcmy(ColorUtil::toKcmy(g.k, g.c, g.m, g.y)), g.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorUtilGradation,
    ::testing::Values(GradationCase{"BlackTone", 255, 3, 2, 3, std::int32_t(0xFF030303u)},
                      GradationCase{"BlackAt250", 250, 2, 2, 2, ColorUtil::GRADATION_K},
                      GradationCase{"BlackBelow250", 249, 3, 2, 3, ColorUtil::GRADATION_NONE},
                      GradationCase{"CyanTooHighInOther", 255, 4, 2, 3, ColorUtil::GRADATION_NONE},
                      GradationCase{"CyanTone", 2, 255, 2, 2, 0x03FF0303},
                      GradationCase{"MagentaTone", 3, 3, 251, 2, ColorUtil::GRADATION_M},
                      GradationCase{"YellowTone", 2, 3, 3, 252, ColorUtil::GRADATION_Y},
                      GradationCase{"OtherAtOne", 1, 255, 2, 2, ColorUtil::GRADATION_NONE},
                      GradationCase{"White", 0, 0, 0, 0, ColorUtil::GRADATION_NONE},
                      GradationCase{"TwoFullInks", 255, 255, 2, 2, ColorUtil::GRADATION_NONE}),
    [](const auto &info) { return std::string(info.param.name); });

struct PixelCase {
    const char *name;
    bool vector;
    int colorSpace;
    std::int32_t kcmy;
    int spot;
    bool expected;
};

class ColorUtilReplaceable : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ColorUtilReplaceable, FollowsColourSpaceObjectAndSpot)
{
    const PixelCase &p = GetParam();
    EXPECT_EQ(ColorUtil::isReplaceable(p.vector, p.colorSpace, p.kcmy, p.spot), p.expected);
}

constexpr std::int32_t kRed = ColorUtil::toKcmy(0, 0, 255, 255);
constexpr std::int32_t kTone = ColorUtil::toKcmy(255, 3, 2, 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorUtilReplaceable,
    ::testing::Values(PixelCase{"VectorCmyk", true, 4, kRed, 0, true},
                      PixelCase{"VectorGray", true, 1, ColorUtil::toKcmy(128, 0, 0, 0), 0, true},
                      PixelCase{"VectorSpotCmyk", true, 4, kRed, 2, true},
                      PixelCase{"VectorSpotGray", true, 1, kRed, 2, true},
                      PixelCase{"RasterSpotCmyk", false, 4, kTone, 2, false},
                      PixelCase{"RasterGradationTone", false, 4, kTone, 0, true},
                      PixelCase{"RasterPlainColour", false, 4, kRed, 0, false},
                      PixelCase{"VectorRgb", true, 3, kRed, 0, false},
                      PixelCase{"RasterRgbTone", false, 3, kTone, 0, false},
                      PixelCase{"NoColour", true, 15, kRed, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColorUtil, ChannelsAndComplementaryColour)
{
    const std::int32_t kcmy = ColorUtil::toKcmy(200, 10, 20, 30);
    EXPECT_LT(kcmy, 0); // K read unsigned
    EXPECT_EQ(ColorUtil::getK(kcmy), 200);
    EXPECT_EQ(ColorUtil::getC(kcmy), 10);
    EXPECT_EQ(ColorUtil::getM(kcmy), 20);
    EXPECT_EQ(ColorUtil::getY(kcmy), 30);
    // Cyan 100 % is highlighted as M + Y; white as full K, C, M and Y.
    EXPECT_EQ(ColorUtil::getComplementaryKcmy(ColorUtil::toKcmy(0, 255, 0, 0)),
              ColorUtil::toKcmy(0, 0, 255, 255));
    EXPECT_EQ(ColorUtil::getComplementaryKcmy(0), ColorUtil::toKcmy(255, 255, 255, 255));
}

// The preview reader lists and paints by the same rules once the program start installed them.
TEST(ColorUtil, AnswersThePreviewReader)
{
    ColorUtil::install();
    const jobstore::IfReplaceColorUtil &reader = jobstore::IfReplaceColorUtil::getInstance();
    EXPECT_EQ(reader.getRasterColorCode(kTone), ColorUtil::GRADATION_K);
    EXPECT_EQ(reader.getRasterColorCode(kRed), -1);
    EXPECT_FALSE(reader.isReplaceablePixel(false, 4, kTone, 2));
    EXPECT_TRUE(reader.isReplaceablePixel(true, 1, kRed, 2));
    jobstore::IfReplaceColorUtil::setInstance(nullptr);
}

settings::InkItem ink(int code, std::optional<int> attr = std::nullopt)
{
    return settings::InkItem(code, QStringLiteral("ink"), attr);
}

struct InkCase {
    const char *name;
    QList<int> setInks;
    std::optional<QList<int>> installed;
    bool marked, resolve, clear;
    QList<int> expected;
};

class ColorUtilInks : public ::testing::TestWithParam<InkCase> {};

// A profile of C, M, Y, K and a marked light cyan, with special set 7.
TEST_P(ColorUtilInks, ListsProcessThenSpecialInks)
{
    const InkCase &c = GetParam();
    std::unique_ptr<settings::DeviceProfile> profile = settings::DeviceProfile::createEmpty();
    profile->setProfileInks({ink(1, 0), ink(2, 0), ink(3), ink(4, 2), ink(5, 1)});
    QList<settings::InkItem> set;
    for (const int code : c.setInks)
        set.append(ink(code));
    profile->setSpecialInksets({settings::SpecialInksetItem(7, QStringLiteral("set"), set)});
    EXPECT_EQ(ColorUtil::getInks(profile.get(), 7, c.installed, c.marked, c.resolve, c.clear),
              c.expected);
}

constexpr int SP = InkLiteral::SPECIAL;
constexpr int SP2 = InkLiteral::SPECIAL2;
constexpr int SP3 = InkLiteral::SPECIAL3;
constexpr int CL = InkLiteral::CLEAR;
constexpr int CL2 = InkLiteral::CLEAR2;
constexpr int WHITE = 0x11;
constexpr int SILVER = 0x12;

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorUtilInks,
    ::testing::Values(
        // The multi-colour and gradation tabs: no marked inks, resolved, no clear inks.
        InkCase{"ClearOnlySetGivesTablesNoSpecialInks", {CL, CL2}, QList<int>{WHITE}, false, true,
                false, {1, 2, 3, 4}},
        // The mono-colour tab: its clear inks.
        InkCase{"ClearOnlySetGivesMonoTabItsClearInks", {CL, CL2}, QList<int>{WHITE}, false, false,
                true, {1, 2, 3, 4, CL, CL2}},
        InkCase{"NoPrinterStatusLeavesPlaceholders", {SP, SP2}, std::nullopt, false, true, false,
                {1, 2, 3, 4, SP, SP2}},
        InkCase{"InstalledInksFillPlaceholdersInTurn", {SP, SP2}, QList<int>{WHITE, SILVER}, false,
                true, false, {1, 2, 3, 4, WHITE, SILVER}},
        // The counter moves on for every kept set ink, so a plain ink uses up a slot too.
        InkCase{"CounterCountsPlainSetInks", {CL, SP}, QList<int>{WHITE, SILVER}, false, true,
                true, {1, 2, 3, 4, CL, SILVER}},
        InkCase{"FewerInstalledThanPlaceholders", {SP, SP3}, QList<int>{WHITE}, false, true, false,
                {1, 2, 3, 4, WHITE, SP3}},
        InkCase{"UnresolvedWhenNotAsked", {SP}, QList<int>{WHITE}, false, false, false,
                {1, 2, 3, 4, SP}},
        InkCase{"MarkedInksWhenAsked", {SP}, std::nullopt, true, false, false, {1, 2, 3, 4, 5, SP}}),
    [](const auto &info) { return std::string(info.param.name); });

// A profile of a "4 colors + White" ink set lists the white among its own inks, and its special
// set is that white: one column, one plate.
TEST(ColorUtil, SpecialInkTheProfileCarriesIsListedOnce)
{
    std::unique_ptr<settings::DeviceProfile> profile = settings::DeviceProfile::createEmpty();
    profile->setProfileInks({ink(1, 0), ink(2, 0), ink(3, 0), ink(4, 0), ink(SP, 16)});
    profile->setSpecialInksets({settings::SpecialInksetItem(1, QStringLiteral("White"), {ink(SP)})});
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        EXPECT_EQ(ColorUtil::getInks(profile.get(), 1, std::nullopt, false, true, clear),
                  (QList<int>{1, 2, 3, 4, SP}));
    }
}

TEST(ColorUtil, InkListsWithoutProfileOrSet)
{
    EXPECT_TRUE(ColorUtil::getInks(nullptr, 7, std::nullopt, true, true, true).isEmpty());
    std::unique_ptr<settings::DeviceProfile> profile = settings::DeviceProfile::createEmpty();
    profile->setProfileInks({ink(1), ink(4)});
    EXPECT_EQ(ColorUtil::getInks(profile.get(), 3, std::nullopt, false, true, false),
              (QList<int>{1, 4}));
    // Only the slot inks 9 to 128 are installed special inks; no status, nothing to resolve.
    EXPECT_EQ(ColorUtil::getInstalledSpecialInks(QList<int>{1, 8, 9, WHITE, 128, 129, 0x90}),
              (QList<int>{9, WHITE, 128}));
    EXPECT_FALSE(ColorUtil::getInstalledSpecialInks(nullptr));
}

} // namespace
} // namespace kelp::color
