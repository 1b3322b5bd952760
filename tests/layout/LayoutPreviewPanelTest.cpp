// The layout preview on screen: a roll and a flatbed preview with jobs of every kind (pictures
// saved for a look), the move frame of a drag and the selection frame on the grabbed viewer,
// and the zoom buttons.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/AbSelectionPainter.h"
#include "layout/JobPainterMapper.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/AbVrLayoutPreviewPanel.h"
#include "layout/ui/VrPreviewPanel.h"

#include "gui/LengthUnit.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StrategicViewer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace kelp::layout {
namespace {

using namespace layouttest;

// A page picture: a colour field with a dark diagonal band and the page number.
std::function<void(QImage &, int)> pagePicture()
{
    // All sizes follow the image height, so small previews stay readable: a 120 px high page gets
    // a 15 px band and a 40 px number. The band runs from the bottom left to the top right corner,
    // which leaves the top left corner in the page's own colour. The roll test samples its pixel
    // there.
    return [](QImage &image, int page) {
        QPainter g(&image);
        g.setPen(QPen(QColor(40, 40, 40), image.height() / 8.0));
        g.drawLine(0, image.height(), image.width(), 0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(image.height() / 3);
        g.setFont(font);
        g.setPen(Qt::black);
        g.drawText(image.rect(), Qt::AlignCenter, QString::number(page));
    };
}

// Each test sets up the area or table before it builds a panel, then hands the jobs over with
// forceSetTarget and draws with forceDisp. Pixel checks compare grabs of the viewer widget.
class LayoutPreviewPanelTest : public LayoutFixture {
protected:
    // Handling one round of events can post further ones, such as a resize that leads to a
    // repaint, so several rounds run before anything is measured or grabbed.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A failed ASSERT returns only from this helper. The calling test is marked as failed but
    // still runs its remaining checks.
    static void save(const QImage &picture, const QString &name)
    {
        // The folder lies beside the test executable. mkpath also succeeds when the folder is
        // already there, so repeated runs overwrite the pictures.
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + name, "PNG"));
    }

    // A roll layout: 3 copies, a 2-page job, a seal job and a 2 x 2 tiled job.
    AbLayoutPreviewPanel::JobList rollJobs()
    {
        i_oPrint.setSendFfEveryPage(false);
        // Three copies side by side with 10 mm between them take 3 x 200 + 2 x 10 = 620 mm, which
        // fits the 1000 mm roll. At 120 mm high they end above the jobs placed at feed 140.
        auto copies = makeImageJob(QStringLiteral("20240103_000000_001"), 200.0, 120.0,
                                   {QColor(250, 200, 60)}, QSize(200, 120),
                                   [](XmlEdit &e) {
                                       e.setDuplicateCount(3);
                                       e.setDuplicateScanCount(3);
                                       e.setDuplicateMarginScan(10.0);
                                   },
                                   pagePicture());
        place(copies, 0.0, 0.0);
        auto pages = makeImageJob(QStringLiteral("20240103_000000_002"), 150.0, 100.0,
                                  {QColor(120, 200, 250), QColor(250, 130, 160)}, QSize(150, 100),
                                  [](XmlEdit &e) { e.setPageMarginFeed(10.0); }, pagePicture());
        place(pages, 0.0, 140.0);
        // Five seals at three across make a full row and a row of two. The row is 3 x 80 + 2 x 5 =
        // 250 mm wide, so from scan 200 it ends at 450, clear of the tiles that start at 500.
        auto seals = makeImageJob(QStringLiteral("20240103_000000_003"), 80.0, 50.0,
                                  {QColor(150, 230, 150)}, QSize(160, 100),
                                  [](XmlEdit &e) {
                                      e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
                                      e.setSealCounts(5);
                                      e.setSealScanCounts(3);
                                      e.setSealMarginScan(5.0);
                                      e.setSealMarginFeed(5.0);
                                  },
                                  pagePicture());
        place(seals, 200.0, 140.0);
        auto tiles = makeImageJob(QStringLiteral("20240103_000000_004"), 300.0, 200.0,
                                  {QColor(210, 170, 250)}, QSize(300, 200),
                                  [](XmlEdit &e) { divideTiles(e, 300.0, 200.0, 2, 2); },
                                  pagePicture());
        // The configure step in makeImageJob has already run divideTiles, which value() relies on:
        // it throws when the job has no tile setting. The tiles and the job itself are given the
        // same origin, (500, 260).
        placeTiles(*tiles->getPositionJob(), tiles->getEditParam()->getTilePrintTile().value(),
                   300.0, 200.0, 2, 2, 10.0, PtDouble(500.0, 260.0));
        place(tiles, 500.0, 260.0);
        // The order matters to the caller: the roll test takes jobs[0] as the copies and jobs[3]
        // as the tiled job.
        return {copies, pages, seals, tiles};
    }

