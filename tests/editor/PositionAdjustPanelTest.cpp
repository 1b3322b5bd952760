// The LED-pointer, register-mark and superpose sub-panels against a recording mediator and a
// printer double whose LED (register-mark) points each test sets.
#include "PanelingTestSupport.h"

#include "editor/ui/PosAdjLedPanel.h"
#include "editor/ui/PosAdjRegisterMarkPanel.h"
#include "editor/ui/PosAdjSuperposePanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableRadioButton.h"

#include "foundation/logging/MsgLocalizer.h"

#include <QtWidgets/QPushButton>

namespace kelp::editor::editortest {
namespace {

using Points = IfPosAdjPrinter::Points;

// The table of the flatbed the printer double stands for (mm).
const DimDouble c_oMaxArea(610.0, 420.0);

// Builds a line in the form in which the printer double records it, the kind, a colon and the
// localised text, so both sides compare as whole strings.
QString guidance(const char *kind, const char *key)
{
    return QString::fromLatin1(kind) + QLatin1Char(':') +
           foundation::MsgLocalizer::getString(QString::fromLatin1(key));
}

// The shared start is one selected job in normal editing, the state in which the LED and
// register-mark panels let a job be adjusted. Tests of other states change i_oState and display
// the panel again.
class PositionAdjustPanelTest : public SubPanelFixture {
protected:
    PositionAdjustPanelTest()
    {
        i_oState.i_iJobState = ImageEditState::JOB_SINGLE;
        i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
    }

    // Builds a panel that is ready for use. Limits and target are set before forceDisp, which
    // brings the controls into line with them, and the reports made on the way are dropped, so a
    // test sees only what its own presses cause. An empty maxArea stands for a printer whose table
    // size is not known.
    std::unique_ptr<PosAdjLedPanel> ledPanel(const std::shared_ptr<EditJobStructure> &job,
                                             std::optional<DimDouble> maxArea = c_oMaxArea)
    {
        auto panel = std::make_unique<PosAdjLedPanel>(&i_oState, &i_oAdjust, i_pPrinter, maxArea);
        panel->forceSetImageOriginLimit(0.0, 610.0, 0.0, 420.0);
        panel->forceSetTarget(job, &i_oArea);
        panel->forceDisp();
        i_oAdjust.calls.clear();
        return panel;
    }
    // The counterpart of ledPanel for register marks, with the same order of limit, target,
    // display and clearing. The offset from the job to its mark may be 0 to 1000 mm, which takes
    // in the 10 mm typed later.
    std::unique_ptr<PosAdjRegisterMarkPanel> markPanel(const std::shared_ptr<EditJobStructure> &job)
    {
        auto panel = std::make_unique<PosAdjRegisterMarkPanel>(&i_oState, &i_oAdjust, i_pPrinter, c_oMaxArea);
        panel->forceSetJobRegMarkOffsetLimit(0.0, 1000.0);
        panel->forceSetTarget(job, &i_oArea);
        panel->forceDisp();
        i_oAdjust.calls.clear();
        return panel;
    }
    // A key that finds no widget is reported as a failure and answered with false, so an
    // expectation of "disabled" cannot pass unnoticed on a misspelt key. isEnabled also gives
    // false when a parent widget is disabled.
    static bool enabled(QWidget &panel, const char *key)
    {
        QWidget *found = panel.findChild<QWidget *>(QString::fromLatin1(key));
        EXPECT_NE(found, nullptr) << key;
        return found && found->isEnabled();
    }

