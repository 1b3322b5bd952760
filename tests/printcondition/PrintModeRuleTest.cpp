// The value rules of the print mode tab: the feed after print snaps to 0 or 1 mm, the drying
// pause rounds its seconds before storing tenths, and the dot sizes keep large >= medium >=
// small.
#include "printcondition/PrintModeRule.h"

#include <gtest/gtest.h>

namespace kelp::printcondition {
namespace {

// A feed strictly between 0 and 1 mm is settled by the direction of the change: below the stored
// value it becomes 0, above it it becomes 1. So 0.9 over a stored 1.0 gives 0, while 0.5 over a
// stored 0.2 gives 1.
TEST(PrintModeRule, FeedAfterPrintIsZeroOrAtLeastOneMillimetre)
{
    struct Case {
        const char *name;
        double feed;
        // The feed before the edit; it only tells which way the value moved, so feeds of 1 mm and
        // more come back unchanged whatever it holds.
        double stored;
        double expected;
    };
    const Case cases[] = {
        {"stepped down from 1 mm stores 0", 0.9, 1.0, 0.0},
        {"stepped up from 0 stores 1", 0.1, 0.0, 1.0},
        {"typed below 1 above a smaller stored feed goes up", 0.5, 0.2, 1.0},
        {"1 mm and more stay", 1.0, 0.0, 1.0},
        {"a large feed stays", 250.5, 3.0, 250.5},
        {"0 stays 0 when stepping down", 0.0, 2.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(PrintModeRule::snapAfterFeed(c.feed, c.stored), c.expected);
    }
}

// The result is an integer count of tenths, so 9.9 s must give exactly 99; a product landing just
// under a whole number must not lose a tenth.
TEST(PrintModeRule, DryingPauseRoundsItsSecondsBeforeStoringTenths)
{
    struct Case {
        double seconds;
        int tenths;
    };
    // 0.3 * 10 is 2.9999999999999996 in binary: truncating would store 2.
    const Case cases[] = {{0.3, 3}, {0.7, 7}, {0.0, 0}, {9.9, 99}, {1.1, 11}, {2.5, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PrintModeRule::scanDryOf(c.seconds), c.tenths);
    }
}

// An edited size pushes smaller ones down but never larger ones up. Medium 10 on {30, 50, 70}
// drags small down to give {10, 10, 70}, while medium 80 is capped by large and gives {30, 70,
// 70}.
TEST(PrintModeRule, DotSizesKeepLargeAtLeastMediumAtLeastSmall)
{
    using Dot = PrintModeRule::Dot;
    struct Case {
        const char *name;
        QList<int> sizes; // small, medium, large
        Dot dot;
        int value;
        QList<int> expected;
    };
    const Case cases[] = {
        {"large below medium lowers medium and small", {30, 50, 70}, Dot::Large, 20, {20, 20, 20}},
        {"large between small and medium lowers medium only", {30, 50, 70}, Dot::Large, 40,
         {30, 40, 40}},
        {"large raised leaves the others", {30, 50, 70}, Dot::Large, 90, {30, 50, 90}},
        {"medium above large is held at large", {30, 50, 70}, Dot::Medium, 80, {30, 70, 70}},
        {"medium below small lowers small", {30, 50, 70}, Dot::Medium, 10, {10, 10, 70}},
        {"small above medium is held at medium", {30, 50, 70}, Dot::Small, 60, {50, 50, 70}},
        {"missing sizes read as 0", {}, Dot::Large, 40, {0, 0, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintModeRule::editDotSize(c.sizes, c.dot, c.value), c.expected);
    }
}

} // namespace
} // namespace kelp::printcondition
