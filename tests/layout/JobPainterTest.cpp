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

#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Builds jobs with one flat colour per page, paints them on a canvas and reads pixels back at the
// places the painters themselves report through _getRect(). Hit tests ask the same painters with
// points from those rectangles, so drawing and hitting are held to one geometry. Tests that use
// JobPainterBuilder also check, by a cast, which painter class the job's data leads to. The last
// test leaves pixels aside and follows the painter map through adding, clearing and adding again.
class JobPainterTest : public LayoutFixture {
protected:
    // The colour at the centre of rect in picture.
    static QColor centre(const QImage &picture, const QRectF &rect)
    {
        // The centre is rounded to the nearest dot, which keeps the sample away from edges and
        // frames as long as the unit is more than a few dots wide.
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
                                      // Three copies with three across put all copies of a page in
                                      // a single row.
                                      e.setDuplicateScanCount(3);
                                  });
    i_oPrint.setSendFfEveryPage(false);
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
    // The cast is itself a check: the builder has to choose the pages painter for a job of two
    // pages with copies.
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
    // Needs a known ground: after two exclusive-or paints each dot has to be back at this white.
    twice.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is read.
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
                                      // Four copies at two across make two rows, so the loop below
                                      // looks at copies beside each other as well as along the
                                      // feed.
                                      e.setDuplicateScanCount(2);
                                  });
    // Made directly and not through the builder, so this test depends on the painter alone.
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
    // Sets how the count wraps: five seals at three across fill (1,1) to (3,1) and then (1,2) and
    // (2,2), leaving (3,2) out. With 0 across there is no grid to fill, and the expected list is
    // empty.
    int across;
    // Each point is the place across and then the row along the feed, both counted from 1. The
    // lists are compared in order, so a painter that went column by column would fail.
    QList<QPoint> drawn;
};

class SealPanels : public JobPainterTest, public ::testing::WithParamInterface<SealCase> {};

TEST_P(SealPanels, ShowExactlyTheSealCount)
{
    const SealCase &c = GetParam();
    const auto job = makeImageJob(QStringLiteral("20240102_000000_002"), 40.0, 20.0, {Qt::green},
                                  QSize(80, 40), [&c](XmlEdit &e) {
                                      // The panel type makes this a seal job; the seal counts set
                                      // next are what the drawn list has to follow.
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
                                      // Ten millimetres between the copies give the hit test a gap
                                      // to aim at and make the whole frame 50 + 10 + 50 = 110 mm
                                      // wide.
                                      e.setDuplicateMarginScan(10.0);
                                  });
    JobPainterDuplicate painter(&i_oPrint, &i_oArea, job);
    gui::StrategicCanvas canvas = canvasOf(QSize(400, 200));
    render(canvas);
    // The painter was not added to the canvas; it is asked directly and takes only the scale and
    // size from it.
    const SearchResult first = painter.searchPoint(canvas, painter._getRect(1, canvas).center());
    EXPECT_TRUE(first.bHit);
    EXPECT_FALSE(first.bWhole);
    EXPECT_EQ(first.sSubDir, QStringLiteral("20240102_000000_003"));
    const SearchResult second = painter.searchPoint(canvas, painter._getRect(2, canvas).center());
    EXPECT_TRUE(second.bHit);
    EXPECT_TRUE(second.bWhole);
    // The hit also names the copy that was struck, here the second.
    EXPECT_EQ(second.iFirst, 2);
    // Between the copies lies the margin: no hit.
    const QRectF a = painter._getRect(1, canvas);
    const QRectF b = painter._getRect(2, canvas);
    // Copy 2 lies to the left of copy 1, so the gap runs from the right edge of b to the left edge
    // of a, and its middle is the mean of the two.
    const QPointF gap((a.left() + b.right()) / 2.0, a.center().y());
    EXPECT_FALSE(painter.searchPoint(canvas, gap).bHit);
    // The whole frame of copies keeps copy 1's right and bottom edges.
    const QRectF whole = painter.getJobRect(true, canvas);
    EXPECT_DOUBLE_EQ(whole.right(), a.right());
    EXPECT_DOUBLE_EQ(whole.bottom(), a.bottom());
    // 110 mm at 72 dots an inch is about 311.81 dots. The small tolerance takes up rounding in the
    // floating-point sums.
    EXPECT_NEAR(whole.width(), 110.0 / 25.4 * 72.0, 1e-9);
}

// Counts far beyond what any media carries: only the units in sight are painted and hit, the
// rest are never walked or listed.
struct HugeCountCase {
    const char *name;
    // Edits the job's parameters while the job is being made, so the painter is built with the
    // huge count already in place.
    std::function<void(XmlEdit &)> set;
};