    PanelingMediator i_oAdjust;
    // Shared with each panel built, so points set here after a panel exists still reach its next
    // reading.
    std::shared_ptr<TestPosAdjPrinter> i_pPrinter = std::make_shared<TestPosAdjPrinter>();
};

// Without an LED pointer the panel works from a typed point. Each row types the same point and
// presses one anchor, then compares the resulting offset of the job.
TEST_F(PositionAdjustPanelTest, AnchorsPlaceTheJobOnTheTypedImageOrigin)
{
    struct Case {
        const char *name;
        int h, v;
        bool cutline;
        // An extension on the anchored side is taken off: 100 - 5 = 95 and 50 - 3 = 47. The cut
        // line costs 0.4 mm over the whole job, 100 - 40 - 0.4 = 59.6, but on the right anchor
        // only 0.2 mm, 95 - 0.2 = 94.8.
        double edgeRight, edgeBottom;
        // Under scan policy 0 the offset is that of the right bottom corner. Left top therefore
        // takes the whole job off the point, 100 - 40 = 60 and 50 - 30 = 20; the centre takes
        // half, 100 - 20 = 80; right bottom is the point itself, (100, 50).
        PtDouble expected;
    };
    using P = PosAdjLedPanel;
    // Scan policy 0, the point 100 mm (feed 50 mm) from the origin, a 40 x 30 mm job.
    const Case cases[] = {
        {"LeftTop", P::MOVE_LEFT, P::MOVE_TOP, false, 0, 0, PtDouble(60, 20)},
        {"RightTop", P::MOVE_RIGHT, P::MOVE_TOP, false, 0, 0, PtDouble(100, 20)},
        {"CentreTop", P::MOVE_CENTER_SCAN, P::MOVE_TOP, false, 0, 0, PtDouble(80, 20)},
        {"RightBottom", P::MOVE_RIGHT, P::MOVE_BOTTOM, false, 0, 0, PtDouble(100, 50)},
        {"CutLineIsWiderAndTaller", P::MOVE_LEFT, P::MOVE_TOP, true, 0, 0, PtDouble(59.6, 19.6)},
        {"RightEdgeExtension", P::MOVE_RIGHT, P::MOVE_TOP, false, 5, 0, PtDouble(95, 20)},
        {"RightEdgeWithCutLine", P::MOVE_RIGHT, P::MOVE_TOP, true, 5, 0, PtDouble(94.8, 19.6)},
        {"BottomEdgeExtension", P::MOVE_LEFT, P::MOVE_BOTTOM, false, 0, 3, PtDouble(60, 47)},
    };
    // The double now denies S_LEDPointer, so the panel starts on the image origin.
    i_pPrinter->bLedPointer = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new job for every row, since the anchor changes the job's offset and the row its edges
        // and cut line.
        auto job = makeJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 40, 30, [&](XmlEdit &edit) {
            edit.setPrintCutline(c.cutline);
            edit.setEdgeRight(c.edgeRight);
            edit.setEdgeBottom(c.edgeBottom);
        });
        auto panel = ledPanel(job);
        EXPECT_EQ(panel->getPosAdjTarget(), PosAdjLedPanel::POS_ADJ_IMAGE_ORIGIN);
        EXPECT_EQ(panel->getLedState(), PosAdjLedPanel::LED_STATE_IMG_ORG_PT);
        // The LED choice is left out altogether for such a printer, not merely disabled.
        EXPECT_EQ(panel->findChild<QWidget *>(QString::fromLatin1(PosAdjLedPanel::RDO_LAYOUT_LED)), nullptr);
        type(widget<gui::AbLengthSpinnerExPanel>(*panel, PosAdjLedPanel::SPI_SCAN), 100.0);
        type(widget<gui::AbLengthSpinnerExPanel>(*panel, PosAdjLedPanel::SPI_FEED), 50.0);
        press(*panel, PosAdjLedPanel::anchorKey(PosAdjLedPanel::Group::LedOrg, c.h, c.v));
        const PtDouble at = offsetOf(job);
        EXPECT_NEAR(at.getX(), c.expected.getX(), 1e-9);
        EXPECT_NEAR(at.getY(), c.expected.getY(), 1e-9);
        // Each typed value is reported at once, so the first report still has feed 0. The anchor
        // adds a single report of the changed position.
        EXPECT_EQ(reportsOf(i_oAdjust.calls), "Origin(100,0),Origin(100,50),PosAdjLed");
    }
}