    // The tile layout shows tiled jobs with the tile painter.
    void showTiles(AbLayoutPreviewPanel &preview, const std::shared_ptr<EditJobStructure> &job)
    {
        // The selection and motion painters share this one tile painter. The mapper files all
        // three under the job's sub directory, the key by which the tests look painters up.
        auto painter = std::make_shared<JobPainterTile>(&i_oPrint, &i_oArea, job);
        auto selection = std::make_shared<TileSelectionPainter>(painter);
        preview.getJobPainterMapper().addPainter(job->getSubDir(), painter, selection,
                                                 std::make_shared<TileMotionPainter>(painter));
    }
};

TEST_F(LayoutPreviewPanelTest, RollPreviewShowsTheMediaAndJobsOfEveryKind)
{
    setArea(1000.0, -1.0);
    AbVrLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_WORK);
    preview.resize(900, 600);
    preview.show();
    // The fit depends on the viewport size, so the panel is shown and its resizes are handled
    // before the first display.
    settle();
    const auto jobs = rollJobs();
    preview.forceSetTarget(&i_oPrint, &i_oArea, jobs);
    showTiles(preview, jobs[3]);
    preview.forceDisp();
    // Switched on before the grab so that the saved picture also shows a selection frame, around
    // the copies.
    preview.getJobPainterMapper().getSelectionPainter(jobs[0]->getSubDir())->setEnabled(true);
    settle();
    const QImage picture = preview.grab().toImage();
    save(picture, QStringLiteral("LayoutPreviewRoll.png"));

    AbPreviewPanel *viewer = preview.getPreviewPanel();
    // Fit to the media width: 1000 mm across the viewport.
    EXPECT_GT(viewer->getMagnification(), 0.0);
    EXPECT_NEAR(viewer->getMaxMagnification() / viewer->getMagnification(),
                PreviewGeometry::zoomRange(), 1e-9);
    // Magnification is relative to 72 dpi, so a value of 0.5 means 36 dpi on screen.
    EXPECT_NEAR(viewer->forceGetDpi().getWidth(), viewer->getMagnification() * 72.0, 1e-9);
    EXPECT_EQ(viewer->getDispOrg(), PtDouble(1.0, 1.0));
    EXPECT_EQ(preview.getRBMargin(), DimDouble(0.0, 0.0));
    // The third step of the environment's unit: 1 mm or 1 inch.
    EXPECT_EQ(preview._getKeyMovValue(),
              PreviewGeometry::movementSteps(gui::LengthUnit::current())[2]);
    // Two painters for each of the four jobs and one more for the preview make 9. The flatbed test
    // expects three besides those of its two jobs, 7 in all.
    EXPECT_EQ(preview._createViewerPainterList().size(), 1 + 4 + 4);

    // The copies' image is on the media in its own colours.
    gui::StrategicViewer *canvas = viewer->_getViewer();
    const QImage view = canvas->grab().toImage();
    auto painter = preview.getJobPainterMapper().getJobPainter(jobs[0]->getSubDir());
    // The job rectangle is relative to the canvas's draw area, while the grab covers the whole
    // widget, so it is shifted by the area's top left corner before a pixel is read.
    const QRectF first = painter->getJobRect(false, canvas->getCanvas())
                             .translated(canvas->getCanvas().getDrawArea().topLeft());
    // Six pixels in from the corner clears the selection frame enabled above and stays well away
    // from the dark band.
    EXPECT_EQ(view.pixelColor(first.topLeft().toPoint() + QPoint(6, 6)), QColor(250, 200, 60));
}

