// The paneling kind, size, offset and seal copy sub-panels against a recording mediator.
#include "PanelingTestSupport.h"

#include "editor/ui/PanelOffsetPanel.h"
#include "editor/ui/PanelSealCopyPanel.h"
#include "editor/ui/PanelSizePanel.h"
#include "editor/ui/PanelTypePanel.h"

#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

namespace kelp::editor::editortest {
namespace {

// Checks how the paneling sub-panels turn a chosen kind, count, length or margin into job values
// and reports. The kind and size panels work as a pair: turning paneling on reaches the size panel
// through the mediator's hook, so makePanels wires the two before it sets their targets. Panels
// read i_oState when they are displayed, so a test sets the edit mode before makePanels or
// refreshes afterwards. Fields correct what is typed to the nearest allowed value, and the tests
// compare both the stored and the shown result.
class PanelingPanelTest : public SubPanelFixture {
protected:
    // One selected job in normal mode is the starting point; tests on the size, offset or seal
    // fields switch to the panel mode.
    PanelingPanelTest()
    {
        i_oState.i_iJobState = ImageEditState::JOB_SINGLE;
        i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
    }

    // Both panels as the roll colour pane makes them, on one job.
    void makePanels(const std::shared_ptr<EditJobStructure> &job)
    {
        // Calling this again replaces the panels of an earlier call, so widget pointers taken from
        // those must not be used any more. The last argument is an empty model pointer, and with
        // it the seal copy choice is present.
        i_pType = std::make_unique<PanelTypePanel>(QStringLiteral("pl___e310"), &i_oState,
                                                   &i_oPaneling,
                                                   std::shared_ptr<const settings::AbPropModel>());
        i_pSize = std::make_unique<PanelSizePanel>(QStringLiteral("pl___e330"), &i_oState, &i_oPaneling);
        i_pSize->forceSetScanLimit(0.0, 2500.0);
        i_pSize->forceSetFeedLimit(0.0, 100000.0);
        // The hook looks up i_pSize when it runs, not when it is set, so it reaches the current
        // panel after a second makePanels.
        i_oPaneling.onPanelTypeOn = [this] { i_pSize->forceCheckPanelSize(); };
        i_pType->forceSetTarget(&i_oPrint, job);
        i_pSize->forceSetTarget(job);
        i_pType->forceDisp();
        i_pSize->forceDisp();
    }
    gui::NumberSpinnerEx *count(const char *key) { return widget<gui::NumberSpinnerEx>(*i_pSize, key); }

    // Declared before the panels, which hold its address: members are destroyed in reverse order,
    // so it outlives them.
    PanelingMediator i_oPaneling;
    std::unique_ptr<PanelTypePanel> i_pType;
    std::unique_ptr<PanelSizePanel> i_pSize;
};

// Sizes start at zero and the cut line on, so the test can see both being changed when paneling is
// turned on. Changing between kinds A and B must leave the job where it is; seal copy moves it.
TEST_F(PanelingPanelTest, ChoosingAKindWritesTheJobAndReportsOnlyChanges)
{
    auto job = makeJob(QStringLiteral("j0"), 300, 200, [](XmlEdit &edit) {
        edit.setPrintCutline(true);
        edit.setPanelScanSize(0.0);
        edit.setPanelFeedSize(0.0);
    });
    job->getPositionJob()->setOffset(PtDouble(80.0, 40.0));
    makePanels(job);
    EXPECT_TRUE(widget<gui::StoppableRadioButton>(*i_pType, PanelTypePanel::RDO_TYPE_OFF)->isChecked());

    struct Step {
        const char *key;
        const char *reports;
    };
    // Kind A on an unpaneled job: one piece of the extended size, no cut line. The same kind
    // again is no change; A to B is a change of kind only.
    const Step steps[] = {{PanelTypePanel::RDO_TYPE_A, "PanelTypeOn,PanelType"},
                          {PanelTypePanel::RDO_TYPE_A, ""},
                          {PanelTypePanel::RDO_TYPE_B, "PanelType"}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key);
        // Cleared per step, so an empty string proves that choosing the same kind again reports
        // nothing.
        i_oPaneling.calls.clear();
        widget<gui::StoppableRadioButton>(*i_pType, step.key)->click();
        EXPECT_EQ(reportsOf(i_oPaneling.calls), step.reports);
    }
    const XmlEdit &edit = *job->getEditParam();
    EXPECT_EQ(edit.getPanelType(), XmlEdit::IDX_PANEL_B);
    // The sizes were 0 and now equal the 300 x 200 image, that is one piece in each direction.
    EXPECT_EQ(edit.getPanelScanSize(), 300.0);
    EXPECT_EQ(edit.getPanelFeedSize(), 200.0);
    EXPECT_EQ(edit.getPrintCutline(), false);
    EXPECT_EQ(offsetOf(job), PtDouble(80.0, 40.0));