// Each row gives the printer one answer and checks everything that follows from it: state,
// guidance, reports and which anchors can be pressed.
TEST_F(PositionAdjustPanelTest, ReadingTheLedPointerGivesItsState)
{
    struct Case {
        const char *name;
        std::optional<Points> points;
        // Two equal points are one point; points that differ in both directions are an area.
        // Sharing only the scan value, going beyond the table (611 > 610) or being negative is an
        // error, even where both points are equal, as with -1, -1. No answer is no state, not an
        // error.
        int state;
        QString guidanceLine;
    };
    const Case cases[] = {
        {"OnePoint", Points{QPoint(120, 80), QPoint(120, 80)}, PosAdjLedPanel::LED_STATE_ORG,
         guidance("info", "IJ0_EDT102_LED_GOTTEN")},
        {"Rectangle", Points{QPoint(10, 10), QPoint(300, 200)}, PosAdjLedPanel::LED_STATE_AREA,
         guidance("info", "IJ0_EDT102_LED_GOTTEN")},
        {"SameScanOnly", Points{QPoint(10, 10), QPoint(10, 50)}, PosAdjLedPanel::LED_STATE_ERR,
         guidance("error", "EJ0_EDT101_LAYOUT_WRONG")},
        {"BeyondTheTable", Points{QPoint(10, 10), QPoint(611, 50)}, PosAdjLedPanel::LED_STATE_ERR,
         guidance("error", "EJ0_EDT101_LAYOUT_WRONG")},
        {"NotKnown", Points{QPoint(-1, -1), QPoint(-1, -1)}, PosAdjLedPanel::LED_STATE_ERR,
         guidance("error", "EJ0_EDT101_LAYOUT_WRONG")},
        {"PrinterNotRead", std::nullopt, PosAdjLedPanel::LED_STATE_NONE, QString()},
    };
    auto job = makeJob(QStringLiteral("j0"), 40, 30);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_pPrinter->oPoints = c.points;
        i_pPrinter->sGuidance_l.clear();
        // A new panel for each row, so no state is carried over from the row before.
        auto panel = ledPanel(job);
        EXPECT_EQ(panel->getPosAdjTarget(), PosAdjLedPanel::POS_ADJ_LED);
        press(*panel, PosAdjLedPanel::BTN_GET_POSITION);
        EXPECT_EQ(panel->getLedState(), c.state);
        // An empty guidanceLine means that nothing at all is said, not that an empty line is
        // shown.
        EXPECT_EQ(i_pPrinter->sGuidance_l, c.guidanceLine.isEmpty() ? QStringList() : QStringList{c.guidanceLine});
        // The request is reported before the printer's answer is turned into a state, and the
        // state is reported even when the reading failed.
        EXPECT_EQ(reportsOf(i_oAdjust.calls), "GetLed,LedState" + std::to_string(c.state));
        // Only a usable reading lets the job be placed by it.
        const bool area = c.state == PosAdjLedPanel::LED_STATE_AREA;
        const bool point = c.state == PosAdjLedPanel::LED_STATE_ORG;
        using P = PosAdjLedPanel;
        // The two groups exclude each other: an area enables the area anchors and the fit buttons,
        // one point enables the point anchors, and an error or a missing answer enables neither.
        EXPECT_EQ(enabled(*panel, P::anchorKey(P::Group::LedArea, P::MOVE_LEFT, P::MOVE_TOP)), area);
        EXPECT_EQ(enabled(*panel, P::BTN_LED_AREA_FIT_SCAN), area);
        EXPECT_EQ(enabled(*panel, P::anchorKey(P::Group::LedOrg, P::MOVE_LEFT, P::MOVE_TOP)), point);
    }

    // On the one point, the left-top anchor puts the 40 x 30 mm job's corner there.
    i_pPrinter->oPoints = Points{QPoint(120, 80), QPoint(120, 80)};
    auto panel = ledPanel(job);
    press(*panel, PosAdjLedPanel::BTN_GET_POSITION);
    press(*panel, PosAdjLedPanel::anchorKey(PosAdjLedPanel::Group::LedOrg, PosAdjLedPanel::MOVE_LEFT,
                                            PosAdjLedPanel::MOVE_TOP));
    // The point less the job's size: 120 - 40 = 80 and 80 - 30 = 50.
    EXPECT_EQ(offsetOf(job), PtDouble(80, 50));
    EXPECT_EQ(panel->queryLedPoints(), std::pair(QPoint(120, 80), QPoint(120, 80)));
}

