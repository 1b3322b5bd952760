// The selection model: numbers in order of selection without gaps, toggling, unknown keys, the
// key-ordered snapshot of the selected keys, and clearing.
#include "EditorTestSupport.h"

#include "editor/ImageEditJobMapper.h"

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

using namespace editortest;

// Drives one ImageEditJobMapper holding three jobs made in memory and reads the selection back as
// numbers, where 0 means not selected and 1 is the job selected first. The keys differ in their
// last digit, so key order is A, B, C, and the tests select in another order where the two must be
// told apart. The first test runs a chain of steps on the same mapper, so each expected list
// builds on the steps before it.
class ImageEditJobMapperTest : public EditorFixture {
protected:
    ImageEditJobMapperTest()
    {
        i_oMapper.addImageEditJobState(
            {makeJob(A, 10.0, 10.0), makeJob(B, 10.0, 10.0), makeJob(C, 10.0, 10.0)});
    }
    // The list stands in the fixed order A, B, C, not in order of selection: {2, 3, 1} says that C
    // was selected first, then A, then B.
    QList<int> numbers() const
    {
        return {i_oMapper.getSelNo(A), i_oMapper.getSelNo(B), i_oMapper.getSelNo(C)};
    }

    const QString A = QStringLiteral("20240401_000000_001");
    const QString B = QStringLiteral("20240401_000000_002");
    const QString C = QStringLiteral("20240401_000000_003");
    ImageEditJobMapper i_oMapper;
};

TEST_F(ImageEditJobMapperTest, NumbersFollowTheOrderOfSelectionWithoutGaps)
{
    struct Step {
        const char *name;
        std::function<void(ImageEditJobMapper &)> act;
        QList<int> expected;
    };
    // Order matters, as nothing is reset between steps. From {2, 3, 1}, deselecting A (2) lowers B
    // from 3 to 2 and leaves C at 1; A then comes back as 3. Toggling C (1) off lowers both
    // others, giving {2, 1, 0}, and toggling it on appends it as 3.
    const Step steps[] = {
        {"SelectCThenAThenB",
         [this](ImageEditJobMapper &m) {
             m.setSelected(C, true), m.setSelected(A, true), m.setSelected(B, true);
         },
         {2, 3, 1}},
        {"DeselectAClosesTheGap",
         [this](ImageEditJobMapper &m) { m.setSelected(A, false); },
         {0, 2, 1}},
        {"SelectAAgainGetsTheNextNumber",
         [this](ImageEditJobMapper &m) { m.setSelected(A, true); },
         {3, 2, 1}},
        {"SelectingASelectedJobKeepsItsNumber",
         [this](ImageEditJobMapper &m) { m.setSelected(C, true); },
         {3, 2, 1}},
        {"ToggleDeselectsAndClosesTheGap",
         [this](ImageEditJobMapper &m) { m.setSelected(C); },
         {2, 1, 0}},
        {"ToggleSelects", [this](ImageEditJobMapper &m) { m.setSelected(C); }, {2, 1, 3}},
        {"UnknownKeyChangesNothing",
         [](ImageEditJobMapper &m) {
             // Both forms are tried, the explicit one and the toggle, because the toggle could
             // otherwise add an entry for a key it does not know.
             m.setSelected(QStringLiteral("x"), true), m.setSelected(QStringLiteral("x"));
         },
         {2, 1, 3}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act(i_oMapper);
        EXPECT_EQ(numbers(), step.expected);
        int selected = 0;
        for (int n : step.expected)
            selected += n != 0 ? 1 : 0;
        EXPECT_EQ(i_oMapper.getSelectedCount(), selected);
    }
    EXPECT_FALSE(i_oMapper.getSelected(QStringLiteral("x")));
    EXPECT_EQ(i_oMapper.getSelNo(QStringLiteral("x")), 0);
    EXPECT_EQ(i_oMapper.getSize(), 3);
}

TEST_F(ImageEditJobMapperTest, SelectedKeysComeInKeyOrderAsASnapshot)
{
    // C goes first so that the order of selection (C, A) differs from the key order expected
    // below.
    i_oMapper.setSelected(C, true);
    i_oMapper.setSelected(A, true);
    const QStringList keys = i_oMapper.getSelectedKeyIterator();
    i_oMapper.setSelected(B, true);
    EXPECT_EQ(keys, (QStringList{A, C}));
    EXPECT_EQ(i_oMapper.getSelectedKeyIterator(), (QStringList{A, B, C}));
}

TEST_F(ImageEditJobMapperTest, ClearingLeavesEveryNumberZeroAndKnownJobsKeepTheirState)
{
    i_oMapper.setSelected(A, true);
    i_oMapper.setSelected(B, true);
    // Adding the same jobs again keeps their states.
    i_oMapper.addImageEditJobState({makeJob(A, 10.0, 10.0)});
    // A keeps number 1 although a new job object with its key was added; a replaced state would
    // show 0 here.
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 0}));
    i_oMapper.clearSelected();
    EXPECT_EQ(numbers(), (QList<int>{0, 0, 0}));
    EXPECT_EQ(i_oMapper.getSelectedCount(), 0);
    EXPECT_TRUE(i_oMapper.getSelectedKeyIterator().isEmpty());
}

} // namespace
} // namespace kelp::editor