TEST_F(LayoutPreviewPanelTest, FlatbedPreviewShowsTheTableAndPrintArea)
{
    // Switches the installed printer to a flatbed before the panel is built, and sets a 400 x 300
    // mm layout with its print area at (100, 100).
    useFlatbedTable();
    AbFlLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_REFER);
    ASSERT_NE(preview.getInfArea(), nullptr);
    preview.resize(700, 650);
    preview.show();
    settle();
    auto job = makeImageJob(QStringLiteral("20240103_000000_010"), 150.0, 100.0,
                            {QColor(250, 200, 60)}, QSize(150, 100),
                            [](XmlEdit &e) { e.setPrintCutline(true); }, pagePicture());
    place(job, 20.0, 30.0);
    // The preview is 120 x 80 pixels although the job is 80 x 120 mm: the file holds the unturned
    // picture, and the rotation by 90 degrees brings its long side onto the 120 mm side.
    auto turned = makeImageJob(QStringLiteral("20240103_000000_011"), 80.0, 120.0,
                               {QColor(120, 200, 250)}, QSize(120, 80),
                               [](XmlEdit &e) { e.setRotate(90); }, pagePicture());
    place(turned, 200.0, 30.0);
    preview.forceSetTarget(&i_oPrint, &i_oArea, {job, turned});
    preview.forceDisp();
    settle();
    save(preview.grab().toImage(), QStringLiteral("LayoutPreviewFlatbed.png"));

    AbPreviewPanel *viewer = preview.getPreviewPanel();
    // Fit to the table width of 629 mm.
    const int extent = viewer->_getViewerSpnPanel()->getViewport()->width();
    // Pixels per mm times 25.4 gives dpi, and dividing by 72 gives the magnification. A 630 pixel
    // viewport would give 629 / 629 = 1 pixel per mm, or 25.4 / 72 = about 0.353. The 629 mm are
    // 24 more than the AreaScan of 605 set for the table.
    EXPECT_NEAR(viewer->getMagnification(), (extent - 1) / 629.0 * 25.4 / 72.0, 1e-12);
    EXPECT_EQ(preview._getKeyMovValue(), 0.0) << "display only";
    EXPECT_EQ(preview._createViewerPainterList().size(), 3 + 2 + 2);
}

// A preview first displayed in a tab not in front fits its small hidden viewport; once shown it
// fits the viewport it has, even when that size came while its resizes were not listened to.
TEST_F(LayoutPreviewPanelTest, APreviewFirstShownInAHiddenTabFitsItsViewportOnTheNextDisplay)
{
    setArea(1000.0, -1.0);
    AbVrLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_WORK);
    preview.resize(120, 100);
    // No jobs are needed, since the fit depends on the media and the viewport.
    preview.forceSetTarget(&i_oPrint, &i_oArea, {});
    preview.forceDisp();
    AbPreviewPanel *viewer = preview.getPreviewPanel();
    const double hidden = viewer->getMagnification();
    ASSERT_GT(hidden, 0.0);
    // With the listener stopped, the growth to 900 x 600 goes unnoticed, so the forceDisp below
    // has to find the new viewport size by itself.
    viewer->_getViewerSpnPanel()->stopListener();
    preview.resize(900, 600);
    preview.show();
    settle();
    viewer->_getViewerSpnPanel()->startListener();
    preview.forceDisp();
    const double shown = viewer->getMagnification();
    // The fit button works out the fit afresh. If it leaves the magnification as it was, the
    // display had already fitted the real viewport.
    viewer->_getButton(QString::fromLatin1(VrPreviewPanel::BTN_FIT))->click();
    // The panel grew from 120 to 900 pixels wide, 7.5 times, so a factor of 2 is a loose bound
    // that leaves room for borders and controls.
    EXPECT_GT(shown, 2 * hidden);
    EXPECT_DOUBLE_EQ(viewer->getMagnification(), shown);
}