// The points set would be usable, so the missing state comes from the missing table size alone.
// Without it a point could not be checked against the table, and the panel does not even ask the
// printer.
TEST_F(PositionAdjustPanelTest, WithoutTableGeometryNothingIsRead)
{
    i_pPrinter->oPoints = Points{QPoint(120, 80), QPoint(120, 80)};
    auto panel = ledPanel(makeJob(QStringLiteral("j0"), 40, 30), std::nullopt);
    press(*panel, PosAdjLedPanel::BTN_GET_POSITION);
    EXPECT_EQ(panel->getLedState(), PosAdjLedPanel::LED_STATE_NONE);
    // Counts calls of readPoints: the panel gives up before the reading, not after it.
    EXPECT_EQ(i_pPrinter->iReadings, 0);
    EXPECT_TRUE(i_pPrinter->sGuidance_l.isEmpty());
}

// Going to the image origin and back leaves the point anchors enabled although no LED point was
// read. Pressing one then must not move the job to a point that does not exist.
TEST_F(PositionAdjustPanelTest, AMoveOntoTheLedPointBeforeAnyReadingIsIgnored)
{
    auto job = makeJob(QStringLiteral("j0"), 40, 30);
    // An offset that no anchor would produce here, so an unwanted move shows up.
    job->getPositionJob()->setOffset(PtDouble(7, 8));
    auto panel = ledPanel(job);
    // From the image origin back to the LED pointer: its groups stay as they were.
    press(*panel, PosAdjLedPanel::RDO_LAYOUT_IMAGE_ORIGIN);
    press(*panel, PosAdjLedPanel::RDO_LAYOUT_LED);
    // Choosing the LED pointer again does not reset the state; it stays at the image origin until
    // a reading is made.
    EXPECT_EQ(panel->getLedState(), PosAdjLedPanel::LED_STATE_IMG_ORG_PT);
    press(*panel, PosAdjLedPanel::anchorKey(PosAdjLedPanel::Group::LedOrg, PosAdjLedPanel::MOVE_LEFT,
                                            PosAdjLedPanel::MOVE_TOP));
    EXPECT_EQ(offsetOf(job), PtDouble(7, 8));
    // One state report for each of the two choices, and no PosAdjLed, since the anchor changed
    // nothing.
    EXPECT_EQ(reportsOf(i_oAdjust.calls), "LedState4,LedState4");
}

