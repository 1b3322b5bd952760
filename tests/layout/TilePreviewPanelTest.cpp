// The tile preview driven as the operator drives it: presses, drags and keys sent to its viewer
// and indicator strips, the job's tile settings and the pane's reports checked afterwards, and a
// picture of a 3 x 2 grid with its tile numbers saved for a look.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/IfTileMediator.h"
#include "layout/ui/TileJobPrevPanel.h"
#include "layout/ui/TilePreviewPanel.h"

#include "gui/ui/StrategicViewer.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;
using Area = TileJobPrevPanel::Area;

// Writes each report as text in the order it arrives, with the index where there is one, so a test
// can compare the whole sequence in one check. The reports with empty bodies leave no trace in the
// list.
class RecordingTileMediator final : public IfTileMediator {
public:
    QStringList oCall_l;

    void reportCrctScanPosition() override { oCall_l << QStringLiteral("CrctScanPosition"); }
    void reportCrctFeedPosition() override { oCall_l << QStringLiteral("CrctFeedPosition"); }
    void reportCrctSelection() override { oCall_l << QStringLiteral("CrctSelection"); }
    void reportChangeTilePrevWorkSize() override { oCall_l << QStringLiteral("WorkSize"); }
    void reportChangeTilePrevWorkOffset() override { oCall_l << QStringLiteral("WorkOffset"); }
    void reportChangeTilePrevScanDivIndex(int index) override
    {
        oCall_l << QStringLiteral("ScanDivIndex %1").arg(index);
    }
    void reportChangeTilePrevPrintTileNo() override { oCall_l << QStringLiteral("PrintTileNo"); }
    void reportChangeTilePrevFeedDivIndex(int index) override
    {
        oCall_l << QStringLiteral("FeedDivIndex %1").arg(index);
    }
    void reportChangeTilePrevDivInterval() override { oCall_l << QStringLiteral("DivInterval"); }

    // Reports the tile preview never sends.
    void reportPressPrintOrderClear() override {}
    void reportPressInit() override {}
    void reportPressDivideAppllied() override {}
    void reportChangeWorkSize() override {}
    void reportChangeWorkOffset() override {}
    void reportChangeTileRotate() override {}
    void reportChangeTileMove() override {}
    void reportChangeScanDivInterval() override {}
    void reportChangeScanDivIndex(int) override {}
    void reportChangePrintParting() override {}
    void reportChangePrintOrder() override {}
    void reportChangePrintNumber() override {}
    void reportChangePrintCutline() override {}
    void reportChangeOverlapLength() override {}
    void reportChangeOverlap() override {}
    void reportChangeFeedDivInterval() override {}
    void reportChangeFeedDivIndex(int) override {}
    void reportChangeEdge() override {}
    void reportChangeCorner() override {}
    void reportCancelTile() override {}
};

// Builds a shown panel for each test. Tests put in a job, send events to the panel's viewers, then
// read the same job object and the mediator's list to see what the panel wrote and reported.
class TilePreviewPanelTest : public LayoutFixture {
protected:
    TilePreviewPanelTest()
    {
        // Set before the panel is built, so that it starts from a fixed unit whatever ran before.
        i_pEnv->setLengthUnit(0);
        i_pPanel = std::make_unique<TilePreviewPanel>(&i_oMediator, QStringLiteral("pl___t210"));
        i_pPanel->resize(900, 650);
        // The panel has to be shown and its events run before any position is computed, since the
        // canvases depend on the laid-out sizes.
        i_pPanel->show();
        settle();
    }

