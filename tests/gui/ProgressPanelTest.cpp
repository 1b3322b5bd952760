// Progress time, size and count panels: the unit steps of the time and size display, the
// counter text and width, and which labels survive clearing.

#include "NumericFieldTestSupport.h"

#include "gui/ProgressTimeCalc.h"
#include "gui/ui/ColumnTextField.h"
#include "gui/ui/FileSizePanel.h"
#include "gui/ui/FileSizePanelFactory.h"
#include "gui/ui/PageCountPanel.h"
#include "gui/ui/PassedTimePanel.h"
#include "gui/ui/RemainTimePanel.h"
#include "gui/ui/TileNumberPanel.h"
#include "gui/ui/TimesCountPanel.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kelp::gui {
namespace {

using numtest::NumericFixture;

// One row of the time table. The milliseconds go to setTime(), and the other two strings are the
// exact texts expected in the field and the unit label. The name becomes part of the test name, so
// it has to be unique within the suite and made of letters and digits only.
struct TimeCase {
    const char *name;
    qint64 ms;
    const char *value;
    const char *unit;
};

class ProgressTimeShown : public NumericFixture, public ::testing::WithParamInterface<TimeCase> {};

// Runs a row against both panels through their common base, so elapsed and remaining time must
// format a value identically.
TEST_P(ProgressTimeShown, InBothTimePanels)
{
    PassedTimePanel passed;
    RemainTimePanel remain;
    // The casts give the braced list a single element type; with two different pointer types the
    // loop would not compile.
    for (AbTimePanel *panel :
         {static_cast<AbTimePanel *>(&passed), static_cast<AbTimePanel *>(&remain)}) {
        SCOPED_TRACE(panel->metaObject()->className());
        // Start from the other fraction-digit setting, so switching both ways is exercised.
        panel->setTime(GetParam().ms >= 3600000 ? 0 : 5400000);
        // The result may not depend on the value shown before. OneHour comes after "0.0 s" and
        // TenthsBelowTenSeconds after "1.5 h", so number and unit both have to be replaced.
        panel->setTime(GetParam().ms);
        EXPECT_EQ(panel->getTimeField()->text(), QString::fromUtf8(GetParam().value));
        EXPECT_EQ(panel->getUnitLabel()->text(), QString::fromUtf8(GetParam().unit));
    }
}

// The rows sit on both sides of each step. 2050 keeps a decimal as 2.1, while 9950 rounds to 10
// and loses it. 59499 stays at 59 s, but 59999 rounds to 60 seconds and so moves on to 1 min.
// Minutes are cut, not rounded: 3599499 is 59.99 minutes and shows 59. Hours have one decimal and
// no step above them, so 90000000 is 25.0 h. Negative times stay in seconds whatever their size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTimeShown,
    ::testing::Values(TimeCase{"Zero", 0, "0.0", "s"},
                      TimeCase{"TenthsUnderASecond", 180, "0.2", "s"},
                      TimeCase{"TenthsBelowTenSeconds", 2050, "2.1", "s"},
                      TimeCase{"TenSecondsWhole", 9950, "10", "s"},
                      TimeCase{"NearestSecond", 10500, "11", "s"},
                      TimeCase{"UnderAMinute", 59499, "59", "s"},
                      TimeCase{"RoundsUpToAMinute", 59999, "1", "min"},
                      TimeCase{"OneMinute", 60000, "1", "min"},
                      TimeCase{"JustUnderAnHour", 3599499, "59", "min"},
                      TimeCase{"OneHour", 3600000, "1.0", "h"},
                      TimeCase{"HourAndAHalf", 5400000, "1.5", "h"},
                      TimeCase{"LongJob", 90000000, "25.0", "h"},
                      TimeCase{"NegativeShowsWholeSeconds", -1500, "-1", "s"},
                      TimeCase{"NegativeMinutesStayInSeconds", -120000, "-120", "s"}),
    [](const auto &info) { return std::string(info.param.name); });

class ProgressPanelTest : public NumericFixture {};

// Tells apart two kinds of empty panel. A new or cleared panel has no number but keeps the unit
// "min", while an absent time blanks the unit as well.
TEST_F(ProgressPanelTest, TimePanelsClearToMinutesAndEmptyForAnAbsentTime)
{
    PassedTimePanel passed;
    // The argument is the column count of the time field, checked at the end against the default
    // of 5 in the other panel.
    RemainTimePanel remain(8);
    EXPECT_EQ(passed.getCaptionLabel()->text(), QStringLiteral("elapsed"));
    EXPECT_EQ(remain.getCaptionLabel()->text(), QStringLiteral("Remaining (estimated)"));
    for (AbTimePanel *panel :
         {static_cast<AbTimePanel *>(&passed), static_cast<AbTimePanel *>(&remain)}) {
        SCOPED_TRACE(panel->metaObject()->className());
        EXPECT_TRUE(panel->getTimeField()->text().isEmpty());
        EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("min"));
        EXPECT_TRUE(panel->getTimeField()->isReadOnly());

        // Puts "1.5" and "h" on show first, so that the absent time has both a number and a unit
        // to remove.
        panel->setTime(5400000);
        panel->setTime(std::nullopt);
        EXPECT_TRUE(panel->getTimeField()->text().isEmpty());
        EXPECT_TRUE(panel->getUnitLabel()->text().isEmpty());
        // Moves the unit to "s", so the "min" found after clear() can only have been set by
        // clear() itself.
        panel->setTime(2000);
        EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("s"));
        panel->clear();
        EXPECT_TRUE(panel->getTimeField()->text().isEmpty());
        EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("min"));
    }
    // The widths are still those given at construction: unlike the counter panels below, showing a
    // time does not resize the field.
    EXPECT_EQ(passed.getTimeField()->getColumns(), 5);
    EXPECT_EQ(remain.getTimeField()->getColumns(), 8);
}