// A fit button scales the page to the print area and then places it as the left top anchor would,
// in one step with one report.
TEST_F(PositionAdjustPanelTest, FittingToThePrintAreaScalesAndPlacesLeftTop)
{
    struct Case {
        const char *name;
        const char *button;
        // The area's feed length is 1000 mm in every row; a width of 0 stands for no print area.
        double areaWidth;
        // Fitting one direction scales both alike: scan gives 300 / 200 = 150 %, so 300 x 150 mm;
        // feed gives 1000 / 100 = 1000 %, so 2000 x 1000 mm. Fitting both scales each on its own,
        // 150 % by 1000 %.
        DimDouble ratio, scale;
        // Left top, as an offset of the right bottom corner: the area less the scaled page. Scan:
        // 300 - 300 = 0 and 1000 - 150 = 850. Feed: 300 - 2000 = -1700, since the page is now
        // wider than the area, and 1000 - 1000 = 0.
        PtDouble position;
    };
    using P = PosAdjLedPanel;
    // A 200 x 100 mm page at 100 %, into a 300 x 1000 mm print area.
    const Case cases[] = {
        {"Scan", P::BTN_PRINT_AREA_FIT_SCAN, 300, DimDouble(150, 150), DimDouble(300, 150), PtDouble(0, 850)},
        {"Feed", P::BTN_PRINT_AREA_FIT_FEED, 300, DimDouble(1000, 1000), DimDouble(2000, 1000), PtDouble(-1700, 0)},
        {"Both", P::BTN_PRINT_AREA_FIT_BOTH, 300, DimDouble(150, 1000), DimDouble(300, 1000), PtDouble(0, 0)},
        {"NoAreaChangesNothing", P::BTN_PRINT_AREA_FIT_SCAN, 0, DimDouble(100, 100), DimDouble(200, 100), PtDouble(5, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the job and the panel are built, so both start from this row's area.
        setArea(c.areaWidth, 1000.0);
        auto job = pageJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 200, 100,
                           [](XmlEdit &edit) { edit.setScaleFixedRatio(false); });
        // Away from every fitted position, so the row without an area can show that the job stayed
        // where it was.
        job->getPositionJob()->setOffset(PtDouble(5, 5));
        auto panel = ledPanel(job);
        press(*panel, P::RDO_LAYOUT_PRINT_AREA);
        // Choosing the print area may report too; only the fit itself is to be counted.
        i_oAdjust.calls.clear();
        press(*panel, c.button);
        const XmlEdit &edit = *job->getEditParam();
        EXPECT_EQ(edit.getScaleRatio(), c.ratio);
        EXPECT_EQ(edit.getScale(), c.scale);
        EXPECT_EQ(offsetOf(job), c.position);
        const bool changed = c.areaWidth > 0;
        EXPECT_EQ(reportsOf(i_oAdjust.calls), changed ? "PosAdjLed" : "");
        // A fit also marks the left top anchor as the one in force; when nothing was changed, it
        // stays unmarked.
        EXPECT_EQ(widget<gui::StoppableRadioButton>(
                      *panel, P::anchorKey(P::Group::PrintArea, P::MOVE_LEFT, P::MOVE_TOP))
                      ->isChecked(),
                  changed);
    }
}

// The kept part, not the whole page, has to fill the area, and the trims grow with the page so
// that the same part of the picture stays cut off.
TEST_F(PositionAdjustPanelTest, FittingATrimmedJobScalesItsTrims)
{
    setArea(300.0, 1000.0);
    // 20 mm trimmed off the left of a 200 x 100 mm page: 180 mm kept, fitted into 300 mm.
    auto job = pageJob(QStringLiteral("j0"), 200, 100, [](XmlEdit &edit) {
        edit.setTrimLeft(20.0);
        edit.setTrimTop(10.0);
    });
    auto panel = ledPanel(job);
    press(*panel, PosAdjLedPanel::RDO_LAYOUT_PRINT_AREA);
    press(*panel, PosAdjLedPanel::BTN_PRINT_AREA_FIT_SCAN);
    const XmlEdit &edit = *job->getEditParam();
    // The factor from the kept width to the area: 300 / 180, about 1.667. The left trim grows from
    // 20 to about 33.33 mm.
    const double k = 300.0 / 180.0;
    EXPECT_NEAR(edit.getTrimLeft().value(), 20.0 * k, 1e-9);
    EXPECT_NEAR(edit.calcTrimedScanMm(), 300.0, 1e-9);
    // The ratio refers to the whole page: 300 + 33.33 = 333.33 mm against 200 mm is about 166.67
    // %. Dividing by 2 gives the percentage directly.
    EXPECT_NEAR(edit.getScaleRatio()->getWidth(), (300.0 + 20.0 * k) / 2.0, 1e-9);
    // Feed follows the same ratio, so the top trim becomes 10 x 333.33 / 200, about 16.67 mm.
    EXPECT_NEAR(edit.getTrimTop().value(), 10.0 * (300.0 + 20.0 * k) / 200.0, 1e-9);
}

// One panel is led from a usable state into each state that forbids adjusting. Everything has to
// be switched off and the earlier reading and choice forgotten, not just hidden.
TEST_F(PositionAdjustPanelTest, NothingIsAdjustedWithoutOneEditableJob)
{
    struct Case {
        const char *name;
        int jobState, editMode;
        // Only the row with two jobs gives no target; in the others the job is still there and the
        // job state or edit mode alone has to stop the adjustment.
        bool withJob;
    };
    const Case cases[] = {
        {"TwoJobs", ImageEditState::JOB_MULTIPLE, ImageEditState::EDIT_NORMAL, false},
        {"Pages", ImageEditState::JOB_PAGES, ImageEditState::EDIT_NORMAL, true},
        {"Copies", ImageEditState::JOB_SINGLE, ImageEditState::EDIT_DUPLICATE, true},
        {"Paneled", ImageEditState::JOB_SINGLE, ImageEditState::EDIT_PANEL, true},
    };
    auto job = makeJob(QStringLiteral("j0"), 40, 30);
    // An area, so that the area anchor clicked in each row is enabled.
    i_pPrinter->oPoints = Points{QPoint(10, 10), QPoint(300, 200)};
    auto panel = ledPanel(job);
    auto *leftTop = widget<gui::StoppableRadioButton>(
        *panel, PosAdjLedPanel::anchorKey(PosAdjLedPanel::Group::LedArea, PosAdjLedPanel::MOVE_LEFT,
                                          PosAdjLedPanel::MOVE_TOP));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to a single job in normal editing, because the row before left the panel switched
        // off and the button could not be pressed.
        i_oState.i_iJobState = ImageEditState::JOB_SINGLE;
        i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
        panel->forceSetTarget(job, &i_oArea);
        panel->forceDisp();
        // Losing the one job forgets the state read, so each row reads again.
        press(*panel, PosAdjLedPanel::BTN_GET_POSITION);
        leftTop->click();
        // Makes sure that the anchor was really chosen; otherwise the later check that it is
        // cleared would prove nothing.
        ASSERT_TRUE(leftTop->isChecked());
        i_oState.i_iJobState = c.jobState;
        i_oState.i_iEditMode = c.editMode;
        panel->forceSetTarget(c.withJob ? job : nullptr, &i_oArea);
        panel->forceDisp();
        EXPECT_FALSE(leftTop->isChecked());
        for (const char *key : {PosAdjLedPanel::RDO_LAYOUT_LED, PosAdjLedPanel::RDO_LAYOUT_PRINT_AREA,
                                PosAdjLedPanel::BTN_GET_POSITION, PosAdjLedPanel::BTN_LED_AREA_FIT_BOTH})
            EXPECT_FALSE(enabled(*panel, key)) << key;
        // The enabled state is asked of the inner spinner, the part the operator types into.
        EXPECT_FALSE(widget<gui::AbLengthSpinnerExPanel>(*panel, PosAdjLedPanel::SPI_SCAN)->getSpinner()->isEnabled());
        EXPECT_EQ(panel->getLedState(), PosAdjLedPanel::LED_STATE_NONE);
    }
}