    // Seal copy starts at the roller margin, whatever the scan position was.
    widget<gui::StoppableRadioButton>(*i_pType, PanelTypePanel::RDO_TYPE_SEAL)->click();
    // The scan position goes from 80 to 25, and the feed position of 40 is kept.
    EXPECT_EQ(offsetOf(job), PtDouble(25.0, 40.0));
}

// In the count way the operator enters repeats and the panel derives the lengths. The cap is the
// whole number of images that fit into the limit set by makePanels.
TEST_F(PanelingPanelTest, CountsFitTheMaximumAndLengthsFollowThem)
{
    auto job = makeJob(QStringLiteral("j0"), 1000, 420, [](XmlEdit &edit) {
        edit.setPanelType(XmlEdit::IDX_PANEL_A);
        edit.setPanelSizeWay(XmlEdit::IDX_PANEL_WAY_NUM);
    });
    i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;
    makePanels(job);
    auto *scanCount = count(PanelSizePanel::SPI_SCAN_PIECE);
    auto *feedCount = count(PanelSizePanel::SPI_FEED_PIECE);
    auto *scanLength = widget<gui::AbLengthSpinnerExPanel>(*i_pSize, PanelSizePanel::SPI_SCAN);
    // The count way opens the count fields and locks the length fields, which then just show the
    // result.
    EXPECT_TRUE(scanCount->isEnabled());
    EXPECT_FALSE(scanLength->getSpinner()->isEnabled());

    struct Case {
        const char *name;
        gui::NumberSpinnerEx *field;
        double typed;
        int stored;
    };
    // 2500 mm across holds two 1000 mm images; no fewer than one repeat.
    const Case cases[] = {{"AboveTheCap", scanCount, 5, 2},
                          {"Zero", scanCount, 0, 1},
                          {"Feed", feedCount, 3, 3}};
    // 2500 / 1000 gives 2.5, so a typed 5 becomes 2, and 0 is raised to 1. Along the feed, 3 x 420
    // mm is far below 100000 mm and stays 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        type(c.field, c.typed);
        EXPECT_EQ(c.field->getNumber(), c.stored);
    }
    const XmlEdit &edit = *job->getEditParam();
    // The cases share one job: the scan count is 1 because the "Zero" case came after the one that
    // had stored 2.
    EXPECT_EQ(edit.getPanelScanCounts(), 1);
    EXPECT_EQ(edit.getPanelFeedCounts(), 3);
    // By count, 3 x 420 mm is shown in the (disabled) length field.
    EXPECT_EQ(edit.getPanelFeedSize(), 1260.0);
    EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(*i_pSize, PanelSizePanel::SPI_FEED)),
              QLocale().toString(1260.0, 'f', 2));
    EXPECT_EQ(reportsOf(i_oPaneling.calls), "PanelCounts,PanelCounts,PanelCounts");

    // A larger image lowers the count that no longer fits; the length follows.
    type(scanCount, 2);
    job->getEditParam()->setScale(DimDouble(1300, 420));
    // Drops the report of the entry just typed, so the empty list below speaks for the check
    // alone.
    i_oPaneling.calls.clear();
    // 2500 / 1300 gives 1.9, so the count of 2 falls to 1 and the length becomes 1 x 1300. This
    // correction is made without a report, unlike an entry by the operator.
    i_pSize->forceCheckPanelNm();
    EXPECT_EQ(edit.getPanelScanCounts(), 1);
    EXPECT_EQ(edit.getPanelScanSize(), 1300.0);
    EXPECT_TRUE(i_oPaneling.calls.isEmpty());
}

