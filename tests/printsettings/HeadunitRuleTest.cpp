// The adjacent-run head-unit rule: the allowed masks, switching units on and off, the state and
// text the print tab shows, and the choice of rule by printer model.
#include "printsettings/AbProcessUseHeadunit.h"
#include "printsettings/ProcUseHead010501.h"

#include <gtest/gtest.h>

namespace kelp::printsettings {
namespace {

TEST(HeadunitRuleTest, AllowsRunsOfAdjacentUnitsByWidthThenStart)
{
    // Bit n of a mask stands for the unit at index n. Four units give runs of width 1 (1, 2, 4,
    // 8), width 2 (3, 6, 12), width 3 (7, 14) and width 4 (15), so 4 + 3 + 2 + 1 = 10 masks. A
    // mask with a gap, such as 5, is not in the list.
    EXPECT_EQ(ProcUseHead010501(4).validValues(),
              (QList<int>{1, 2, 4, 8, 3, 6, 12, 7, 14, 15}));
    EXPECT_EQ(ProcUseHead010501(1).validValues(), QList<int>{1});
    EXPECT_TRUE(ProcUseHead010501(0).validValues().isEmpty());
}

// start and expected are masks; index is the zero-based unit that is switched, so index 3 is the
// bit of value 8.
struct HeadunitUpdateCase {
    const char *name;
    int count;
    int start;
    int index;
    bool on;
    int expected;
};

TEST(HeadunitRuleTest, UpdateKeepsTheSelectionOneRun)
{
    // Switching index 1 off in 7 would leave 5, which has a gap, so 7 stays. Index 3 on beside 6
    // gives 6 + 8 = 14. Index 2 off in 4 would leave 0, an empty selection, and is refused too.
    const HeadunitUpdateCase cases[] = {
        {"middle unit off leaves a gap: refused", 4, 7, 1, false, 7},
        {"end unit off shortens the run", 4, 7, 0, false, 6},
        {"last selected unit stays on", 4, 4, 2, false, 4},
        {"unit next to the run extends it", 4, 6, 3, true, 14},
        {"unit beyond a gap: refused", 4, 1, 2, true, 1},
        {"unit already on stays as it is", 4, 1, 0, true, 1},
        {"unit already off stays as it is", 4, 6, 0, false, 6},
        {"index outside the units: refused", 4, 8, 4, true, 8},
        {"negative index: refused", 4, 1, -1, true, 1},
        {"no units: every update refused", 0, 0, 0, true, 0},
    };
    for (const HeadunitUpdateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new rule for each row keeps one row's mask out of the next.
        ProcUseHead010501 rule(c.count);
        rule.setUseHeadunitValue(c.start);
        rule.updateUseHeadunit(c.index, c.on);
        EXPECT_EQ(rule.getUseHeadunitValue(), c.expected);
    }
}

TEST(HeadunitRuleTest, StateTextAndDefaultFollowTheMask)
{
    ProcUseHead010501 rule(4);
    // 14 is binary 1110: the unit at index 0 is off, and the text counts units from 1, hence
    // "2,3,4".
    rule.setUseHeadunitValue(14);
    EXPECT_EQ(rule.getHeadunitState(), (QList<bool>{false, true, true, true}));
    EXPECT_EQ(rule.getUseHeadunitToString(), QStringLiteral("2,3,4"));

    // A negative mask is stored as 0. The state list still has one entry per unit then, while the
    // text is empty.
    rule.setUseHeadunitValue(-1);
    EXPECT_EQ(rule.getUseHeadunitValue(), 0);
    EXPECT_EQ(rule.getHeadunitState(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(rule.getUseHeadunitToString(), QString());

    // getDefaultValue() also selects the mask it answers: the value was 0 before, and the next
    // line reads 15 with no setter called in between.
    EXPECT_EQ(rule.getDefaultValue(), 15);
    EXPECT_EQ(rule.getUseHeadunitValue(), 15);
    EXPECT_EQ(rule.getUseHeadunitToString(), QStringLiteral("1,2,3,4"));

    ProcUseHead010501 none(0);
    EXPECT_EQ(none.getDefaultValue(), 0);
    EXPECT_TRUE(none.getHeadunitState().isEmpty());
    EXPECT_EQ(none.getUseHeadunitToString(), QString());
}

TEST(HeadunitRuleTest, RuleIsChosenByModelAndSubCode)
{
    for (const char *sub : {"01", "02", "03"}) {
        SCOPED_TRACE(sub);
        const auto rule = AbProcessUseHeadunit::create(QStringLiteral("0105"),
                                                       QString::fromLatin1(sub), 3);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->headunitCount(), 3);
        // 5 selects the outer two of three units; switching on index 1 adds 2 and gives 7, one run
        // over all three.
        rule->setUseHeadunitValue(5);
        rule->updateUseHeadunit(1, true);
        EXPECT_EQ(rule->getUseHeadunitValue(), 7);
    }
    // Model and sub code must both match. Callers have to expect a null rule for a pair that has
    // none.
    EXPECT_EQ(AbProcessUseHeadunit::create(QStringLiteral("0105"), QStringLiteral("04"), 3),
              nullptr);
    EXPECT_EQ(AbProcessUseHeadunit::create(QStringLiteral("0201"), QStringLiteral("01"), 3),
              nullptr);
}

} // namespace
} // namespace kelp::printsettings