// The same reading as for the LED pointer, but in tenths of a millimetre, and only the first point
// counts.
TEST_F(PositionAdjustPanelTest, RegisterMarkIsReadInTenthsOfAMillimetre)
{
    struct Case {
        const char *name;
        // The table's limits belong to it: 6100 / 10 = 610.0 and 4200 / 10 = 420.0 are accepted,
        // 6101 / 10 = 610.1 is beyond, and a negative value is refused whatever the other one is.
        QPoint reported;
        int state;
        QString guidanceLine;
    };
    const Case cases[] = {
        {"OnTheTable", QPoint(1234, 567), PosAdjRegisterMarkPanel::REG_MARK_STATE_NORMAL,
         guidance("info", "IJ0_EDT104_REG_MARK_GOTTEN")},
        {"OnTheEdge", QPoint(6100, 4200), PosAdjRegisterMarkPanel::REG_MARK_STATE_NORMAL,
         guidance("info", "IJ0_EDT104_REG_MARK_GOTTEN")},
        {"BeyondTheTable", QPoint(6101, 10), PosAdjRegisterMarkPanel::REG_MARK_STATE_ERR,
         guidance("error", "EJ0_EDT103_REG_MARK_WRONG")},
        {"Negative", QPoint(-1, 10), PosAdjRegisterMarkPanel::REG_MARK_STATE_ERR,
         guidance("error", "EJ0_EDT103_REG_MARK_WRONG")},
    };
    auto job = makeJob(QStringLiteral("j0"), 50, 30);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second point is -1, -1 in every row, including the good ones, so it cannot be part
        // of the check.
        i_pPrinter->oPoints = Points{c.reported, QPoint(-1, -1)};
        i_pPrinter->sGuidance_l.clear();
        auto panel = markPanel(job);
        // Nothing can be arranged before a mark has been read.
        EXPECT_FALSE(enabled(*panel, PosAdjRegisterMarkPanel::BTN_ARRANGE));
        press(*panel, PosAdjRegisterMarkPanel::BTN_GET_POSITION);
        EXPECT_EQ(panel->getRegMarkState(), c.state);
        // The position is converted and kept even when it is refused.
        EXPECT_EQ(panel->queryRegisterMark(), PtDouble(c.reported.x() / 10.0, c.reported.y() / 10.0));
        EXPECT_EQ(i_pPrinter->sGuidance_l, QStringList{c.guidanceLine});
        EXPECT_EQ(reportsOf(i_oAdjust.calls), "GetMark,MarkState" + std::to_string(c.state));
        EXPECT_EQ(enabled(*panel, PosAdjRegisterMarkPanel::BTN_ARRANGE),
                  c.state == PosAdjRegisterMarkPanel::REG_MARK_STATE_NORMAL);
    }
}