// With an extent of zero there is no number of images that would fit, so a cap cannot be worked
// out by dividing. The count is kept as typed, and the length is 7 x 0 = 0.
TEST_F(PanelingPanelTest, AnImageWithoutExtentCapsNothing)
{
    auto job = makeJob(QStringLiteral("j0"), 0, 0, [](XmlEdit &edit) {
        edit.setPanelType(XmlEdit::IDX_PANEL_OFF);
    });
    // Needed for the clicks below: Qt ignores click() on a disabled button, and the size panel is
    // enabled in the panel mode.
    i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;
    makePanels(job);
    widget<gui::StoppableRadioButton>(*i_pSize, PanelSizePanel::RDO_PIECE)->click();
    type(count(PanelSizePanel::SPI_SCAN_PIECE), 7);
    const XmlEdit &edit = *job->getEditParam();
    EXPECT_EQ(edit.getPanelScanCounts(), 7);
    EXPECT_EQ(edit.getPanelScanSize(), 0.0);
    widget<gui::StoppableRadioButton>(*i_pSize, PanelSizePanel::RDO_LENGTH)->click();
    // The check must leave the zero lengths alone in the length way too.
    i_pSize->forceCheckPanelSize();
    EXPECT_EQ(edit.getPanelScanSize(), 0.0);
    EXPECT_EQ(edit.getPanelFeedSize(), 0.0);
}

// The kind can be chosen for one job in normal or panel mode; the size needs the panel mode, in
// which paneling is already on. Copies, nested pages and a multiple selection lock both panels.
TEST_F(PanelingPanelTest, PanelsAreEnabledForOnePanelableJobOnly)
{
    struct Case {
        const char *name;
        int jobState;
        int editMode;
        bool withJob;
        bool type, size;
    };
    const Case cases[] = {
        {"NormalJob", ImageEditState::JOB_SINGLE, ImageEditState::EDIT_NORMAL, true, true, false},
        {"PaneledJob", ImageEditState::JOB_SINGLE, ImageEditState::EDIT_PANEL, true, true, true},
        {"TwoJobs", ImageEditState::JOB_MULTIPLE, ImageEditState::EDIT_NORMAL, false, false, false},
        {"JobWithCopies", ImageEditState::JOB_SINGLE, ImageEditState::EDIT_DUPLICATE, true, false, false},
        {"NestedPages", ImageEditState::JOB_PAGES, ImageEditState::EDIT_PAGE_NEST, true, false, false},
    };
    auto job = makeJob(QStringLiteral("j0"), 100, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oState.i_iJobState = c.jobState;
        i_oState.i_iEditMode = c.editMode;
        // New panels are made per case, after the state is set, so nothing is left over from the
        // case before.
        makePanels(c.withJob ? job : nullptr);
        EXPECT_EQ(widget<gui::StoppableRadioButton>(*i_pType, PanelTypePanel::RDO_TYPE_A)->isEnabled(), c.type);
        EXPECT_EQ(widget<gui::StoppableRadioButton>(*i_pSize, PanelSizePanel::RDO_LENGTH)->isEnabled(), c.size);
        EXPECT_EQ(widget<gui::AbLengthSpinnerExPanel>(*i_pSize, PanelSizePanel::SPI_SCAN)->getSpinner()->isEnabled(),
                  c.size);
    }
}