// Sizes are divided by 1024 and shown with two decimals and digit grouping, in KB below 1048576
// bytes and in MB from there on.
TEST_F(ProgressPanelTest, FileSizeStepsFromKilobytesToMegabytes)
{
    struct Case {
        qint64 bytes;
        const char *value;
        const char *unit;
    };
    // 1536 / 1024 gives 1.50. 1048575 bytes are 1023.999 KB, which rounds to 1,024.00 and still
    // stays in KB: the unit follows the byte count, not the rounded number. This differs from the
    // time panels, where 59999 ms rounds up into the next unit.
    const Case cases[] = {
        {0, "0.00", "KB"},
        {1536, "1.50", "KB"},
        {1048575, "1,024.00", "KB"},
        {1048576, "1.00", "MB"},
        {5368709120LL, "5,120.00", "MB"}, // no gigabyte step
    };
    // The caller owns the panel the factory returns, and the name passed in becomes its object
    // name.
    std::unique_ptr<FileSizePanel> panel(
        FileSizePanelFactory::getInstance()->create(QStringLiteral("pnlSize")));
    EXPECT_EQ(panel->objectName(), QStringLiteral("pnlSize"));
    EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("KB"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        panel->setFileSize(c.bytes);
        EXPECT_EQ(panel->getSizeField()->text(), QString::fromUtf8(c.value));
        EXPECT_EQ(panel->getUnitLabel()->text(), QString::fromUtf8(c.unit));
    }
    // An absent size blanks the unit too, whereas clearSize() further down leaves "KB" standing.
    panel->setFileSize(std::nullopt);
    EXPECT_TRUE(panel->getSizeField()->text().isEmpty());
    EXPECT_TRUE(panel->getUnitLabel()->text().isEmpty());
    panel->setFileSize(2048);
    panel->clearSize();
    EXPECT_TRUE(panel->getSizeField()->text().isEmpty());
    EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("KB"));
}

// Both counters share their behaviour through AbCountPanel and differ only in the setter's name
// and the unit, so one sequence of steps is run on each. The steps build on one another: a total,
// once set, stays in force to the end.
TEST_F(ProgressPanelTest, CountersShowNumberOverTotalSizedToTheText)
{
    PageCountPanel pages;
    TimesCountPanel times;
    struct Counter {
        AbCountPanel *panel;
        // Wraps setPage() or setTimes(), which have different names and are called on the concrete
        // panel. The lambdas refer to the local panels, which outlive the table.
        std::function<void(std::optional<int>)> set;
        const char *unit;
    };
    const Counter counters[] = {
        {&pages, [&](std::optional<int> n) { pages.setPage(n); }, "pages"},
        {&times, [&](std::optional<int> n) { times.setTimes(n); }, "times"},
    };
    for (const Counter &counter : counters) {
        SCOPED_TRACE(counter.unit);
        AbCountPanel *panel = counter.panel;
        // Three columns are only the starting width. From the first number on the field follows
        // its text: "3" takes 1 column, and "3 / 12" takes 4, which is its three digits and the
        // slash without the two spaces.
        EXPECT_EQ(panel->getCountField()->getColumns(), 3);
        counter.set(3);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("3"));
        EXPECT_EQ(panel->getCountField()->getColumns(), 1);

        panel->setTotal(12);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("3")); // shown from the next one
        counter.set(3);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("3 / 12"));
        EXPECT_EQ(panel->getCountField()->getColumns(), 4);

        panel->setTotal(5000);
        // Number and total are each grouped by thousands.
        counter.set(1234);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("1,234 / 5,000"));

        // An absent number empties the unit too; the next number brings it back.
        counter.set(std::nullopt);
        EXPECT_TRUE(panel->getCountField()->text().isEmpty());
        EXPECT_TRUE(panel->getUnitLabel()->text().isEmpty());
        counter.set(4);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("4 / 5,000"));
        EXPECT_EQ(panel->getUnitLabel()->text(), QString::fromUtf8(counter.unit));

        // clear() empties the text only.
        panel->clear();
        EXPECT_TRUE(panel->getCountField()->text().isEmpty());
        EXPECT_EQ(panel->getUnitLabel()->text(), QString::fromUtf8(counter.unit));
        // The total of 5,000 has survived both the absent number and clear(), so neither of them
        // resets a panel for a new job; that takes another setTotal().
        counter.set(5);
        EXPECT_EQ(panel->getCountField()->text(), QStringLiteral("5 / 5,000"));
    }
}

// The tile text is set by the constructor alone, and the field is read-only.
TEST_F(ProgressPanelTest, TileNumberIsFixedAndSizedToItsText)
{
    // The point's x comes before its y in the text. The second argument is not the column count,
    // as it is in RemainTimePanel: the width expected is 3, for two digits and the dash.
    TileNumberPanel tile(QPoint(3, 2), 10);
    EXPECT_EQ(tile.getTileField()->text(), QStringLiteral("3 - 2"));
    EXPECT_EQ(tile.getTileField()->getColumns(), 3);
    EXPECT_EQ(tile.getCaptionLabel()->text(), QStringLiteral("Tile"));
    EXPECT_TRUE(tile.getTileField()->isReadOnly());

    // The panel hands its tool tip to both child widgets, so it appears over the caption as well
    // as over the field.
    tile.setToolTipText(QStringLiteral("Tile in progress"));
    EXPECT_EQ(tile.getTileField()->toolTip(), QStringLiteral("Tile in progress"));
    EXPECT_EQ(tile.getCaptionLabel()->toolTip(), QStringLiteral("Tile in progress"));
}

} // namespace
} // namespace kelp::gui