// The job is moved so that its own mark, at the typed distance from its edge, lies on the mark the
// printer found. Where the job's offset is measured from depends on the scan policy, hence one row
// for each.
TEST_F(PositionAdjustPanelTest, ArrangingPutsTheJobsMarkOnTheDetectedOne)
{
    struct Case {
        const char *name;
        int policy;
        double offsetScan;
        // Start: 123.4 - 10 = 113.4. Centre: half the width is added, 123.4 + 25 = 148.4. End: the
        // whole width is added and the mark's distance taken off, 123.4 + 50 - 10 = 163.4.
        double expectedScan;
    };
    // Mark at 123.4 mm, a 50 mm wide job, origin 0.
    const Case cases[] = {{"StartPolicy", 0, 10.0, 113.4},
                          {"CentrePolicy", 1, 0.0, 148.4},
                          {"EndPolicy", 2, 10.0, 163.4}};
    i_pPrinter->oPoints = Points{QPoint(1234, 567), QPoint(-1, -1)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setArea(600.0, 400.0, c.policy, 0);
        auto job = makeJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 50, 30);
        auto panel = markPanel(job);
        press(*panel, PosAdjRegisterMarkPanel::BTN_GET_POSITION);
        type(widget<gui::AbLengthSpinnerExPanel>(*panel, PosAdjRegisterMarkPanel::SPI_SCAN), c.offsetScan);
        // Typing the offset may report as well; only the two presses below are to be counted.
        i_oAdjust.calls.clear();
        press(*panel, PosAdjRegisterMarkPanel::BTN_ARRANGE);
        press(*panel, PosAdjRegisterMarkPanel::BTN_ARRANGE);
        EXPECT_NEAR(offsetOf(job).getX(), c.expectedScan, 1e-9);
        // No feed offset is typed, so the job lies at the mark itself: 567 / 10 = 56.7, whatever
        // the scan policy.
        EXPECT_NEAR(offsetOf(job).getY(), 56.7, 1e-9);
        // The second press finds the job in place.
        EXPECT_EQ(reportsOf(i_oAdjust.calls), "PosAdjMark");
    }
}

