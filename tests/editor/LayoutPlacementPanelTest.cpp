// The edge extension, border, placement and automatic discharge sub-panels against a recording
// mediator.
#include "LayoutSubPanelTestSupport.h"

#include "editor/PlaceAlignParam.h"
#include "editor/ui/CompositeDischargePanel.h"
#include "editor/ui/ImgBorderPanel.h"
#include "editor/ui/ImgEdgePanel.h"
#include "editor/ui/PlaceAlignPanel.h"
#include "editor/ui/PlaceAlignParamPanel.h"
#include "editor/ui/PlaceWholePanel.h"

#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include <QtWidgets/QPushButton>

namespace kelp::editor::editortest {
namespace {

// Drives the sub-panels on their own and checks that operator input reaches both the object handed
// to the panel (job, parameter or area) and the mediator's list of reports. A test builds a panel
// on the fixture's i_oState and i_oMediator, hands it a target with forceSetTarget and calls
// forceDisp, which makes the widgets take up the target and the current edit mode. After that it
// clicks or types, reads the target back and compares the joined reports. The report list is not
// cleared within these tests, so an expected string covers everything done up to that point.
class LayoutPlacementPanelTest : public SubPanelFixture {};

// A null target has to blank and disable the fields, and a job has to enable them again on the
// same panel. Typed lengths pass through the panel's limit before they are stored.
TEST_F(LayoutPlacementPanelTest, EdgeExtensionEditsTheOneJobOnly)
{
    auto job = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) { edit.setEdgeTop(2.0); });
    ImgEdgePanel panel(&i_oState, &i_oMediator);
    // The upper limit turns the 140 typed further down into 100.
    panel.forceSetEdgeLimit(0.0, 100.0);
    auto *top = widget<gui::AbLengthSpinnerExPanel>(panel, ImgEdgePanel::SPI_TOP);
    auto *left = widget<gui::AbLengthSpinnerExPanel>(panel, ImgEdgePanel::SPI_LEFT);
    // Several jobs selected: the pane hands no job over.
    panel.forceSetTarget(nullptr);
    panel.forceDisp();
    EXPECT_TRUE(shown(top).isEmpty());
    EXPECT_FALSE(top->getSpinner()->isEnabled());

    panel.forceSetTarget(job);
    panel.forceDisp();
    EXPECT_TRUE(top->getSpinner()->isEnabled());
    // The helper writes 2.0010 into the field. That counts as no change from the stored 2.0, so
    // nothing is reported.
    type(top, 2.001);
    EXPECT_TRUE(i_oMediator.calls.isEmpty());
    type(left, 12.5);
    // Beyond the limit: 140 is stored as 100, and this is still a change from 2.0, so it is
    // reported.
    type(top, 140.0);
    EXPECT_EQ(job->getEditParam()->getEdgeLeft(), 12.5);
    EXPECT_EQ(job->getEditParam()->getEdgeTop(), 100.0);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Edge,Edge");
}

// The selection is mixed on purpose of the check: false, true, false. One click must bring all
// three jobs to true, including the one that was already there, with one report for the whole
// selection and not one per job.
TEST_F(LayoutPlacementPanelTest, CutLineAppliesToEverySelectedJobAndReportsOnce)
{
    auto on = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) { edit.setPrintCutline(false); });
    auto already = pageJob(QStringLiteral("j1"), 10, 10, [](XmlEdit &edit) { edit.setPrintCutline(true); });
    auto off = pageJob(QStringLiteral("j2"), 10, 10, [](XmlEdit &edit) { edit.setPrintCutline(false); });
    ImgBorderPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget({on, already, off});
    panel.forceDisp();
    auto *box = widget<gui::StoppableCheckBox>(panel, ImgBorderPanel::CHK_CUTLINE);
    box->click();
    for (const auto &job : {on, already, off})
        EXPECT_EQ(job->getEditParam()->getPrintCutline(), true);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "CutLine");

    // Display reads the edit mode afresh, so a changed mode needs another forceDisp before the
    // widget follows.
    i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;
    panel.forceDisp();
    EXPECT_FALSE(box->isEnabled());
    // Back to the normal mode first, so that the empty selection alone accounts for the disabled
    // box below.
    i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
    panel.forceSetTarget({});
    panel.forceDisp();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
}