class HugeCounts : public JobPainterTest, public ::testing::WithParamInterface<HugeCountCase> {};

TEST_P(HugeCounts, PaintAndHitOnlyWhatIsInSight)
{
    const HugeCountCase &c = GetParam();
    const auto job = makeImageJob(QStringLiteral("20240102_000000_010"), 40.0, 20.0, {Qt::green},
                                  QSize(80, 40), c.set);
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
    gui::StrategicCanvas canvas = canvasOf(QSize(400, 300));
    canvas.addPainter(painter);
    // The time is printed and not checked, so a slow machine cannot fail the test. A painter that
    // walked all units would show up as a run that hardly ends.
    QElapsedTimer timer;
    timer.start();
    const QImage picture = render(canvas);
    auto *unit = dynamic_cast<JobPainter *>(painter.get());
    ASSERT_NE(unit, nullptr);
    // Both kinds of painter are a JobPainter, whose own rectangle is that of the first unit, the
    // one drawn with the picture in either case.
    const QRectF first = unit->_getRect(canvas);
    EXPECT_EQ(centre(picture, first), QColor(Qt::green));
    // The next unit along the feed is painted (a copy with its picture, a seal as a box) and hit
    // as the whole job.
    QRectF next;
    // With one unit across, the second unit is the next along the feed: copy 2 for copies, or
    // column 1 of row 2 for seals.
    if (auto *copies = dynamic_cast<JobPainterDuplicate *>(painter.get()))
        next = copies->_getRect(2, canvas);
    else if (auto *panels = dynamic_cast<JobPainterPanel *>(painter.get()))
        next = panels->_getRect(1, 2, canvas);
    // Catches a painter of neither class too, since next would then still be the empty rectangle
    // it began as.
    ASSERT_FALSE(next.isEmpty());
    // One check serves both kinds, so it does not ask for a particular fill colour.
    EXPECT_NE(centre(picture, next), QColor(Qt::black));
    const SearchResult hit = painter->searchPoint(canvas, next.center());
    EXPECT_TRUE(hit.bHit);
    EXPECT_TRUE(hit.bWhole);
    std::printf("[ huge count ] %s: painted and hit in %lld ms\n", c.name,
                static_cast<long long>(timer.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeCounts,
    ::testing::Values(
        HugeCountCase{"Copies",
                      [](XmlEdit &e) {
                          // The largest 32-bit signed int: adding 1 to it, or multiplying it by a
                          // length in int, would overflow, so the painter's sums are tried at the
                          // limit too.
                          e.setDuplicateCount(2147483647);
                          e.setDuplicateScanCount(1);
                      }},
        HugeCountCase{"Seals",
                      [](XmlEdit &e) {
                          e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
                          e.setSealCounts(2147483647);
                          // One across puts the seals in a single column, so the count becomes the
                          // number of rows.
                          e.setSealScanCounts(1);
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

struct TileDataCase {
    const char *name;
    // Runs after the job has been given a sound 2 x 2 division, so each row breaks one thing and
    // leaves the rest intact.
    std::function<void(XmlEdit &)> spoil;
    // How many tiles may still be painted. Where the print list is (3,1), (0,1), (1,1), (2,9),
    // columns and rows run from 1 to 2, so only (1,1) is left. A rotation array with a single
    // entry costs no tile, and all 4 remain.
    int validTiles;
};

class TileData : public JobPainterTest, public ::testing::WithParamInterface<TileDataCase> {};

TEST_P(TileData, IsCheckedBeforeItIsUsed)
{
    const TileDataCase &c = GetParam();
    const auto job = makeImageJob(QStringLiteral("20240102_000000_004"), 100.0, 60.0, {Qt::cyan},
                                  QSize(200, 120), [&c](XmlEdit &e) {
                                      divideTiles(e, 100.0, 60.0, 2, 2);
                                      // Has to follow divideTiles(), which would otherwise write
                                      // sound values over the spoilt ones.
                                      c.spoil(e);
                                  });
    // The row without print tiles leaves no list at all, hence the empty one in its place. Tiles
    // outside the grid are passed on as they are, so the painter has to drop them itself.
    placeTiles(*job->getPositionJob(), job->getEditParam()->getTilePrintTile().value_or(QList<QPoint>()),
               100.0, 60.0, 2, 2, 5.0, PtDouble(0.0, 0.0));
    auto painter = std::make_shared<JobPainterTile>(&i_oPrint, &i_oArea, job);
    EXPECT_EQ(painter->getValidPrintTiles().size(), c.validTiles);
    gui::StrategicCanvas canvas = canvasOf(QSize(400, 300));
    canvas.addPainter(painter);
    const QImage picture = render(canvas);
    int cyan = 0;
    // Looking at every fourth dot each way is enough: a tile of 50 x 30 mm covers far more than
    // that, and the question is just whether any was painted.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            cyan += picture.pixelColor(x, y) == QColor(Qt::cyan);
    // Ties the picture to the count: no valid tile must mean no cyan dot, and at least one valid
    // tile must leave some.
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

// The overlap line of each side that overlaps its neighbour lies on the overlap's dots next to
// the tile's own edge, as the print lays it: drawn with the lines on and off, the two pictures
// differ on those rows and columns only, and the tile's own part is drawn whole. 2 x 2 tiles of
// 50 x 30 mm with 4 mm of overlap on every side, at 5 dots a mm, unturned and turned.
TEST_F(JobPainterTest, OverlapLinesLieOnTheOverlapNextToTheTileEdge)
{
    // 127 / 25.4 is exactly 5 dots a mm, so the tile and overlap sizes come out in whole dots and
    // a line can be expected on one exact row or column.
    constexpr double DPI = 127.0;
    constexpr int OV = 20; // 4 mm at 5 dots a mm
    for (const int rotation : {0, 90, 180}) {
        SCOPED_TRACE(rotation);
        // Dividing the angle by 90 gives the job names the endings 0, 1 and 2, so each turn works
        // on a job of its own.
        const auto job = makeImageJob(
            QStringLiteral("20240102_000000_00%1").arg(rotation / 90), 100.0, 60.0, {Qt::cyan},
            QSize(200, 120), [rotation](XmlEdit &e) {
                divideTiles(e, 100.0, 60.0, 2, 2);
                e.setTileOverlap(4.0);
                e.setTileOverlapTop(true);
                e.setTileOverlapLeft(true);
                e.setTileOverlapBottom(true);
                e.setTileOverlapRight(true);
                QList<std::optional<QList<std::optional<int>>>> rotates;
                // The outer list runs over the columns and the inner one over the two rows, giving
                // all four tiles the same turn.
                for (int col = 0; col < 2; ++col)
                    rotates.append(QList<std::optional<int>>{rotation, rotation});
                e.setTileRotates(rotates);
            });
        XmlEdit *edit = job->getEditParam();
        const QList<QPoint> tiles = edit->getTilePrintTile().value_or(QList<QPoint>());
        placeTiles(*job->getPositionJob(), tiles, 100.0, 60.0, 2, 2, 40.0, PtDouble(10.0, 10.0));
        auto painter = std::make_shared<JobPainterTile>(&i_oPrint, &i_oArea, job);
        gui::StrategicCanvas canvas = canvasOf(QSize(1000, 900), DPI);
        canvas.addPainter(painter);
        // Only this switch changes between the two renderings, so a dot that differs must come
        // from the lines.
        edit->setTilePrintOverlapLine(false);
        const QImage plain = render(canvas);
        edit->setTilePrintOverlapLine(true);
        const QImage lined = render(canvas);
        for (const QPoint &tile : tiles) {
            SCOPED_TRACE(testing::Message() << "tile " << tile.x() << "," << tile.y());
            // The tile's picture with its overlaps: its cyan dots without the lines.
            const QRect near = painter->_getRect(tile, canvas).toAlignedRect().adjusted(-8, -8, 8, 8);
            QRect drawn;
            for (int y = near.top(); y <= near.bottom(); ++y)
                for (int x = near.left(); x <= near.right(); ++x)
                    if (plain.valid(x, y) && plain.pixelColor(x, y) == QColor(Qt::cyan))
                        drawn |= QRect(x, y, 1, 1);
            ASSERT_FALSE(drawn.isEmpty());
            // These ask for the sides as they lie after the turn, which is how the picture shows
            // them; the flags set above are those of the unturned tile.
            const bool top = edit->getTileRotatedOverlapTop(tile);
            const bool left = edit->getTileRotatedOverlapLeft(tile);
            const bool bottom = edit->getTileRotatedOverlapBottom(tile);
            const bool right = edit->getTileRotatedOverlapRight(tile);
            // All four overlaps are switched on, yet each tile of a 2 x 2 grid sits in a corner
            // and has just two neighbours, so two sides have to remain.
            ASSERT_EQ(int(top) + int(left) + int(bottom) + int(right), 2);
            // The tile's own part: the picture less the overlaps.
            const QRect own = drawn.adjusted(left ? OV : 0, top ? OV : 0, right ? -OV : 0,
                                             bottom ? -OV : 0);
            // The expected places are the overlap dots that touch the tile's own part. If the
            // picture starts at row 100 with an overlap on top, the own part starts at row 120 and
            // the line belongs on row 119.
            QList<int> rows, columns;
            if (top)
                rows << own.top() - 1;
            // QRect::bottom() is the last row inside the rectangle, so one more is the first row
            // of the overlap; the same holds for right().
            if (bottom)
                rows << own.bottom() + 1;
            if (left)
                columns << own.left() - 1;
            if (right)
                columns << own.right() + 1;
            QMap<int, int> onRow, onColumn;
            int elsewhere = 0;
            for (int y = near.top(); y <= near.bottom(); ++y)
                for (int x = near.left(); x <= near.right(); ++x) {
                    // The widened search area can reach past the picture's edge, so a dot is
                    // checked for being inside before its colour is read.
                    if (!plain.valid(x, y) || plain.pixel(x, y) == lined.pixel(x, y))
                        continue;
                    // Where a line row and a line column cross, the dot counts for the row. Being
                    // on the right row is not enough: outside the tile's picture it counts as
                    // elsewhere.
                    if (rows.contains(y) && drawn.contains(x, y))
                        ++onRow[y];
                    else if (columns.contains(x) && drawn.contains(x, y))
                        ++onColumn[x];
                    else
                        ++elsewhere;
                }
            EXPECT_EQ(elsewhere, 0);
            // Asks for at least one changed dot and not for a full row, so a dashed line passes
            // too.
            for (const int y : rows)
                EXPECT_GT(onRow.value(y), 0) << "no line on row " << y << " of " << drawn.top()
                                             << ".." << drawn.bottom();
            for (const int x : columns)
                EXPECT_GT(onColumn.value(x), 0) << "no line on column " << x << " of "
                                                << drawn.left() << ".." << drawn.right();
        }
    }
}

TEST_F(JobPainterTest, MapPaintsJobsBeforeFramesAndKeepsMoveFramesOverAClear)
{
    JobPainterMapper mapper;
    QList<std::shared_ptr<AbMotionPainter>> motions;
    // The later key is added first, so the sorted order expected below cannot come from the order
    // of adding.
    for (const char *key : {"20240102_000000_009", "20240102_000000_005"}) {
        const auto job = makeImageJob(QString::fromLatin1(key), 20.0, 20.0, {Qt::red}, QSize(20, 20));
        auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, job);
        auto motion = JobPainterBuilder::buildMotionPainter(painter);
        // Kept in the order of adding, so motions[0] is the move frame of the job ending in 009.
        motions.append(motion);
        mapper.addPainter(job->getSubDir(), painter, JobPainterBuilder::buildSelectionPainter(painter),
                          motion);
    }
    EXPECT_EQ(mapper.getKeyIterator(),
              (QStringList{"20240102_000000_005", "20240102_000000_009"}));
    const auto painters = mapper.getPainter();
    // Two job painters and two selection painters; the move frames are not part of this list and
    // are fetched by key.
    ASSERT_EQ(painters.size(), 4);
    EXPECT_EQ(painters[0], mapper.getJobPainter(QStringLiteral("20240102_000000_005")));
    EXPECT_EQ(painters[1], mapper.getJobPainter(QStringLiteral("20240102_000000_009")));
    EXPECT_EQ(painters[2], mapper.getSelectionPainter(QStringLiteral("20240102_000000_005")));
    // The last entry is checked by its class alone, which still shows that the frames come after
    // both jobs.
    EXPECT_NE(dynamic_cast<JobSelectionPainter *>(painters[3].get()), nullptr);

    // Empties the paint list but must leave the move frames, so a frame being dragged outlives a
    // rebuild of the map.
    mapper.clear();
    EXPECT_TRUE(mapper.getPainter().isEmpty());
    EXPECT_EQ(mapper.getMotionPainter(QStringLiteral("20240102_000000_009")), motions[0]);
    // Added again under the same key, the move frame is replaced.
    const auto again = makeImageJob(QStringLiteral("20240102_000000_009"), 20.0, 20.0, {Qt::red},
                                    QSize(20, 20));
    auto painter = JobPainterBuilder::buildJobPainter(&i_oPrint, &i_oArea, again);
    auto motion = JobPainterBuilder::buildMotionPainter(painter);
    // No selection painter is given this time; only the move frame is looked at afterwards, and it
    // must be the new object and not the one that survived the clear.
    mapper.addPainter(again->getSubDir(), painter, nullptr, motion);
    EXPECT_EQ(mapper.getMotionPainter(QStringLiteral("20240102_000000_009")), motion);
}

} // namespace
} // namespace kelp::layout