    // One round may post further events, such as a repaint after a layout change, so several
    // rounds are run. It does not wait for timers that are not yet due.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A 300 x 200 mm job with a columns x rows grid over the work area (50, 40, 200, 120).
    std::shared_ptr<EditJobStructure> setTiledJob(int columns, int rows)
    {
        auto job = makeImageJob(
            QStringLiteral("tiles"), 300.0, 200.0, {QColor(120, 190, 230)}, QSize(300, 200),
            [=](XmlEdit &e) {
                // The grid is divided by size alone, so 3 x 2 gives columns of about 66.7 mm and
                // rows of 60 mm. The offset of 50, 40 comes in with the work area on the next
                // line.
                divideTiles(e, 200.0, 120.0, columns, rows);
                e.setTileWorkSize(RectDouble(50.0, 40.0, 200.0, 120.0));
            },
            [](QImage &image, int) {
                QPainter g(&image);
                // The ellipse keeps 30 pixels clear at top and bottom, which leaves a flat colour
                // near the edges for pixel comparisons.
                g.setBrush(QColor(240, 150, 60));
                g.drawEllipse(image.rect().adjusted(40, 30, -40, -30));
            });
        i_pPanel->forceSetTarget(job);
        i_pPanel->forceDisp();
        // Must come after the job is displayed, as tests convert millimetres to dots with the
        // viewers' canvases straight away.
        settle();
        return job;
    }

    gui::StrategicViewer *area(Area which) const { return i_pPanel->getPreview()->getArea(which); }
    // The work area in whole viewer dots, fractions cut off. QRect's right() and bottom() are one
    // less than position plus size, so tests that need the far edge add the width or height
    // themselves.
    QRect workDots(const std::shared_ptr<EditJobStructure> &job) const
    {
        const RectDouble dot =
            area(Area::Viewer)->getCanvas().convRectToDot(*job->getEditParam()->getTileWorkSize());
        return QRect(static_cast<int>(dot.getX()), static_cast<int>(dot.getY()),
                     static_cast<int>(dot.getWidth()), static_cast<int>(dot.getHeight()));
    }

    static void mouse(QWidget *target, QEvent::Type type, QPoint at)
    {
        // Follows Qt's rules for the two button fields: a release no longer lists its button as
        // held, and a move names no button of its own but lists the left one as held. This helper
        // says so for every move, even one sent after a release.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        // Delivered directly and handled before the call returns, so results can be checked
        // without settling.
        QCoreApplication::sendEvent(target, &event);
    }
    static void drag(QWidget *target, QPoint from, QPoint to)
    {
        mouse(target, QEvent::MouseButtonPress, from);
        mouse(target, QEvent::MouseMove, to);
        mouse(target, QEvent::MouseButtonRelease, to);
    }
    void key(Qt::Key which)
    {
        // Sent straight to the viewer, so the test does not depend on keyboard focus.
        QKeyEvent event(QEvent::KeyPress, which, Qt::NoModifier);
        QCoreApplication::sendEvent(area(Area::Viewer), &event);
    }
    void tileMode()
    {
        // Setting the button from code emits toggled but not clicked, and emits nothing if it is
        // already checked.
        i_pPanel->findChild<QRadioButton *>(QString::fromLatin1(TilePreviewPanel::RDO_MOUSE_TILE))
            ->setChecked(true);
        settle();
    }
    // Turns distances in dots into millimetres: n dots are n * 25.4 / dpi() mm.
    double dpi() const { return i_pPanel->getPreview()->forceGetDpi().getWidth(); }

    // Declared before the panel, which is given its address, so that it is destroyed after the
    // panel.
    RecordingTileMediator i_oMediator;
    std::unique_ptr<TilePreviewPanel> i_pPanel;
};