// The model decides two things: whether the seal copy button is made at all, and whether a job
// with clear composition may be paneled.
TEST_F(PanelingPanelTest, FlatbedModelsHaveNoSealCopyAndLayeredCompositionBlocksPaneling)
{
    // The printer has to be registered before its model property can be asked for under the same
    // number.
    addPrinter(2, QStringLiteral("060101"));
    const std::shared_ptr<const settings::AbPropModel> flat =
        settings::Controlers::getModelControler()->getModelProperty(2);
    // An assertion, not an expectation, because the pointer is dereferenced below.
    ASSERT_NE(flat, nullptr);
    auto job = makeJob(QStringLiteral("j0"), 100, 100, [](XmlEdit &edit) { edit.setClearComposition(true); });
    PanelTypePanel panel(QStringLiteral("pl___e310"), &i_oState, &i_oPaneling, flat);
    EXPECT_EQ(panel.findChild<QWidget *>(QString::fromLatin1(PanelTypePanel::RDO_TYPE_SEAL)), nullptr);
    panel.forceSetTarget(&i_oPrint, job);
    panel.forceDisp();
    // The expected value comes from the model itself: kind A is locked exactly if the model
    // supports layered composition. Without clear composition, checked next, it is open either
    // way.
    EXPECT_EQ(widget<gui::StoppableRadioButton>(panel, PanelTypePanel::RDO_TYPE_A)->isEnabled(),
              !flat->isLayeredCompositionable());
    job->getEditParam()->setClearComposition(false);
    panel.forceDisp();
    EXPECT_TRUE(widget<gui::StoppableRadioButton>(panel, PanelTypePanel::RDO_TYPE_A)->isEnabled());
}