// Edits go straight into the PlaceAlignParam behind the pointer, but stay silent until the button
// is pressed. The parameter object must therefore outlive the panel, which is why it is declared
// first.
TEST_F(LayoutPlacementPanelTest, ArrangementParametersWaitForTheRearrangeButton)
{
    PlaceAlignParam param;
    param.setAlignPolicy(PlaceAlignParam::IDX_PLCY_NEST);
    param.setMargin(DimDouble(5, 6));
    PlaceAlignParamPanel panel(&i_oState, &i_oMediator);
    panel.forceSetMarginScanLimit(0.0, 1000.0);
    panel.forceSetMarginFeedLimit(0.0, 1000.0);
    panel.forceSetTarget(&param);
    panel.forceDisp();
    auto *policy = widget<gui::StoppableComboBox>(panel, PlaceAlignParamPanel::CMB_ALIGN_POLICY);
    // Combo positions and the IDX_PLCY_ values are used interchangeably here and in the next line,
    // so the order of the entries has to match the constants.
    EXPECT_EQ(policy->currentIndex(), 0);
    policy->setCurrentIndex(PlaceAlignParam::IDX_PLCY_SEQUENTIAL);
    type(widget<gui::AbLengthSpinnerExPanel>(panel, PlaceAlignParamPanel::SPI_FEED), 9.0);
    EXPECT_EQ(param.getAlignPolicy(), PlaceAlignParam::IDX_PLCY_SEQUENTIAL);
    // Width holds the scan margin and height the feed margin: typing 9 as feed turns (5, 6) into
    // (5, 9).
    EXPECT_EQ(param.getMargin(), DimDouble(5, 9));
    EXPECT_TRUE(i_oMediator.calls.isEmpty());
    widget<QPushButton>(panel, PlaceAlignParamPanel::BTN_REARRANGE)->click();
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Rearrange");

    // In these two modes neither the policy nor the button may be used, even though a parameter
    // object is still set.
    for (int mode : {ImageEditState::EDIT_DUPLICATE, ImageEditState::EDIT_PANEL}) {
        i_oState.i_iEditMode = mode;
        panel.forceDisp();
        EXPECT_FALSE(policy->isEnabled()) << mode;
        EXPECT_FALSE(widget<QPushButton>(panel, PlaceAlignParamPanel::BTN_REARRANGE)->isEnabled());
    }
}

// The scan margin depends on both the nest box and the edit mode, while the feed margin stays
// usable with nesting off. The test walks through these combinations on one panel and one job.
TEST_F(LayoutPlacementPanelTest, PageNestingEnablesTheMarginsByEditMode)
{
    auto job = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) {
        edit.setPageNest(true);
        edit.setPageMarginScan(3.0);
    });
    PlaceAlignPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(job);
    panel.forceDisp();
    auto *nest = widget<gui::StoppableCheckBox>(panel, PlaceAlignPanel::CHK_NEST);
    auto *scan = widget<gui::AbLengthSpinnerExPanel>(panel, PlaceAlignPanel::SPI_SCAN);
    auto *feed = widget<gui::AbLengthSpinnerExPanel>(panel, PlaceAlignPanel::SPI_FEED);
    // Packs the three enabled states into one string, a dash standing for disabled: "N-F" means
    // that the scan margin alone is locked. It reads the widgets at each call, so it can be reused
    // after a refresh.
    const auto enabled = [&] {
        return std::string{nest->isEnabled() ? 'N' : '-', scan->getSpinner()->isEnabled() ? 'S' : '-',
                           feed->getSpinner()->isEnabled() ? 'F' : '-'};
    };
    EXPECT_EQ(enabled(), "NSF");
    EXPECT_TRUE(widget<QPushButton>(panel, PlaceAlignPanel::BTN_REARRANGE)->isHidden());
    nest->click();
    EXPECT_EQ(job->getEditParam()->getPageNest(), false);
    EXPECT_EQ(enabled(), "N-F");
    // 3.0 is the scan margin the job already has, so this entry adds no report; the single
    // AlignMargin below comes from the feed margin.
    type(scan, 3.0);
    type(feed, 4.0);
    EXPECT_EQ(job->getEditParam()->getPageMarginFeed(), 4.0);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Nest,AlignMargin");

    // Nesting was switched off by the click above, so the scan margin stays locked in all three
    // rows; the rows differ in the nest box and the feed margin.
    const QList<std::pair<int, std::string>> modes = {{ImageEditState::EDIT_DUPLICATE, "--F"},
                                                     {ImageEditState::EDIT_PAGE_NEST, "N-F"},
                                                     {ImageEditState::EDIT_PANEL, "---"}};
    for (const auto &[mode, states] : modes) {
        i_oState.i_iEditMode = mode;
        panel.forceDisp();
        EXPECT_EQ(enabled(), states) << mode;
    }
    // The mode returns to normal, which leaves the missing job as the reason for all three being
    // disabled.
    panel.forceSetTarget(nullptr);
    i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
    panel.forceDisp();
    EXPECT_EQ(enabled(), "---");
}