TEST_F(TilePreviewPanelTest, ACornerIsGrabbedWithinTenDots)
{
    auto job = setTiledJob(3, 2);
    const QRect work = workDots(job);
    // The reach applies to each axis by itself: 10 dots off both ways still grabs the corner,
    // although that is about 14 dots in a straight line, and 11 both ways does not. A corner of -1
    // means that no corner is checked.
    struct Case {
        QPoint at;
        int mode;
        int corner;
    } cases[] = {
        {work.topLeft() - QPoint(10, 10), TilePreviewPanel::WORK_CHANGE_SIZE,
         TilePreviewPanel::WORK_SIZE_CHANGE_LT},
        {work.topLeft() - QPoint(11, 11), TilePreviewPanel::WORK_CHANGE_NONE, -1},
        {QPoint(work.x() + work.width() + 10, work.y() + work.height() + 10),
         TilePreviewPanel::WORK_CHANGE_SIZE, TilePreviewPanel::WORK_SIZE_CHANGE_RB},
        {work.center(), TilePreviewPanel::WORK_CHANGE_POS, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        mouse(area(Area::Viewer), QEvent::MouseButtonPress, c.at);
        EXPECT_EQ(i_pPanel->getWorkChangeMode(), c.mode);
        if (c.corner >= 0) {
            EXPECT_EQ(i_pPanel->getWorkSizeChangeMode(), c.corner);
        }
        mouse(area(Area::Viewer), QEvent::MouseButtonRelease, c.at);
        // A release ends the grab even when the mouse never moved, so the next case starts from a
        // clean state.
        EXPECT_EQ(i_pPanel->getWorkChangeMode(), TilePreviewPanel::WORK_CHANGE_NONE);
    }
}

TEST_F(TilePreviewPanelTest, DraggingTheRightBottomCornerPastTheLeftEdgeLeavesNoWidth)
{
    auto job = setTiledJob(3, 2);
    const QRect work = workDots(job);
    const QPoint rightBottom(work.x() + work.width(), work.y() + work.height());
    // The drag is level, so only the width may change. It ends 40 dots beyond the left edge.
    drag(area(Area::Viewer), rightBottom, QPoint(work.x() - 40, rightBottom.y()));
    const RectDouble moved = *job->getEditParam()->getTileWorkSize();
    EXPECT_DOUBLE_EQ(moved.getWidth(), 0.0);
    // X counts from the right edge of the job towards the left. The area spans 50 to 250 mm, and
    // its right edge stops where it meets the left one, at 50 + 200, instead of turning the area
    // inside out.
    EXPECT_NEAR(moved.getX(), 250.0, 1e-9);
    EXPECT_NEAR(moved.getY(), 40.0, 1e-9);
    EXPECT_EQ(i_oMediator.oCall_l,
              QStringList({"CrctScanPosition", "CrctFeedPosition", "WorkSize"}));
}

TEST_F(TilePreviewPanelTest, AWorkAreaDraggedPastTheRightEdgeStopsThere)
{
    auto job = setTiledJob(3, 2);
    const QRect work = workDots(job);
    // 400 dots to the right would take X below 0, so it stops at 0. The 10 dots upwards still
    // count in full, since the limit on one axis does not hold back the other, and the size stays
    // as it was.
    drag(area(Area::Viewer), work.center(), work.center() + QPoint(400, -10));
    const RectDouble moved = *job->getEditParam()->getTileWorkSize();
    EXPECT_DOUBLE_EQ(moved.getX(), 0.0);
    EXPECT_NEAR(moved.getY(), 40.0 + 10 * 25.4 / dpi(), 1e-9);
    EXPECT_DOUBLE_EQ(moved.getWidth(), 200.0);
    EXPECT_EQ(i_oMediator.oCall_l.last(), QStringLiteral("WorkOffset"));
}

TEST_F(TilePreviewPanelTest, QAndAPickTheRowLineWithinTheInnerLines)
{
    setTiledJob(3, 4);
    // The line is already at 0 afterwards and cannot go lower, yet the press is reported: it is
    // the first entry checked at the end.
    key(Qt::Key_A);
    EXPECT_EQ(i_pPanel->getFeedDivIndex(), 0);
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Q);
        seen << i_pPanel->getFeedDivIndex();
    }
    EXPECT_EQ(seen, QList<int>({1, 2, 2}));
    key(Qt::Key_Z);
    key(Qt::Key_Z);
    EXPECT_EQ(i_pPanel->getScanDivIndex(), 1);
    key(Qt::Key_X);
    EXPECT_EQ(i_pPanel->getScanDivIndex(), 0);
    EXPECT_EQ(i_oMediator.oCall_l.first(), QStringLiteral("FeedDivIndex 0"));
    EXPECT_EQ(i_oMediator.oCall_l.last(), QStringLiteral("ScanDivIndex 0"));
}