TEST_F(LayoutPreviewPanelTest, ZoomButtonsStopAtTheBounds)
{
    setArea(1000.0, -1.0);
    AbVrLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_WORK);
    preview.resize(600, 400);
    preview.show();
    settle();
    preview.forceSetTarget(&i_oPrint, &i_oArea, {});
    preview.forceDisp();
    AbPreviewPanel *viewer = preview.getPreviewPanel();
    const double fit = viewer->getMagnification();
    QAbstractButton *in = viewer->_getButton(QStringLiteral("bt403o017"));
    QAbstractButton *out = viewer->_getButton(QStringLiteral("bt402o018"));
    // Ten clicks are meant to be more than the zoom needs. Once the button is disabled, click()
    // does nothing, so the surplus is harmless.
    for (int step = 0; step < 10; ++step)
        in->click();
    // Compared exactly: the last step must land on the bound itself, not on a product of steps
    // close to it.
    EXPECT_EQ(viewer->getMagnification(), fit * PreviewGeometry::zoomRange());
    EXPECT_FALSE(in->isEnabled());
    EXPECT_TRUE(out->isEnabled());
    viewer->_getButton(QStringLiteral("bt400o016"))->click();
    EXPECT_EQ(viewer->getMagnification(), fit);

    // Scan centring keeps the middle of the view in place across the scan.
    setArea(1000.0, -1.0, 0, 0, PtDouble(-1.0, 0.0));
    preview.forceDisp();
    EXPECT_EQ(viewer->getDispOrg(), PtDouble(0.5, 1.0));
    // An offset of 250 mm on the 1000 mm width moves the origin from 1.0 to 1 - 250 / 1000 = 0.75.
    setArea(1000.0, -1.0, 0, 0, PtDouble(250.0, 0.0));
    preview.forceDisp();
    EXPECT_EQ(viewer->getDispOrg(), PtDouble(0.75, 1.0));

    // No media: 72 dpi and every button off.
    i_oPrinter->dMediaWidth = 0.0;
    preview.forceDisp();
    EXPECT_EQ(viewer->getMagnification(), -1.0);
    EXPECT_EQ(viewer->forceGetDpi(), DimDouble(72.0, 72.0));
    EXPECT_FALSE(in->isEnabled());
    EXPECT_FALSE(out->isEnabled());
    EXPECT_FALSE(viewer->_getButton(QStringLiteral("bt400o016"))->isEnabled());
}

TEST_F(LayoutPreviewPanelTest, DragStepsLeaveOneMoveFrameAndReleaseLeavesNone)
{
    setArea(1000.0, -1.0);
    AbVrLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_WORK);
    preview.resize(700, 500);
    preview.show();
    settle();
    auto job = makeImageJob(QStringLiteral("20240103_000000_020"), 200.0, 100.0,
                            {QColor(250, 200, 60)}, QSize(200, 100));
    auto other = makeImageJob(QStringLiteral("20240103_000000_021"), 100.0, 100.0,
                              {QColor(120, 200, 250)}, QSize(100, 100));
    place(job, 50.0, 50.0);
    place(other, 500.0, 50.0);
    preview.forceSetTarget(&i_oPrint, &i_oArea, {job, other});
    preview.forceDisp();
    settle();
    gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
    const auto motion = preview.getJobPainterMapper().getMotionPainter(job->getSubDir());
    ASSERT_NE(motion, nullptr);

    // Release without a drag: nothing shows.
    const QImage before = viewer->grab().toImage();
    // This job never had a move frame, so clearing it must not alter a single pixel.
    preview.getJobPainterMapper().getMotionPainter(other->getSubDir())->clearDrawRect();
    EXPECT_EQ(viewer->grab().toImage(), before);

    motion->drawMoveFrame();
    ASSERT_TRUE(motion->getMoveFrame().has_value());
    // Copied out, because the next drawMoveFrame replaces the frame and the last check still needs
    // the old position.
    const QRectF firstFrame = *motion->getMoveFrame();
    // Moves the job as a drag step would, from (50, 50) to (150, 120). The frame is not cleared in
    // between, so the second draw has to remove the first one.
    job->getPositionJob()->setOffset(PtDouble(150.0, 120.0));
    motion->drawMoveFrame();
    const QImage dragged = viewer->grab().toImage();
    // Read before clearDrawRect, which leaves the optional empty.
    const QRectF secondFrame = *motion->getMoveFrame();
    const QPoint shift = viewer->getCanvas().getDrawArea().topLeft();
    motion->clearDrawRect();
    // Grabbed after the move as well, so the job's new offset applies to both pictures and only
    // the frame should differ.
    const QImage plain = viewer->grab().toImage();
    EXPECT_FALSE(motion->getMoveFrame().has_value());

    // Every changed pixel lies on the second frame's outline, and there are some.
    const QRectF outline = secondFrame.translated(shift);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (dragged.pixel(x, y) == plain.pixel(x, y))
                continue;
            ++changed;
            // Accepts a band of about two pixels either side of the outline, which allows for pen
            // width and rounding. With a left edge at x = 100, pixels 98 to 101 pass, while 102
            // already counts as inside.
            const bool onOutline = outline.adjusted(-2, -2, 2, 2).contains(QPointF(x, y)) &&
                                   !outline.adjusted(2, 2, -2, -2).contains(QPointF(x, y));
            ASSERT_TRUE(onOutline) << x << "," << y;
        }
    }
    // Without this the loop would also pass when no frame was drawn. The 600 mm outline is at most
    // about 420 pixels long at this panel width, so 100 leaves room for gaps in the line.
    EXPECT_GT(changed, 100);
    // Nothing is left of the first frame where the second does not pass.
    const QPoint firstTop = (firstFrame.topLeft() + QPointF(20.0, 0.0)).toPoint() + shift;
    EXPECT_EQ(dragged.pixel(firstTop), plain.pixel(firstTop));
}