TEST_F(LayoutPlacementPanelTest, CentringIsStoredInTheAreaAndReported)
{
    PlaceWholePanel panel(&i_oState, &i_oMediator);
    auto *box = widget<gui::StoppableCheckBox>(panel, PlaceWholePanel::CHK_CENTER);
    // Without an area the box is disabled from construction on, before any forceDisp.
    EXPECT_FALSE(box->isEnabled());
    i_oArea.setScanCentering(false);
    panel.forceSetTarget(&i_oArea);
    panel.forceDisp();
    box->click();
    EXPECT_TRUE(i_oArea.isScanCentering());
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Center");
}

// The ink type found for the profile name decides whether the choice is offered. A name the lookup
// does not know counts as not offered. The stored choice stays visible even where it cannot be
// changed.
TEST_F(LayoutPlacementPanelTest, DischargeIsOfferedOnlyWhereTheDeviceProfileAllowsIt)
{
    struct Case {
        const char *profile;
        bool offered;
    };
    // The lookup below captures this map by reference, so the map has to live as long as the
    // panels using the lookup.
    const QMap<QString, int> inkTypes = {{"Plain", 4}, {"White", 16}, {"Metallic", 20}};
    const CompositeDischargePanel::InkTypeLookup lookup =
        [&](const QString &name) -> std::optional<int> {
        return inkTypes.contains(name) ? std::optional(inkTypes[name]) : std::nullopt;
    };
    for (const Case &c : {Case{"Plain", true}, Case{"White", false}, Case{"Metallic", false},
                          Case{"Unknown", false}}) {
        SCOPED_TRACE(c.profile);
        auto job = pageJob(QStringLiteral("j_%1").arg(QLatin1String(c.profile)), 10, 10,
                           [](XmlEdit &edit) { edit.setAutoDischargeComposition(1); });
        i_oPrint.setDeviceProfileName(QString::fromLatin1(c.profile));
        CompositeDischargePanel panel(&i_oState, &i_oMediator, lookup);
        // The check returns true when discharge is not available, which is also its answer without
        // a print object. Hence the negation in the next line: "Plain" is offered and gives false,
        // "White" gives true.
        EXPECT_TRUE(panel.forceCheckDischargeProfile(nullptr));
        EXPECT_EQ(panel.forceCheckDischargeProfile(&i_oPrint), !c.offered);
        panel.forceSetTarget(&i_oPrint, job);
        panel.forceDisp();
        auto *whole = widget<gui::StoppableRadioButton>(panel, CompositeDischargePanel::RDO_AUTO_DISCHARGE_WHOLE);
        EXPECT_TRUE(whole->isChecked());
        EXPECT_EQ(whole->isEnabled(), c.offered);
        // The check itself leaves the stored choice alone; the pane resets it.
        EXPECT_EQ(job->getEditParam()->getAutoDischargeComposition(), 1);
    }
}

TEST_F(LayoutPlacementPanelTest, ADischargeValueOutsideTheChoicesShowsNone)
{
    // 3 belongs to none of the three buttons, so the panel must show no selection and not fall
    // back to one of them.
    auto job = pageJob(QStringLiteral("j0"), 10, 10, [](XmlEdit &edit) { edit.setAutoDischargeComposition(3); });
    i_oPrint.setDeviceProfileName(QStringLiteral("Plain"));
    CompositeDischargePanel panel(&i_oState, &i_oMediator,
                                  [](const QString &) { return std::optional<int>(4); });
    panel.forceSetTarget(&i_oPrint, job);
    panel.forceDisp();
    const char *visible[] = {CompositeDischargePanel::RDO_AUTO_DISCHARGE_OFF,
                             CompositeDischargePanel::RDO_AUTO_DISCHARGE_WHOLE,
                             CompositeDischargePanel::RDO_AUTO_DISCHARGE_VALID};
    for (const char *key : visible)
        EXPECT_FALSE(widget<gui::StoppableRadioButton>(panel, key)->isChecked()) << key;
    widget<gui::StoppableRadioButton>(panel, CompositeDischargePanel::RDO_AUTO_DISCHARGE_VALID)->click();
    // The second click picks the value already stored, so one report is expected for the two
    // clicks.
    widget<gui::StoppableRadioButton>(panel, CompositeDischargePanel::RDO_AUTO_DISCHARGE_VALID)->click();
    EXPECT_EQ(job->getEditParam()->getAutoDischargeComposition(), CompositeDischargePanel::VALUE_VALID);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "AutoDischarge");

    // Several jobs: no choice shown, nothing enabled.
    panel.forceSetTarget(&i_oPrint, nullptr);
    panel.forceDisp();
    for (const char *key : visible) {
        EXPECT_FALSE(widget<gui::StoppableRadioButton>(panel, key)->isChecked()) << key;
        EXPECT_FALSE(widget<gui::StoppableRadioButton>(panel, key)->isEnabled()) << key;
    }
}

} // namespace
} // namespace kelp::editor::editortest