TEST_F(TilePreviewPanelTest, ArrowKeysMoveTheSelectedLineByTheStep)
{
    auto job = setTiledJob(3, 2);
    const double column = 200.0 / 3;
    key(Qt::Key_Left);
    EXPECT_NEAR(*job->getEditParam()->getTileScanPositions()->at(0), column + 1.0, 1e-9);
    EXPECT_EQ(i_oMediator.oCall_l,
              QStringList({"CrctScanPosition", "CrctSelection", "DivInterval"}));
    key(Qt::Key_Down);
    // Y grows upwards, so Down takes the step off the 60 mm row.
    EXPECT_NEAR(*job->getEditParam()->getTileFeedPositions()->at(0), 60.0 - 1.0, 1e-9);
    // Tile-selection mode takes no keys.
    tileMode();
    key(Qt::Key_Left);
    EXPECT_NEAR(*job->getEditParam()->getTileScanPositions()->at(0), column + 1.0, 1e-9);
}

TEST_F(TilePreviewPanelTest, ALineDraggedOnTheIndicatorChangesItsColumn)
{
    auto job = setTiledJob(3, 2);
    const gui::StrategicCanvas &strip = area(Area::IndicatorH)->getCanvas();
    const int line1 = static_cast<int>(strip.convDoubleXToDot(50.0 + 2 * 200.0 / 3)) - 1;
    // The press is 7 dots beside the line and still picks it up.
    mouse(area(Area::IndicatorH), QEvent::MouseButtonPress, QPoint(line1 + 7, 5));
    EXPECT_EQ(i_pPanel->getScanDivIndex(), 1);
    mouse(area(Area::IndicatorH), QEvent::MouseMove, QPoint(line1 - 13, 5));
    mouse(area(Area::IndicatorH), QEvent::MouseButtonRelease, QPoint(line1 - 13, 5));
    // The line moves by the distance dragged and does not jump to the pointer: from line1 + 7 to
    // line1 - 13 is 20 dots to the left. The stored value is the width of the column, measured
    // from the line before, so it starts at 200 / 3 and not at twice that.
    EXPECT_NEAR(*job->getEditParam()->getTileScanPositions()->at(1), 200.0 / 3 + 20 * 25.4 / dpi(),
                1e-9);
    EXPECT_EQ(i_oMediator.oCall_l,
              QStringList({"ScanDivIndex 1", "CrctScanPosition", "CrctSelection", "DivInterval"}));
    // The line shows at its new place only: the viewer's figures are redrawn, not erased.
    const QImage view = area(Area::Viewer)->grab().toImage();
    const gui::StrategicCanvas &canvas = area(Area::Viewer)->getCanvas();
    const int oldX = static_cast<int>(canvas.convDoubleXToDot(50.0 + 2 * 200.0 / 3)) - 1;
    // The place on the canvas is the sum of the work area's offset, the first column and the
    // changed second one.
    const int newX = static_cast<int>(canvas.convDoubleXToDot(
                         50.0 + 200.0 / 3 + *job->getEditParam()->getTileScanPositions()->at(1))) -
                     1;
    // Were both places the same dot, the two checks below would contradict each other.
    ASSERT_NE(oldX, newX);
    // Dot row 5 is above the ellipse, where the picture is flat, so a pixel differs from the one
    // three dots away only if a line is drawn there.
    EXPECT_EQ(view.pixelColor(oldX, 5), view.pixelColor(oldX + 3, 5));
    EXPECT_NE(view.pixelColor(newX, 5), view.pixelColor(newX + 3, 5));
    // Once released, motion changes nothing.
    mouse(area(Area::IndicatorH), QEvent::MouseMove, QPoint(line1 - 50, 5));
    // That move still lists the left button as held, so the panel has to go by its own record of
    // the release. The count of 4 shows that no report was added.
    EXPECT_EQ(i_oMediator.oCall_l.size(), 4);

    const gui::StrategicCanvas &vstrip = area(Area::IndicatorV)->getCanvas();
    const int row0 = static_cast<int>(vstrip.convDoubleYToDot(40.0 + 60.0)) - 1;
    // This press is 8 dots from the line, one more than the press that worked above, so nothing is
    // grabbed and the row keeps its 60 mm.
    drag(area(Area::IndicatorV), QPoint(5, row0 - 8), QPoint(5, row0 - 30));
    EXPECT_DOUBLE_EQ(*job->getEditParam()->getTileFeedPositions()->at(0), 60.0);
}

