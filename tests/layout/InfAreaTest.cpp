// The table geometry of every flatbed model, made by model key.
#include "layout/AbInfArea.h"
#include "layout/InfAreaFactory.h"

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using foundation::DimDouble;
using foundation::RectDouble;

// Holds the expected geometry of one model per row and compares it with the area that
// InfAreaFactory makes from the model's key. The maximum area is both input and expectation: it is
// handed to create() and has to come back unchanged, while the table size, rests, omit size and
// origin come from the model. A separate test covers the keys that must give no area.
struct TableCase {
    const char *code;
    DimDouble maxArea;
    DimDouble table;
    // Each rest is listed by itself and not worked out from the sizes. For 030201 they do add up,
    // 15 + 1860 + 15 = 1890 across, but for 060105 12 + 1605 + 12 gives 1629 beside a table of
    // 1624.
    double top, bottom, left, right;
    double omit;
    DimDouble origin;
};

class InfAreaTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(InfAreaTable, GeometryFollowsTheModel)
{
    const TableCase &c = GetParam();
    const auto area = InfAreaFactory::create(QString::fromLatin1(c.code), c.maxArea);
    // Stops here on null, as every check below goes through the pointer.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getTableSize(), c.table);
    EXPECT_EQ(area->getTableTopRest(), c.top);
    EXPECT_EQ(area->getTableBottomRest(), c.bottom);
    EXPECT_EQ(area->getTableLeftRest(), c.left);
    EXPECT_EQ(area->getTableRightRest(), c.right);
    EXPECT_EQ(area->getOmitWidth(), c.omit);
    EXPECT_EQ(area->getOmitHeight(), c.omit);
    EXPECT_EQ(area->getMaxArea(), c.maxArea);
    EXPECT_EQ(area->getDefauleOrg(), c.origin);
    // Built from the right and bottom rests, so 040201 has to give 5 x 65.
    EXPECT_EQ(area->getScaleDrawArea(), DimDouble(c.right, c.bottom));
    EXPECT_EQ(area->getTableTopRestTotal(), 0.0);
    EXPECT_EQ(area->getTableBottomRestTotal(), 0.0);
    EXPECT_EQ(area->getValidMaxArea(),
              RectDouble(0.0, 0.0, c.maxArea.getWidth(), c.maxArea.getHeight()));
    // A caller changing what it got leaves later answers alone.
    RectDouble taken = area->getValidMaxArea();
    taken.setWidth(1.0);
    EXPECT_EQ(area->getValidMaxArea().getWidth(), c.maxArea.getWidth());
}

INSTANTIATE_TEST_SUITE_P(
    Models, InfAreaTable,
    ::testing::Values(
        TableCase{"030201", {1860, 1010}, {1890, 1050}, 25, 15, 15, 15, 300, {0, 0}},
        TableCase{"030202", {1860, 1010}, {1890, 1050}, 25, 15, 15, 15, 300, {0, 0}},
        TableCase{"030203", {1860, 1010}, {1890, 1050}, 25, 15, 15, 15, 300, {0, 0}},
        TableCase{"030204", {1860, 1010}, {1890, 1050}, 25, 15, 15, 15, 300, {0, 0}},
        TableCase{"040201", {610, 420}, {620, 500}, 15, 65, 5, 5, 150, {305, 210}},
        TableCase{"040202", {610, 420}, {620, 500}, 15, 65, 5, 5, 150, {0, 0}},
        TableCase{"040203", {610, 420}, {620, 500}, 15, 65, 5, 5, 150, {305, 210}},
        TableCase{"060101", {605, 505}, {629, 529}, 12, 12, 12, 12, 150, {0, 0}},
        TableCase{"060102", {605, 505}, {629, 529}, 12, 12, 12, 12, 150, {0, 0}},
        TableCase{"060106", {605, 505}, {629, 529}, 12, 12, 12, 12, 150, {0, 0}},
        TableCase{"060103", {1300, 2600}, {1324, 2624}, 12, 12, 12, 12, 300, {0, 0}},
        TableCase{"060104", {1600, 2600}, {1624, 2624}, 12, 12, 12, 12, 300, {0, 0}},
        TableCase{"060105", {1605, 3110}, {1624, 3124}, 12, 12, 12, 12, 300, {0, 0}},
        TableCase{"060201", {1605, 3110}, {1624, 3124}, 12, 12, 12, 12, 300, {0, 0}}),
    [](const auto &info) { return std::string("Model") + info.param.code; });

TEST(InfAreaFactoryTest, OnlyKnownFlatbedModelsHaveATable)
{
    // Equals the number of rows in the table above; a model added to the factory needs a row there
    // and a new count here.
    EXPECT_EQ(InfAreaFactory::getClassNames().size(), 14);
    // The key has to match exactly: a trailing blank, a path in front, a class-like prefix or a
    // shortened code gives null, as does 010501, which has the form of a key but no table.
    for (const char *key : {"010501", "", "../060101", "060101 ", "InfArea060101", "0601"})
        EXPECT_EQ(InfAreaFactory::create(QString::fromLatin1(key), DimDouble(1, 1)), nullptr) << key;
    // A model table without the max area gives 0 there.
    const auto area = InfAreaFactory::create(QStringLiteral("060101"), DimDouble(0, 0));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getMaxArea(), DimDouble(0, 0));
    EXPECT_EQ(area->getTableSize(), DimDouble(629, 529));
}

} // namespace
} // namespace kelp::layout