// The offset is a fraction kept at numerator >= 1 and numerator < denominator. Whichever field is
// typed, it is the numerator that gives way to keep this true.
TEST_F(PanelingPanelTest, OffsetKeepsTheNumeratorBelowTheDenominator)
{
    auto job = makeJob(QStringLiteral("j0"), 100, 100,
                       [](XmlEdit &edit) { edit.setPanelType(XmlEdit::IDX_PANEL_B); });
    i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;
    PanelOffsetPanel panel(QStringLiteral("pl___e320"), &i_oState, &i_oPaneling);
    // The lower limit of 2 leaves room for a numerator of 1 below the smallest denominator.
    panel.forceSetDenominatorLimit(2, 9999);
    panel.forceSetTarget(job);
    panel.forceDisp();
    auto *numerator = widget<gui::NumberSpinnerEx>(panel, PanelOffsetPanel::SPI_NUMERATOR);
    auto *denominator = widget<gui::NumberSpinnerEx>(panel, PanelOffsetPanel::SPI_DENOMINATOR);
    // A new job is offset by one half.
    EXPECT_EQ(numerator->getNumber(), 1);
    EXPECT_EQ(denominator->getNumber(), 2);

    // child is the expected numerator and mother the expected denominator after the entry.
    struct Step {
        const char *name;
        gui::NumberSpinnerEx *field;
        double typed;
        int child, mother;
        const char *reports;
    };
    // The steps build on each other, so their order matters. From 4/5, lowering the denominator to
    // 3 pulls the numerator down to 2, with one report for both changes. Then 0 becomes 1, and 3
    // becomes 2 because it would equal the denominator.
    const Step steps[] = {
        {"RaiseDenominator", denominator, 5, 1, 5, "PanelOffset"},
        {"Numerator4", numerator, 4, 4, 5, "PanelOffset"},
        {"SameNumeratorAgain", numerator, 4, 4, 5, ""},
        {"LowerDenominatorBelowNumerator", denominator, 3, 2, 3, "PanelOffset"},
        {"NumeratorZero", numerator, 0, 1, 3, "PanelOffset"},
        {"NumeratorEqualToDenominator", numerator, 3, 2, 3, "PanelOffset"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        i_oPaneling.calls.clear();
        type(s.field, s.typed);
        EXPECT_EQ(job->getEditParam()->getPanelOffsetChild(), s.child);
        EXPECT_EQ(job->getEditParam()->getPanelOffsetMother(), s.mother);
        // The field itself must show the corrected number, not just the job hold it.
        EXPECT_EQ(numerator->getNumber(), s.child);
        EXPECT_EQ(reportsOf(i_oPaneling.calls), s.reports);
    }

    // The edit mode is still the panel mode, so it is the kind that locks the two fields here.
    for (int kind : {XmlEdit::IDX_PANEL_A, XmlEdit::IDX_PANEL_SEAL}) {
        job->getEditParam()->setPanelType(kind);
        panel.forceDisp();
        EXPECT_FALSE(numerator->isEnabled()) << kind;
        EXPECT_FALSE(denominator->isEnabled()) << kind;
    }
}

// Seal copy caps the total and the number per row by what fits on the medium, and the roller
// margin is at the same time the job's scan position.
TEST_F(PanelingPanelTest, SealCopyCapsCountsAndMovesTheJobByTheRollerMargin)
{
    auto job = makeJob(QStringLiteral("j0"), 100, 100);
    job->getPositionJob()->setOffset(PtDouble(60.0, 15.0));
    i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;
    makePanels(job);
    PanelSealCopyPanel seal(QStringLiteral("pl___e340"), &i_oState, &i_oPaneling);
    seal.forceSetCopyLimit(1, 2500.0, 100000.0);
    seal.forceSetScanMarginLimit(0.0, 1000.0);
    seal.forceSetFeedMarginLimit(0.0, 1000.0);
    seal.forceSetRollerMarginLimit(5.0, 100.0);
    seal.forceSetTarget(job);
    // The kind is chosen after the target is set, so the seal panel needs the forceDisp that
    // follows to show the values this click has written.
    widget<gui::StoppableRadioButton>(*i_pType, PanelTypePanel::RDO_TYPE_SEAL)->click();
    seal.forceDisp();
    auto *total = widget<gui::NumberSpinnerEx>(seal, PanelSealCopyPanel::SPI_TOTAL);
    auto *perRow = widget<gui::NumberSpinnerEx>(seal, PanelSealCopyPanel::SPI_SCAN_PIECE);
    auto *roller = widget<gui::AbLengthSpinnerExPanel>(seal, PanelSealCopyPanel::SPI_ROLLER);
    EXPECT_EQ(total->getNumber(), 1);
    EXPECT_EQ(perRow->getNumber(), 1);
    EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(seal, PanelSealCopyPanel::SPI_SCAN)),
              QLocale().toString(0.0, 'f', 2));
    EXPECT_EQ(shown(roller), QLocale().toString(25.0, 'f', 2));
    EXPECT_FALSE(widget<gui::StoppableCheckBox>(seal, PanelSealCopyPanel::CHK_LINE)->isChecked());

    // Drops what choosing the kind has reported; the string compared further down starts here.
    i_oPaneling.calls.clear();
    // 25 seals of 100 mm fit across 2500 mm and 1000 along 100000 mm.
    type(total, 30000);
    type(perRow, 40);
    // 25 x 1000 = 25000 caps the typed 30000, although the number per row was still 1 when the
    // total was entered. The 40 per row becomes 25.
    EXPECT_EQ(total->getNumber(), 25000);
    EXPECT_EQ(job->getEditParam()->getSealCounts(), 25000);
    EXPECT_EQ(job->getEditParam()->getSealScanCounts(), 25);
    type(total, 10);
    type(perRow, 4);
    EXPECT_EQ(job->getEditParam()->getSealCounts(), 10);
    EXPECT_EQ(job->getEditParam()->getSealScanCounts(), 4);
    type(roller, 30.0);
    // The new margin of 30 replaces the scan position of 25 and leaves the feed position at 15.
    EXPECT_EQ(offsetOf(job), PtDouble(30.0, 15.0));
    auto *line = widget<gui::StoppableCheckBox>(seal, PanelSealCopyPanel::CHK_LINE);
    // Two clicks bring the line back to off, yet both are changes and both are reported.
    line->click();
    line->click();
    EXPECT_EQ(job->getEditParam()->getSealReferenceLine(), false);
    EXPECT_EQ(reportsOf(i_oPaneling.calls),
              "SealCounts,SealCounts,SealCounts,SealCounts,SealRoller,SealLine,SealLine");

    // An image larger than the maxima still leaves one seal.
    job->getEditParam()->setScale(DimDouble(3000, 100));
    // 2500 / 3000 leaves no whole seal across, and the result is raised to 1, so the typed 5 is
    // stored as 1.
    type(total, 5);
    EXPECT_EQ(job->getEditParam()->getSealCounts(), 1);

    i_oState.i_iJobState = ImageEditState::JOB_MULTIPLE;
    // A multiple selection is passed on as a null job, and the panel has to lock its fields then.
    seal.forceSetTarget(nullptr);
    seal.forceDisp();
    EXPECT_FALSE(total->isEnabled());
    EXPECT_FALSE(line->isEnabled());
}

} // namespace
} // namespace kelp::editor::editortest
