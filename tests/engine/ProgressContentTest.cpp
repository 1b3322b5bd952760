// The arithmetic of a progress row: percentages spread over pages or passes, clamping, the
// indeterminate start, forward-only pages, and time displays that change only by whole seconds.
#include "engine/PrgrsFileName.h"
#include "engine/PrgrsInspectBmf.h"
#include "engine/PrgrsPreRead.h"
#include "engine/PrgrsPreRip.h"
#include "engine/PrgrsRead.h"
#include "engine/PrgrsRIPnPrint.h"
#include "engine/PrgrsRender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace kelp::engine {
namespace {

using Counter = AbProgressContent::Counter;

// A clock the test moves by hand.
class ManualClock {
public:
    ManualClock() : i_oPrev(AbProgressContent::setClock([this] { return i_tmNow.load(); })) {}
    ~ManualClock() { AbProgressContent::setClock(i_oPrev); }
    void advance(std::int64_t ms) { i_tmNow += ms; }

private:
    std::atomic<std::int64_t> i_tmNow{1'700'000'000'000};
    AbProgressContent::Clock i_oPrev;
};

// Every state the row was asked to show, in order.
class RecordingDisplay final : public IfProgressDisplay {
public:
    void showProgress(const AbProgressContent::Shown &shown) override
    {
        i_oShown_l.push_back(shown);
    }
    std::vector<AbProgressContent::Shown> i_oShown_l;
};

struct PercentCase {
    const char *name;
    Counter counter;
    int total; // pages or passes; 0 leaves the total unset
    int current;
    int reported;
    int shown;
};

class ProgressPercent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercent, SpreadsOverPagesOrPasses)
{
    const PercentCase &c = GetParam();
    ManualClock clock;
    PrgrsRender content(c.counter);
    if (c.total > 0) {
        content.setTotalPages(c.total);
        content.setTotalTimes(c.total);
    }
    content.start();
    content.notifyPage(c.current);
    content.notifyTimes(c.current);
    content.notifyPercent(c.reported);
    EXPECT_EQ(content.getCurrentPercent(), c.shown);
    EXPECT_EQ(content.getShown().iPercent, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressPercent,
    ::testing::Values(PercentCase{"ThirdOfFourPagesAtHalf", Counter::PAGES, 4, 3, 50, 63},
                      PercentCase{"FirstOfFourPagesAtHalf", Counter::PAGES, 4, 1, 50, 13},
                      PercentCase{"OnePageIsUnscaled", Counter::PAGES, 1, 1, 37, 37},
                      // Without a counter display the totals stay 0, so nothing is scaled.
                      PercentCase{"NoCounterIsUnscaled", Counter::NONE, 4, 3, 37, 37},
                      PercentCase{"SecondOfTwoPassesAtQuarter", Counter::TIMES, 2, 2, 25, 63},
                      PercentCase{"AboveHundredIsHundred", Counter::NONE, 0, 1, 120, 100},
                      PercentCase{"BelowZeroIsZero", Counter::NONE, 0, 1, -5, 0},
                      PercentCase{"FirstOfFourPassesAtForty", Counter::TIMES, 4, 1, 40, 10}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProgressContentTest, TotalsReachOnlyTheirOwnCounter)
{
    PrgrsRead passes(Counter::TIMES);
    passes.setTotalPages(4);
    passes.setTotalTimes(3);
    EXPECT_EQ(passes.getPages(), 0);
    EXPECT_EQ(passes.getTotalTimes(), 3);
    PrgrsInspectBmf pages;
    pages.setTotalPages(4);
    pages.setTotalTimes(3);
    EXPECT_EQ(pages.getPages(), 4);
    EXPECT_EQ(pages.getTotalTimes(), 0);
}

TEST(ProgressContentTest, HundredEndsTheRunAndLaterPercentsOnlyMoveTheBar)
{
    ManualClock clock;
    PrgrsInspectBmf content;
    content.start();
    EXPECT_TRUE(content.isRunning());
    content.notifyPercent(120);
    EXPECT_TRUE(content.isFinish());
    EXPECT_FALSE(content.isRunning());
    const auto shown = content.getShown();
    clock.advance(5000);
    content.notifyPercent(40);
    EXPECT_EQ(content.getCurrentPercent(), 40);
    EXPECT_EQ(content.getShown().oPassedMs, shown.oPassedMs);
    EXPECT_EQ(content.getShown().oRemainMs, shown.oRemainMs);
}

TEST(ProgressContentTest, IndeterminateUntilTheFirstPositivePercent)
{
    ManualClock clock;
    struct Row {
        const char *name;
        std::shared_ptr<AbProgressContent> content;
        bool indeterminate;
    };
    const std::vector<Row> rows{{"PreRead", std::make_shared<PrgrsPreRead>(), true},
                                {"PreRip", std::make_shared<PrgrsPreRip>(), true},
                                {"Read", std::make_shared<PrgrsRead>(), true},
                                {"Inspect", std::make_shared<PrgrsInspectBmf>(), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.content->start();
        EXPECT_EQ(row.content->getShown().bIndeterminate, row.indeterminate);
        row.content->notifyPercent(0);
        EXPECT_EQ(row.content->getShown().bIndeterminate, row.indeterminate);
        row.content->notifyPercent(1);
        EXPECT_FALSE(row.content->getShown().bIndeterminate);
    }
}

TEST(ProgressContentTest, RestartForALaterPassKeepsTheFirstStartAndPage)
{
    ManualClock clock;
    PrgrsPreRip content;
    content.start();
    content.notifyPage(3);
    clock.advance(2500);
    content.start();
    content.notifyPercent(10);
    EXPECT_EQ(content.getCurrentPage(), 3);
    EXPECT_EQ(content.getShown().oPassedMs, std::optional<std::int64_t>(2500));
}

TEST(ProgressContentTest, PagesOnlyMoveForward)
{
    PrgrsInspectBmf content;
    RecordingDisplay display;
    content.setDisplay(&display);
    const std::size_t attached = display.i_oShown_l.size();
    for (const int page : {2, 2, 1, 5, 4}) {
        SCOPED_TRACE(page);
        content.notifyPage(page);
    }
    EXPECT_EQ(content.getCurrentPage(), 5);
    // Only the two forward steps reached the row.
    ASSERT_EQ(display.i_oShown_l.size(), attached + 2);
    EXPECT_EQ(display.i_oShown_l.back().oPage, std::optional<int>(5));
    content.setDisplay(nullptr);
}

TEST(ProgressContentTest, TimeDisplaysChangeByWholeSecondsOnly)
{
    ManualClock clock;
    PrgrsRender content(Counter::NONE);
    RecordingDisplay display;
    content.start();
    content.setDisplay(&display);
    struct Step {
        const char *what;
        int advanceMs;
        int percent;
        std::optional<std::int64_t> passed;
        std::optional<std::int64_t> remain;
        bool shown;
    };
    const std::vector<Step> steps{
        // The first report shows the elapsed time; at most 10 % in the first second gives no
        // estimate yet.
        {"FirstReportInTheFirstSecond", 400, 5, 400, std::nullopt, true},
        {"SamePercentWithinTheSecond", 300, 5, 400, std::nullopt, false},
        // Above 10 % the remaining time is estimated before a second has passed; the elapsed
        // time moves on at the next whole second.
        {"AboveTenPercentEstimatesEarly", 100, 20, 400, 3200, true},
        {"NextWholeSecond", 300, 20, 1100, 4400, true},
        {"SameSecondSameEstimate", 100, 20, 1100, 4400, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = display.i_oShown_l.size();
        clock.advance(step.advanceMs);
        content.notifyPercent(step.percent);
        EXPECT_EQ(display.i_oShown_l.size() > before, step.shown);
        EXPECT_EQ(content.getShown().oPassedMs, step.passed);
        EXPECT_EQ(content.getShown().oRemainMs, step.remain);
    }
    content.setDisplay(nullptr);
}

// Short steps, as the tiles of a small job are: what the row shows once they end.
TEST(ProgressContentTest, AStepWithinItsFirstSecondShowsItsTimesOnce)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> reports; // (ms after the last, percent)
        std::optional<std::int64_t> passed;
        std::optional<std::int64_t> remain;
    };
    const Case cases[] = {
        {"EndsWithinItsFirstSecond", {{100, 10}, {200, 40}, {300, 100}}, 600, 0},
        // 300 ms for 40 %: 7 ms a percent (whole milliseconds), 60 % to go.
        {"EstimatesBelowASecond", {{100, 10}, {200, 40}}, 100, 420},
        {"StillRunningShowsItsElapsedFromItsFirstReport", {{300, 50}}, 300, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        PrgrsRender content(Counter::NONE);
        content.start();
        for (const auto &[ms, percent] : c.reports) {
            clock.advance(ms);
            content.notifyPercent(percent);
        }
        EXPECT_EQ(content.getShown().oPassedMs, c.passed);
        EXPECT_EQ(content.getShown().oRemainMs, c.remain);
    }
}

// A row whose bar begins after its step began (the RIP after the reading) counts its time from
// the step's start, and a step that ends shows the time its request records, not a later look
// of the clock.
TEST(ProgressContentTest, ARowCountsItsStepsTimeAndEndsWithIt)
{
    ManualClock clock;
    PrgrsRIPnPrint content(Counter::PAGES);
    content.setTotalPages(1);
    const std::int64_t stepStart = AbProgressContent::now();
    clock.advance(4000);
    content.startSince(stepStart);
    EXPECT_TRUE(content.getShown().bIndeterminate);
    clock.advance(1200);
    content.notifyPercent(50);
    EXPECT_EQ(content.getShown().oPassedMs, std::optional<std::int64_t>(5200));
    clock.advance(700);
    content.finishAfter(5900 - 50);
    const AbProgressContent::Shown shown = content.getShown();
    EXPECT_EQ(shown.iPercent, 100);
    EXPECT_FALSE(shown.bIndeterminate);
    EXPECT_EQ(shown.oPassedMs, std::optional<std::int64_t>(5850));
    EXPECT_EQ(shown.oRemainMs, std::optional<std::int64_t>(0));
    EXPECT_TRUE(content.isFinish());
    EXPECT_FALSE(content.isRunning());
}

TEST(ProgressContentTest, NoEstimateWhileNothingIsDone)
{
    ManualClock clock;
    PrgrsRender content(Counter::NONE);
    content.start();
    clock.advance(3000);
    content.notifyPercent(0);
    EXPECT_EQ(content.getShown().oPassedMs, std::optional<std::int64_t>(3000));
    EXPECT_FALSE(content.getShown().oRemainMs.has_value());
}

TEST(ProgressContentTest, FileNameRowHasNoBarAndStartsABlock)
{
    PrgrsFileName content(QStringLiteral("Poster.pdf"));
    EXPECT_TRUE(content.isSeparate());
    EXPECT_FALSE(content.getLook().oColor.has_value());
    EXPECT_EQ(content.getShown().sFileName, QStringLiteral("Poster.pdf"));
}

} // namespace
} // namespace kelp::engine