TEST_F(TilePreviewPanelTest, TileClicksBuildTheOrderOnlyWhenItIsSpecified)
{
    for (int order = 0; order <= 4; ++order) {
        SCOPED_TRACE(order);
        auto job = setTiledJob(3, 2);
        job->getEditParam()->setTilePrintOrder(order);
        // One tile is in the list beforehand, which shows that a click appends to the order and
        // does not replace it.
        job->getEditParam()->setTilePrintTile(QList<QPoint>{QPoint(3, 2)});
        tileMode();
        // The mediator lives through all five rounds, so reports from earlier rounds and from the
        // setup are dropped here.
        i_oMediator.oCall_l.clear();
        const QRect work = workDots(job);
        // Right-bottom cell: column 1, row 1.
        const QPoint cell = work.bottomRight() - QPoint(20, 20);
        mouse(area(Area::Viewer), QEvent::MouseButtonPress, cell);
        mouse(area(Area::Viewer), QEvent::MouseButtonRelease, cell);
        mouse(area(Area::Viewer), QEvent::MouseButtonPress, cell);
        mouse(area(Area::Viewer), QEvent::MouseButtonRelease, cell);
        const QList<QPoint> tiles = *job->getEditParam()->getTilePrintTile();
        if (order == 4) {
            // The cell is clicked twice but listed once, and the single report shows that the
            // second click changed nothing.
            EXPECT_EQ(tiles, QList<QPoint>({QPoint(3, 2), QPoint(1, 1)}));
            EXPECT_EQ(i_oMediator.oCall_l, QStringList({"PrintTileNo"}));
        } else {
            EXPECT_EQ(tiles, QList<QPoint>({QPoint(3, 2)}));
            EXPECT_TRUE(i_oMediator.oCall_l.isEmpty());
        }
        // Back to the other mode for the next round: with the tile button still checked,
        // tileMode() would have no effect there.
        i_pPanel->findChild<QRadioButton *>(QString::fromLatin1(TilePreviewPanel::RDO_MOUSE_SIZE))
            ->setChecked(true);
    }
}

TEST_F(TilePreviewPanelTest, ShowsAThreeByTwoGridWithNumbers)
{
    auto job = setTiledJob(3, 2);
    job->getEditParam()->setTileOverlap(10.0);
    job->getEditParam()->setTileOverlapLeft(true);
    job->getEditParam()->setTileOverlapTop(true);
    tileMode();
    settle();
    const QImage picture = i_pPanel->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder already exists, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/TilePreview.png"), "PNG"));
    // The numbers' white boxes show over the job's picture.
    const QImage view = area(Area::Viewer)->grab().toImage();
    const QRect work = workDots(job);
    // A sixth of the width is half of one of three columns, and a quarter of the height is half of
    // one of two rows, so this is the middle of the left top tile.
    const QPoint centre(work.x() + work.width() / 6, work.y() + work.height() / 4);
    int white = 0;
    for (int y = centre.y() - 15; y <= centre.y() + 15; ++y)
        for (int x = centre.x() - 15; x <= centre.x() + 15; ++x)
            white += view.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    // The window is 31 x 31 = 961 dots. The job's picture is blue and orange with no white of its
    // own, so white here comes from the number's box; the low limit leaves room for differences in
    // font and box size.
    EXPECT_GT(white, 50);
}

} // namespace
} // namespace kelp::layout
