// The trimming sub-panel against a recording mediator: mouse drags and clicks on the preview
// (through real mouse events on its canvas), typed trims on rotated and mirrored jobs, the
// minimum-size corrections, older documents with negative trims, and jobs that cannot be
// trimmed.
#include "LayoutSubPanelTestSupport.h"

#include "editor/ui/ImgTrimmingPanel.h"

#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerPanel.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

namespace kelp::editor::editortest {
namespace {

// Each test builds a job with pageJob, hands it to a panel through forceSetTarget, then calls
// forceDisp before any input. Results are read back from the same job object, since the panel
// edits its document in place, and from the calls recorded by the fixture's mediator.
class ImgTrimmingPanelTest : public SubPanelFixture {
protected:
    // The canvas at one dot per millimetre, so mouse positions are millimetres of the page.
    static gui::StrategicViewer *millimetreCanvas(ImgTrimmingPanel &panel)
    {
        gui::StrategicViewer *viewer = panel.getViewerPanel()->getViewer();
        // An inch is 25.4 mm, so 25.4 dots per inch makes one pixel one millimetre and a press at
        // (100, 50) means 100 mm across and 50 mm down.
        viewer->setDpi(DimDouble(25.4, 25.4));
        return viewer;
    }
    static void mouse(gui::StrategicViewer *viewer, QEvent::Type type, QPoint at,
                      Qt::MouseButtons held)
    {
        // Qt reports no changed button for a move, only the held ones, and a release no longer
        // counts its own button as held; callers therefore pass LeftButton for press and move,
        // NoButton for release.
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        // sendEvent delivers synchronously and does not take ownership, so the event can live on
        // the stack and its effects are in place when this returns.
        QCoreApplication::sendEvent(viewer, &event);
    }
    // Reads a trim by the side of the unrotated source, through the getOrgTrim getters; getTrimTop
    // and its siblings give the stored sides, which differ once a job is turned or mirrored. An
    // index other than top, bottom or left reads the right side.
    static double sourceTrim(const std::shared_ptr<EditJobStructure> &job, int side)
    {
        const XmlEdit &edit = *job->getEditParam();
        switch (side) {
        case ImgTrimmingPanel::IDX_CHG_TOP:
            return edit.getOrgTrimTop();
        case ImgTrimmingPanel::IDX_CHG_BOTTOM:
            return edit.getOrgTrimBottom();
        case ImgTrimmingPanel::IDX_CHG_LEFT:
            return edit.getOrgTrimLeft();
        default:
            return edit.getOrgTrimRight();
        }
    }
};

TEST_F(ImgTrimmingPanelTest, ADragSetsTheFourSourceTrimsAndAClickClearsThem)
{
    auto job = pageJob(QStringLiteral("j0"), 300, 400);
    ImgTrimmingPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(&i_oPrint, job);
    panel.forceDisp();
    gui::StrategicViewer *viewer = millimetreCanvas(panel);

    // The drag runs leftwards, so the start point is the right edge of the kept area and the panel
    // has to order the corners itself. On the 300 x 400 page, x from 40 to 100 gives left 40 and
    // right 300 - 100 = 200; y from 50 to 200 gives top 50 and bottom 400 - 200 = 200.
    mouse(viewer, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton);
    mouse(viewer, QEvent::MouseMove, QPoint(70, 120), Qt::LeftButton);
    mouse(viewer, QEvent::MouseMove, QPoint(40, 200), Qt::LeftButton);
    mouse(viewer, QEvent::MouseButtonRelease, QPoint(40, 200), Qt::NoButton);
    EXPECT_DOUBLE_EQ(sourceTrim(job, ImgTrimmingPanel::IDX_CHG_LEFT), 40.0);
    EXPECT_DOUBLE_EQ(sourceTrim(job, ImgTrimmingPanel::IDX_CHG_RIGHT), 200.0);
    EXPECT_DOUBLE_EQ(sourceTrim(job, ImgTrimmingPanel::IDX_CHG_TOP), 50.0);
    EXPECT_DOUBLE_EQ(sourceTrim(job, ImgTrimmingPanel::IDX_CHG_BOTTOM), 200.0);
    // Two moves and a release still add up to a single report for the whole drag.
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Triming");
    EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_RIGHT)),
              QLocale().toString(200.0, 'f', 2));

    // A press and release at one point with no move between them is a click, which resets all four
    // sides and is reported once more. The calls are not cleared in between, so the list below
    // holds both reports.
    mouse(viewer, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(viewer, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    for (int side : {ImgTrimmingPanel::IDX_CHG_TOP, ImgTrimmingPanel::IDX_CHG_BOTTOM,
                     ImgTrimmingPanel::IDX_CHG_LEFT, ImgTrimmingPanel::IDX_CHG_RIGHT})
        EXPECT_EQ(sourceTrim(job, side), 0.0) << side;
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Triming,Triming");
}

TEST_F(ImgTrimmingPanelTest, SourceSidesMapToStoredSidesByRotationAndMirror)
{
    using P = ImgTrimmingPanel;
    // Source top, bottom, left, right at each rotation; the mirrored left and right after them.
    const int expected[4][6] = {
        {P::IDX_CHG_TOP, P::IDX_CHG_BOTTOM, P::IDX_CHG_LEFT, P::IDX_CHG_RIGHT, P::IDX_CHG_RIGHT, P::IDX_CHG_LEFT},
        {P::IDX_CHG_LEFT, P::IDX_CHG_RIGHT, P::IDX_CHG_BOTTOM, P::IDX_CHG_TOP, P::IDX_CHG_TOP, P::IDX_CHG_BOTTOM},
        {P::IDX_CHG_BOTTOM, P::IDX_CHG_TOP, P::IDX_CHG_RIGHT, P::IDX_CHG_LEFT, P::IDX_CHG_LEFT, P::IDX_CHG_RIGHT},
        {P::IDX_CHG_RIGHT, P::IDX_CHG_LEFT, P::IDX_CHG_TOP, P::IDX_CHG_BOTTOM, P::IDX_CHG_BOTTOM, P::IDX_CHG_TOP},
    };
    const int rotations[4] = {0, 90, 180, 270};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(rotations[r]);
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_TOP, rotations[r], false), expected[r][0]);
        // Top and bottom have one column each because mirroring must not affect them; top is
        // checked unmirrored and bottom mirrored.
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_BOTTOM, rotations[r], true), expected[r][1]);
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_LEFT, rotations[r], false), expected[r][2]);
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_RIGHT, rotations[r], false), expected[r][3]);
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_LEFT, rotations[r], true), expected[r][4]);
        EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_RIGHT, rotations[r], true), expected[r][5]);
    }
    // An angle that is not a quarter turn returns the side unchanged and ignores the mirror flag
    // too: at 0 degrees a mirrored left would have become right.
    EXPECT_EQ(P::rotateChangeIndex(P::IDX_CHG_LEFT, 45, true), P::IDX_CHG_LEFT);

    // Typed on a job turned 90 and mirrored, the source left trim lands on the stored top.
    auto job = pageJob(QStringLiteral("j0"), 300, 400, [](XmlEdit &edit) {
        edit.setRotate(90);
        edit.setMirror(true);
        // The quarter turn swaps the page's 300 x 400 to 400 x 300, so the scaled size is given
        // turned as well.
        edit.setScale(DimDouble(400, 300));
    });
    ImgTrimmingPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(&i_oPrint, job);
    panel.forceDisp();
    type(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_LEFT), 25.0);
    EXPECT_EQ(job->getEditParam()->getTrimTop(), 25.0);
    // The stored trim is optional, so an unset left side passes just as a zero one does.
    EXPECT_EQ(job->getEditParam()->getTrimLeft().value_or(0.0), 0.0);
    EXPECT_EQ(reportsOf(i_oMediator.calls), "Triming");
}