// Separates two conditions: reading needs an unaltered job and a port that gives status, while
// arranging needs the unaltered job and a mark already read.
TEST_F(PositionAdjustPanelTest, TrimmedExtendedOrCutLineJobsCannotBeArranged)
{
    struct Case {
        const char *name;
        // An empty function leaves the job as it was made, and its emptiness is later used to tell
        // the plain rows from the others.
        std::function<void(XmlEdit &)> configure;
        bool statusActive;
        bool read;
    };
    const Case cases[] = {
        {"Plain", {}, true, true},
        {"PortReadsNoStatus", {}, false, false},
        {"Trimmed", [](XmlEdit &edit) { edit.setTrimLeft(1.0); }, true, false},
        {"EdgeExtended", [](XmlEdit &edit) { edit.setEdgeTop(1.0); }, true, false},
        {"CutLine", [](XmlEdit &edit) { edit.setPrintCutline(true); }, true, false},
    };
    i_pPrinter->oPoints = Points{QPoint(1234, 567), QPoint(-1, -1)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_pPrinter->bStatusActive = c.statusActive;
        // The mark is read with this unaltered job, since the altered ones do not allow a reading;
        // the target is changed afterwards.
        auto plain = makeJob(QStringLiteral("p_%1").arg(QLatin1String(c.name)), 50, 30);
        auto job = makeJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 50, 30, c.configure);
        auto panel = markPanel(plain);
        // Calls the panel's handler directly. In the row without status the button is disabled, so
        // press would fail, yet every row needs a mark that has been read.
        panel->update(panel->findChild<QPushButton *>(QString::fromLatin1(PosAdjRegisterMarkPanel::BTN_GET_POSITION)),
                      gui::ComponentEvent());
        panel->forceSetTarget(job, &i_oArea);
        panel->forceDisp();
        EXPECT_EQ(enabled(*panel, PosAdjRegisterMarkPanel::BTN_GET_POSITION), c.read);
        // True in both plain rows. Without status nothing new can be read, but the mark already
        // held can still be used.
        const bool arrange = c.configure == nullptr;
        EXPECT_EQ(enabled(*panel, PosAdjRegisterMarkPanel::BTN_ARRANGE), arrange);
        EXPECT_EQ(widget<gui::AbLengthSpinnerExPanel>(*panel, PosAdjRegisterMarkPanel::SPI_FEED)
                      ->getSpinner()
                      ->isEnabled(),
                  arrange);
    }
}

// The first job of the list stays where it is and the later one moves to it. With fewer than two
// jobs there is nothing to align, so the button is disabled.
TEST_F(PositionAdjustPanelTest, SuperposeAlignsWithTheFirstSelectedJob)
{
    struct Case {
        const char *name;
        const char *button;
        // Offsets are those of the right bottom corner. Centres: 10 + (100 - 60) / 2 = 30 and 0 +
        // (80 - 40) / 2 = 20. Right bottom: the first job's own offset, (10, 0).
        PtDouble second;
    };
    // Scan policy 0; the first job at (10, 0), 100 x 80 mm; the second 60 x 40 mm.
    const Case cases[] = {{"Centres", PosAdjSuperposePanel::BTN_CENTER, PtDouble(30, 20)},
                          {"RightBottom", PosAdjSuperposePanel::BTN_RB, PtDouble(10, 0)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto first = makeJob(QStringLiteral("f_%1").arg(QLatin1String(c.name)), 100, 80);
        auto second = makeJob(QStringLiteral("s_%1").arg(QLatin1String(c.name)), 60, 40);
        first->getPositionJob()->setOffset(PtDouble(10, 0));
        // Far from both expected positions, so the first press always has to move the job.
        second->getPositionJob()->setOffset(PtDouble(300, 200));
        PosAdjSuperposePanel panel(&i_oState, &i_oAdjust);
        panel.forceSetTarget(&i_oPrint, &i_oArea, {first});
        panel.forceDisp();
        EXPECT_FALSE(enabled(panel, c.button));
        panel.forceSetTarget(&i_oPrint, &i_oArea, {first, second});
        panel.forceDisp();
        i_oAdjust.calls.clear();
        press(panel, c.button);
        // The second press finds the jobs already aligned and must not report another change.
        press(panel, c.button);
        EXPECT_EQ(offsetOf(first), PtDouble(10, 0));
        EXPECT_EQ(offsetOf(second), c.second);
        EXPECT_EQ(reportsOf(i_oAdjust.calls), "Superpose");
    }
}

} // namespace
} // namespace kelp::editor::editortest
