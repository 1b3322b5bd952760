// What the job painters draw and hit: pages with copies, seals, copies, tiles from unchecked
// job data, and the painter map's order and lifetime.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/AbSelectionPainter.h"
#include "layout/JobDrawer.h"
#include "layout/JobPainter.h"
#include "layout/JobPainterDuplicate.h"
#include "layout/JobPainterMapper.h"
#include "layout/JobPainterPages.h"
#include "layout/JobPainterPanel.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/JobPainterBuilder.h"

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;

class JobPainterTest : public LayoutFixture {
protected:
    // The colour at the centre of rect in picture.
    static QColor centre(const QImage &picture, const QRectF &rect)
    {
        return picture.pixelColor(rect.center().toPoint());
    }
};

TEST_F(JobPainterTest, EveryCopyOfEveryPageShowsItsPicture)
{
    // Each copy prints the whole page, so each is drawn with its page's picture, not as a box.
    const auto job = makeImageJob(QStringLiteral("20240102_000000_001"), 50.0, 25.0,
                                  {QColor(255, 0, 0), QColor(0, 0, 255)}, QSize(100, 50),
                                  [](XmlEdit &e) {
                                      e.setDuplicateCount(3);
                                      e.setDuplicateScanCount(3);
                                  });
    i_oPrint.setSendFfEveryPage(false);
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
    auto *pages = dynamic_cast<JobPainterPages *>(painter.get());
    ASSERT_NE(pages, nullptr);
    gui::StrategicCanvas canvas = canvasOf(QSize(500, 200));
    canvas.addPainter(painter);
    const QImage picture = render(canvas);
    for (int page = 1; page <= 2; ++page) {
        for (int copy = 1; copy <= 3; ++copy) {
            SCOPED_TRACE(QStringLiteral("page %1 copy %2").arg(page).arg(copy).toStdString());
            EXPECT_EQ(centre(picture, pages->_getRect(page, copy, canvas)),
                      page == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }
    // A second exclusive-or paint takes every copy away again.
    QImage twice(canvas.getSize(), QImage::Format_RGB32);
    twice.fill(Qt::white);
    {
        QPainter g(&twice);
        painter->paint(canvas, g);
        painter->paint(canvas, g);
    }
    for (int copy = 1; copy <= 3; ++copy)
        EXPECT_EQ(centre(twice, pages->_getRect(2, copy, canvas)), QColor(Qt::white)) << copy;
}

TEST_F(JobPainterTest, CopiesOfAOnePageJobAllShowThePicture)
{
    const auto job = makeImageJob(QStringLiteral("20240102_000000_005"), 40.0, 20.0,
                                  {QColor(0, 160, 0)}, QSize(80, 40), [](XmlEdit &e) {
                                      e.setDuplicateCount(4);
                                      e.setDuplicateScanCount(2);
                                  });
    auto painter = std::make_shared<JobPainterDuplicate>(&i_oPrint, &i_oArea, job);
    gui::StrategicCanvas canvas = canvasOf(QSize(300, 200));
    canvas.addPainter(painter);
    const QImage picture = render(canvas);
    for (int copy = 1; copy <= 4; ++copy)
        EXPECT_EQ(centre(picture, painter->_getRect(copy, canvas)), QColor(0, 160, 0)) << copy;
}

struct SealCase {
    const char *name;
    int seals;
    int across;
    QList<QPoint> drawn;
};

class SealPanels : public JobPainterTest, public ::testing::WithParamInterface<SealCase> {};

TEST_P(SealPanels, ShowExactlyTheSealCount)
{
    const SealCase &c = GetParam();
    const auto job = makeImageJob(QStringLiteral("20240102_000000_002"), 40.0, 20.0, {Qt::green},
                                  QSize(80, 40), [&c](XmlEdit &e) {
                                      e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
                                      e.setSealCounts(c.seals);
                                      e.setSealScanCounts(c.across);
                                  });
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
    auto *panels = dynamic_cast<JobPainterPanel *>(painter.get());
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->getDrawnPanels(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SealPanels,
    ::testing::Values(
        SealCase{"FiveInThreeByTwo", 5, 3,
                 {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(1, 2), QPoint(2, 2)}},
        SealCase{"SixFillTheGrid", 6, 3,
                 {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(1, 2), QPoint(2, 2),
                  QPoint(3, 2)}},
        SealCase{"TwoOfThreeAcross", 2, 3, {QPoint(1, 1), QPoint(2, 1)}},
        SealCase{"NoneAcrossDrawsNothing", 4, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(JobPainterTest, HitOnTheFirstCopySelectsItAloneAndOnAnotherTheWholeJob)
{
    const auto job = makeImageJob(QStringLiteral("20240102_000000_003"), 50.0, 25.0, {Qt::red},
                                  QSize(100, 50), [](XmlEdit &e) {
                                      e.setDuplicateCount(2);
                                      e.setDuplicateScanCount(2);
                                      e.setDuplicateMarginScan(10.0);
                                  });
    JobPainterDuplicate painter(&i_oPrint, &i_oArea, job);
    gui::StrategicCanvas canvas = canvasOf(QSize(400, 200));
    render(canvas);
    const SearchResult first = painter.searchPoint(canvas, painter._getRect(1, canvas).center());
    EXPECT_TRUE(first.bHit);
    EXPECT_FALSE(first.bWhole);
    EXPECT_EQ(first.sSubDir, QStringLiteral("20240102_000000_003"));
    const SearchResult second = painter.searchPoint(canvas, painter._getRect(2, canvas).center());
    EXPECT_TRUE(second.bHit);
    EXPECT_TRUE(second.bWhole);
    EXPECT_EQ(second.iFirst, 2);
    // Between the copies lies the margin: no hit.
    const QRectF a = painter._getRect(1, canvas);
    const QRectF b = painter._getRect(2, canvas);
    const QPointF gap((a.left() + b.right()) / 2.0, a.center().y());
    EXPECT_FALSE(painter.searchPoint(canvas, gap).bHit);
    // The whole frame of copies keeps copy 1's right and bottom edges.
    const QRectF whole = painter.getJobRect(true, canvas);
    EXPECT_DOUBLE_EQ(whole.right(), a.right());
    EXPECT_DOUBLE_EQ(whole.bottom(), a.bottom());
    EXPECT_NEAR(whole.width(), 110.0 / 25.4 * 72.0, 1e-9);
}

struct TileDataCase {
    const char *name;
    std::function<void(XmlEdit &)> spoil;
    int validTiles;
};

class TileData : public JobPainterTest, public ::testing::WithParamInterface<TileDataCase> {};

TEST_P(TileData, IsCheckedBeforeItIsUsed)
{
    const TileDataCase &c = GetParam();
    const auto job = makeImageJob(QStringLiteral("20240102_000000_004"), 100.0, 60.0, {Qt::cyan},
                                  QSize(200, 120), [&c](XmlEdit &e) {
                                      divideTiles(e, 100.0, 60.0, 2, 2);
                                      c.spoil(e);
                                  });
    placeTiles(*job->getPositionJob(), job->getEditParam()->getTilePrintTile().value_or(QList<QPoint>()),
               100.0, 60.0, 2, 2, 5.0, PtDouble(0.0, 0.0));
    auto painter = std::make_shared<JobPainterTile>(&i_oPrint, &i_oArea, job);
    EXPECT_EQ(painter->getValidPrintTiles().size(), c.validTiles);
    gui::StrategicCanvas canvas = canvasOf(QSize(400, 300));
    canvas.addPainter(painter);
    const QImage picture = render(canvas);
    int cyan = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            cyan += picture.pixelColor(x, y) == QColor(Qt::cyan);
    EXPECT_EQ(cyan > 0, c.validTiles > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileData,
    ::testing::Values(
        TileDataCase{"Sound", [](XmlEdit &) {}, 4},
        TileDataCase{"TooManyColumns", [](XmlEdit &e) { e.setTileScanDivision(31); }, 0},
        TileDataCase{"PrintTilesOutsideTheGrid",
                     [](XmlEdit &e) {
                         e.setTilePrintTile(QList<QPoint>{QPoint(3, 1), QPoint(0, 1),
                                                          QPoint(1, 1), QPoint(2, 9)});
                     },
                     1},
        TileDataCase{"RotationArraySmallerThanTheGrid",
                     [](XmlEdit &e) {
                         e.setTileRotates(jobmodel::EditInts2(
                             QList<jobmodel::EditInts>{jobmodel::EditInts(QList<std::optional<int>>{180})}));
                     },
                     4},
        TileDataCase{"NoPrintTiles", [](XmlEdit &e) { e.setTilePrintTile(std::nullopt); }, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(JobPainterTest, MapPaintsJobsBeforeFramesAndKeepsMoveFramesOverAClear)
{
    JobPainterMapper mapper;
    QList<std::shared_ptr<AbMotionPainter>> motions;
    for (const char *key : {"20240102_000000_009", "20240102_000000_005"}) {
        const auto job = makeImageJob(QString::fromLatin1(key), 20.0, 20.0, {Qt::red}, QSize(20, 20));
        auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
        auto motion = JobPainterBuilder::buildMotionPainter(painter);
        motions.append(motion);
        mapper.addPainter(job->getSubDir(), painter, JobPainterBuilder::buildSelectionPainter(painter),
                          motion);
    }
    EXPECT_EQ(mapper.getKeyIterator(),
              (QStringList{"20240102_000000_005", "20240102_000000_009"}));
    const auto painters = mapper.getPainter();
    ASSERT_EQ(painters.size(), 4);
    EXPECT_EQ(painters[0], mapper.getJobPainter(QStringLiteral("20240102_000000_005")));
    EXPECT_EQ(painters[1], mapper.getJobPainter(QStringLiteral("20240102_000000_009")));
    EXPECT_EQ(painters[2], mapper.getSelectionPainter(QStringLiteral("20240102_000000_005")));
    EXPECT_NE(dynamic_cast<JobSelectionPainter *>(painters[3].get()), nullptr);

    mapper.clear();
    EXPECT_TRUE(mapper.getPainter().isEmpty());
    EXPECT_EQ(mapper.getMotionPainter(QStringLiteral("20240102_000000_009")), motions[0]);
    // Added again under the same key, the move frame is replaced.
    const auto again = makeImageJob(QStringLiteral("20240102_000000_009"), 20.0, 20.0, {Qt::red},
                                    QSize(20, 20));
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, again);
    auto motion = JobPainterBuilder::buildMotionPainter(painter);
    mapper.addPainter(again->getSubDir(), painter, nullptr, motion);
    EXPECT_EQ(mapper.getMotionPainter(QStringLiteral("20240102_000000_009")), motion);
}

} // namespace
} // namespace kelp::layout