TEST_F(ImgTrimmingPanelTest, TrimsAreCutBackToLeaveTheMinimumSize)
{
    struct Case {
        const char *name;
        double ratio, left, typedRight, right;
    };
    // The spinner takes source millimetres while left and right here are stored ones, scaled by
    // the ratio. At 200 % a typed 50 asks for 100 stored, but 200 - 120 leaves only 80, and 0.353
    // mm of source takes 0.706 of that, so right ends at 79.294. At 100 % the limit is 100 - 60 -
    // 0.353 = 39.647.
    const QList<Case> cases = {
        {"100 %: the typed side gives way", 100, 60, 50, 100 - 60 - 0.353},
        {"200 %: the source keeps its minimum too", 200, 120, 50, 200 - 120 - 0.706},
        {"room left", 100, 10, 50, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oMediator.calls.clear();
        auto job = pageJob(QStringLiteral("j_%1").arg(QLatin1String(c.name)), 100, 100,
                           [&](XmlEdit &edit) {
                               edit.setScaleRatio(DimDouble(c.ratio, c.ratio));
                               // The page is 100 mm square, so its scaled size in millimetres
                               // equals the percentage.
                               edit.setScale(DimDouble(c.ratio, c.ratio));
                               edit.setTrimLeft(c.left);
                           });
        ImgTrimmingPanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget(&i_oPrint, job);
        panel.forceDisp();
        type(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_RIGHT), c.typedRight);
        // The fallback of -1 makes a right trim that was never written fail the comparison.
        EXPECT_NEAR(job->getEditParam()->getTrimRight().value_or(-1), c.right, 1e-9);
        // Only the side being typed is cut back; the opposite trim keeps its value.
        EXPECT_EQ(job->getEditParam()->getTrimLeft(), c.left);
        EXPECT_EQ(reportsOf(i_oMediator.calls), "Triming");
    }
}