TEST_F(LayoutPreviewPanelTest, SelectionFrameShowsOverBlackAndOverWhite)
{
    setArea(1000.0, -1.0);
    AbVrLayoutPreviewPanel preview(QStringLiteral("pl_____lp"), AbLayoutPreviewPanel::MODE_WORK);
    preview.resize(700, 500);
    preview.show();
    settle();
    // Left half black, right half white.
    auto job = makeImageJob(QStringLiteral("20240103_000000_030"), 200.0, 100.0, {Qt::white},
                            QSize(200, 100), {}, [](QImage &image, int) {
                                QPainter g(&image);
                                g.fillRect(0, 0, image.width() / 2, image.height(), Qt::black);
                            });
    place(job, 50.0, 50.0);
    preview.forceSetTarget(&i_oPrint, &i_oArea, {job});
    preview.forceDisp();
    settle();
    gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
    // Grabbed before the selection is enabled, as the reference for each pixel compared below.
    const QImage plain = viewer->grab().toImage();
    auto selection = preview.getJobPainterMapper().getSelectionPainter(job->getSubDir());
    selection->setEnabled(true);
    viewer->update();
    const QImage selected = viewer->grab().toImage();
    const QRectF frame = preview.getJobPainterMapper()
                             .getJobPainter(job->getSubDir())
                             ->getJobRect(false, viewer->getCanvas())
                             .translated(viewer->getCanvas().getDrawArea().topLeft());
    // The pixel row of the frame's top edge, which crosses both halves of the picture.
    const int y = qRound(frame.top());
    int overBlack = 0;
    int overWhite = 0;
    // Two pixels are left out at each end so that the frame's vertical sides do not add to the
    // counts.
    for (int x = int(frame.left()) + 2; x < int(frame.right()) - 2; ++x) {
        if (selected.pixel(x, y) == plain.pixel(x, y))
            continue;
        (x < frame.center().x() ? overBlack : overWhite) += 1;
        EXPECT_NE(selected.pixelColor(x, y), plain.pixelColor(x, y));
    }
    // Each half needs its own count: a frame in plain black or plain white would vanish over one
    // of them.
    EXPECT_GT(overBlack, 10);
    EXPECT_GT(overWhite, 10);
    // Confirms that the job really was drawn black on the left and white on the right; otherwise
    // the two counts would prove nothing. The samples lie at mid height, 10 pixels in from the
    // sides.
    EXPECT_EQ(plain.pixelColor(int(frame.left()) + 10, int(frame.center().y())), QColor(Qt::black));
    EXPECT_EQ(plain.pixelColor(int(frame.right()) - 10, int(frame.center().y())), QColor(Qt::white));
}

} // namespace
} // namespace kelp::layout