TEST_F(ImgTrimmingPanelTest, NegativeTrimsOfOlderDocumentsBecomeNone)
{
    auto job = pageJob(QStringLiteral("j0"), 100, 100, [](XmlEdit &edit) {
        edit.setTrimTop(-3.0);
        edit.setTrimLeft(-1.0);
        edit.setTrimBottom(2.0);
    });
    ImgTrimmingPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(&i_oPrint, job);
    panel.forceDisp();
    EXPECT_EQ(job->getEditParam()->getTrimTop(), 0.0);
    EXPECT_EQ(job->getEditParam()->getTrimLeft(), 0.0);
    EXPECT_EQ(job->getEditParam()->getTrimBottom(), 2.0);
    EXPECT_EQ(shown(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_TOP)),
              QLocale().toString(0.0, 'f', 2));
    // The correction happens while the job is loaded and shown, not through user input, so the
    // mediator must hear nothing of it.
    EXPECT_TRUE(i_oMediator.calls.isEmpty());
}

TEST_F(ImgTrimmingPanelTest, WithoutASingleJobNothingCanBeTrimmed)
{
    ImgTrimmingPanel panel(&i_oState, &i_oMediator);
    panel.forceSetTarget(&i_oPrint, nullptr);
    panel.forceDisp();
    for (const char *key : {ImgTrimmingPanel::SPI_TOP, ImgTrimmingPanel::SPI_BOTTOM,
                            ImgTrimmingPanel::SPI_LEFT, ImgTrimmingPanel::SPI_RIGHT}) {
        auto *spinner = widget<gui::AbLengthSpinnerExPanel>(panel, key);
        EXPECT_TRUE(shown(spinner).isEmpty()) << key;
        EXPECT_FALSE(spinner->getSpinner()->isEnabled()) << key;
    }
    EXPECT_FALSE(panel.getViewerPanel()->isEnabled());
    EXPECT_TRUE(panel.getViewerPanel()->getViewer()->isHidden());
    // sendEvent reaches a widget even while it is hidden, so this click really is delivered; on a
    // trimmable job the same press and release would be reported as a trim.
    mouse(panel.getViewerPanel()->getViewer(), QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    mouse(panel.getViewerPanel()->getViewer(), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
    EXPECT_TRUE(i_oMediator.calls.isEmpty());
}

TEST_F(ImgTrimmingPanelTest, JobsWithoutSourceOrRatioKeepTheirDocuments)
{
    auto noSource = pageJob(QStringLiteral("j0"), 0, 0, [](XmlEdit &edit) {
        edit.setScale(DimDouble(100, 100));
        // The non-zero left trim makes an unwanted reset visible, because clearing it would change
        // the document.
        edit.setTrimLeft(5.0);
        edit.setTrimTop(0.0);
        edit.setTrimRight(0.0);
        edit.setTrimBottom(0.0);
    });
    auto noRatio = pageJob(QStringLiteral("j1"), 100, 100, [](XmlEdit &edit) {
        // With a ratio of zero, stored millimetres cannot be converted back to source ones.
        edit.setScaleRatio(DimDouble(0, 0));
        edit.setTrimLeft(5.0);
        edit.setTrimTop(0.0);
        edit.setTrimRight(0.0);
        edit.setTrimBottom(0.0);
    });
    for (const auto &job : {noSource, noRatio}) {
        SCOPED_TRACE(job->getSubDir().toStdString());
        // Taken before the panel sees the job, so a change made merely by loading or showing it
        // fails the comparison as well.
        const auto before = snapshot(job);
        i_oMediator.calls.clear();
        ImgTrimmingPanel panel(&i_oState, &i_oMediator);
        panel.forceSetTarget(&i_oPrint, job);
        panel.forceDisp();
        gui::StrategicViewer *viewer = millimetreCanvas(panel);
        type(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_TOP), 20.0);
        type(widget<gui::AbLengthSpinnerExPanel>(panel, ImgTrimmingPanel::SPI_LEFT), 30.0);
        // The handlers are called directly instead of through events, so the panel's own handling
        // is exercised whether or not the canvas accepts input. Press comes first to set the start
        // of the drag, and (10, 10) to (50, 60) spans a real area rather than a click.
        panel.processMousePressed(QPoint(10, 10), viewer);
        panel.processMouseDragged(QPoint(50, 60), viewer);
        panel.forceCrctTriming();
        EXPECT_TRUE(sameDocument(*before, job));
    }
}

} // namespace
} // namespace kelp::editor::editortest
