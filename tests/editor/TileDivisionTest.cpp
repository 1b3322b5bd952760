// Tile division kept consistent in the edit parameters: equal division, fitting to the minimum
// tile size, overlaps and print area, print order, rotation table, and the placement of the
// printed tiles stacked or in free location.
#include "EditorTestSupport.h"

#include "editor/ArrangementCondition.h"
#include "editor/TileDelegator.h"
#include "editor/TilePlaceParam.h"

#include "settings/PropEditorWindow.h"

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

using namespace editortest;

// Copies the first count slots into plain doubles. An empty slot comes out as -1.0, so a size
// missing inside the division fails the comparison instead of passing for 0. The stored list must
// hold at least count slots; with a count of 0 it is not read at all, and it may then be absent.
QList<double> sizesOf(const jobmodel::EditDoubles &stored, int count)
{
    QList<double> out;
    for (int i = 0; i < count; ++i)
        out.append(stored->at(i).value_or(-1.0));
    return out;
}

// GoogleTest builds a new fixture for each test, so the delegator and the job counter start afresh
// there. Within one test they are shared by all its jobs.
class TileDivisionTest : public EditorFixture {
protected:
    // A tiled job of that work size, no division yet.
    std::shared_ptr<EditJobStructure> tiledJob(double workWidth, double workHeight,
                                               const std::function<void(XmlEdit &)> &configure = {})
    {
        // The counter is raised before use and padded to three digits, so the jobs of one test are
        // named with the endings _001, _002 and so on and do not share a name.
        return makeJob(QStringLiteral("20240301_000000_%1").arg(++i_iJobs, 3, 10, QLatin1Char('0')),
                       workWidth, workHeight, [&](XmlEdit &e) {
                           e.setTiling(true);
                           // The work rectangle first covers the whole job. The caller's configure
                           // function runs after it and may replace it, which the work rectangle
                           // test relies on.
                           e.setTileWorkSize(RectDouble(0.0, 0.0, workWidth, workHeight));
                           if (configure)
                               configure(e);
                       });
    }
    // Points the shared delegator at a job and returns that same member. A test can therefore
    // begin with target(job) and go on with i_oDelegator, which still works on the job given last.
    TileDelegator &target(const std::shared_ptr<EditJobStructure> &job,
                          const TilePlaceParam &place = TilePlaceParam())
    {
        i_oDelegator.setTarget(&i_oPrint, &i_oArea, job, place);
        return i_oDelegator;
    }
    // Stored column sizes as a list.
    static QList<double> columns(const EditJobStructure &job)
    {
        // The division count decides how many slots are read. Without a stored count the result is
        // an empty list.
        const XmlEdit &e = *job.getEditParam();
        return sizesOf(e.getTileScanPositions(), e.getTileScanDivision().value_or(0));
    }

    TileDelegator i_oDelegator;
    int i_iJobs = 0;
};

TEST_F(TileDivisionTest, EqualDivisionByTheInterval)
{
    struct Case {
        const char *name;
        double work;
        double area;
        double interval;
        double expectedInterval;
        QList<double> expected;
    };
    // An interval of 10 on a width of 1000 would need 100 columns. The division stops at 30: 29
    // columns of 10 take 290, and the last one takes the remaining 710.
    QList<double> thirty(29, 10.0);
    thirty.append(1000.0 - 290.0);
    const Case cases[] = {
        {"IntervalFromThePrintArea", 1000.0, 400.0, 0.0, 400.0, {400.0, 400.0, 200.0}},
        {"MoreThanThirtyColumnsTheLastTakesTheRest", 1000.0, 0.0, 10.0, 10.0, thirty},
        {"NoPrintAreaOneColumn", 300.0, 0.0, 0.0, 300.0, {300.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setArea(c.area, 2000.0);
        const auto job = tiledJob(c.work, 100.0, [&c](XmlEdit &e) {
            // An interval of 0.0 in the table means that none is stored, so initDivIntvl has to
            // derive it: 400 from the print area in the first case, and the full work width of 300
            // where the area width is 0.
            if (c.interval != 0.0)
                e.setTileScanInterval(c.interval);
        });
        target(job).initDivIntvl();
        EXPECT_EQ(job->getEditParam()->getTileScanInterval(), c.expectedInterval);
        EXPECT_EQ(columns(*job), c.expected);
        // The slot after the last column must be empty, so that no old size lingers behind the
        // division. A division that fills the whole list has no such slot, and reading it would
        // run past the end.
        if (c.expected.size() < XmlEdit::MAX_TILE_DIV) {
            EXPECT_FALSE(job->getEditParam()->getTileScanPositions()->at(c.expected.size()));
        }
        EXPECT_EQ(job->getEditParam()->getTileFeedDivision(), 1);
    }
}

// The rest of the work after the last whole interval is a column of its own only when the tile
// fields could show it: below the last shown digit (hundredths of the length unit) it belongs to
// the last column, both when the division is applied and when the sizes are fitted again.
TEST_F(TileDivisionTest, ARestBelowTheShownDigitMakesNoColumnOfItsOwn)
{
    struct Case {
        const char *name;
        int unit;
        double work;
        double interval;
        QList<double> expected;
    };
    // With 254.022 and 127.01, two intervals make 254.02 and the rest of 0.002 joins the second
    // column, giving 127.012. With 127.02 one whole interval fits and the rest of 127.002 is a
    // real column. A rest of 0.2 mm shows in millimetres, but is about 0.0079 inch, below one
    // hundredth, so in inches it joins the last column.
    const Case cases[] = {
        // 254.02 shown: 127.01 is half of it.
        {"HalfOfTheShownWorkTwoColumns", 0, 254.022, 127.01, {127.01, 127.012}},
        {"LongerThanHalfTwoColumns", 0, 254.022, 127.02, {127.02, 127.002}},
        {"ARestOfTwoHundredthsIsAColumn", 0, 254.04, 127.01, {127.01, 127.01, 0.02}},
        {"AFifthOfAMillimetreShowsInMillimetres", 0, 254.2, 127.0, {127.0, 127.0, 0.2}},
        {"AFifthOfAMillimetreIsNoHundredthOfAnInch", 1, 254.2, 127.0, {127.0, 127.2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_pEnv->setLengthUnit(c.unit);
        const auto job =
            tiledJob(c.work, 100.0, [&c](XmlEdit &e) { e.setTileScanInterval(c.interval); });
        TileDelegator &tiles = target(job);
        // Both steps run on the same job and expect the same sizes: the fitting pass starts from
        // the columns that the first step stored and must neither split nor merge them.
        for (const char *step : {"applied", "fitted again"}) {
            SCOPED_TRACE(step);
            if (QByteArray(step) == "applied")
                tiles.initDivIntvl();
            else
                tiles.crctScanPosition();
            const QList<double> sizes = columns(*job);
            ASSERT_EQ(sizes.size(), c.expected.size());
            // The last size comes from subtracting the other columns from the work width, so it is
            // compared with a small tolerance rather than exactly.
            for (qsizetype i = 0; i < sizes.size(); ++i)
                EXPECT_NEAR(sizes.at(i), c.expected.at(i), 1e-9) << "column " << i;
        }
    }
}

TEST_F(TileDivisionTest, ZeroWorkWidthLeavesNoInfiniteOrNegativeSize)
{
    const auto job = tiledJob(0.0, 100.0);
    target(job).initDivIntvl();
    // This reference stays on the job's own parameters, so the checks below also see what the
    // later fitting pass changes.
    const XmlEdit &e = *job->getEditParam();
    EXPECT_EQ(e.getTileScanDivision(), 1);
    EXPECT_EQ(e.getTileScanPositions()->at(0), 0.0);
    // A fitting pass on an empty work width clears the division.
    i_oDelegator.crctScanPosition();
    EXPECT_EQ(e.getTileScanDivision(), 0);
}

TEST_F(TileDivisionTest, FittingKeepsTilesWithinLimits)
{
    struct Case {
        const char *name;
        double work;
        double interval;
        double overlap;
        double sizeLimit;
        QList<double> stored;
        QList<double> expected;
    };
    setArea(1000.0, 2000.0);
    // In the first case 400 + 25.4 leaves 574.6 of the 1000 for the last column. In the second,
    // 990, 5 and 990 become 980, 20 and 960, since the third column is now a middle one. That
    // makes 1960 of 3000; the missing 1040 is filled by another column of 960 and a last one of
    // 80, so three columns grow to five.
    const Case cases[] = {
        {"ANarrowMiddleColumnRisesToTheMinimumTheLastIsCut",
         1000.0,
         400.0,
         0.0,
         25.4,
         {400.0, 10.0, 590.0},
         {400.0, 25.4, 574.6}},
        // Left and right overlaps of 20 on a 1000 area: first 20..980, middle 20..960, last
        // at most 980.
        {"OverlapsBoundFirstMiddleAndLastColumns",
         3000.0,
         1000.0,
         20.0,
         0.0,
         {990.0, 5.0, 990.0},
         {980.0, 20.0, 960.0, 960.0, 80.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = tiledJob(c.work, 100.0, [&c](XmlEdit &e) {
            // The list has the full MAX_TILE_DIV length and the slots behind the given sizes stay
            // empty. The division count set below tells how many of them are in use.
            QList<std::optional<double>> stored(XmlEdit::MAX_TILE_DIV);
            for (int i = 0; i < c.stored.size(); ++i)
                stored[i] = c.stored.at(i);
            e.setTileScanPositions(stored);
            e.setTileScanDivision(int(c.stored.size()));
            e.setTileScanInterval(c.interval);
            e.setTileOverlap(c.overlap);
            // Both overlap sides are switched on together, and just for the case with an overlap
            // width; the first case runs without overlaps.
            e.setTileOverlapLeft(c.overlap > 0.0), e.setTileOverlapRight(c.overlap > 0.0);
        });
        // The minimum size must be set before the fitting pass. In the overlap case it is 0.0, so
        // the rise from 5 to 20 comes from the overlap alone.
        target(job).setTileSizeLimit(c.sizeLimit);
        i_oDelegator.crctScanPosition();
        const QList<double> got = columns(*job);
        ASSERT_EQ(got.size(), c.expected.size());
        for (int i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got.at(i), c.expected.at(i), 1e-9) << "column " << i + 1;
    }
}

TEST_F(TileDivisionTest, AChangedSizeLetsTheLastColumnAbsorbTheRest)
{
    const auto job = tiledJob(1000.0, 100.0, [](XmlEdit &e) {
        QList<std::optional<double>> stored(XmlEdit::MAX_TILE_DIV);
        stored[0] = 300.0, stored[1] = 300.0, stored[2] = 400.0;
        e.setTileScanPositions(stored);
        e.setTileScanDivision(3);
    });
    // A print area width of 0 sets no upper bound on the columns, so the sizes below follow from
    // the work width alone.
    setArea(0.0, 2000.0);
    target(job);
    // The list is changed in a local variable and stored again through the setter before the
    // delegator is called, because the delegator works from the job's parameters.
    auto stored = job->getEditParam()->getTileScanPositions();
    (*stored)[0] = 500.0;
    job->getEditParam()->setTileScanPositions(stored);
    i_oDelegator.crctScanDivInterval();
    // The edited 500 and the middle 300 are kept, and the last column shrinks from 400 to 200 so
    // that the sum stays at the work width of 1000.
    EXPECT_EQ(columns(*job), (QList<double>{500.0, 300.0, 200.0}));
}

TEST_F(TileDivisionTest, PrintOrderBuildsThePrintTileList)
{
    struct Case {
        const char *name;
        int order;
        QList<QPoint> operatorList;
        QList<QPoint> expected;
    };
    // A point is (column, row), counted from 1. Column 1 is the rightmost and row 1 the bottom
    // one, so printing from right bottom to left top begins at (1, 1). The order runs through the
    // columns of a row before it moves to the next row. In the specified case (3, 1) and (1, 3)
    // lie outside the 2 by 2 division and are dropped, while the rest keep their order.
    const Case cases[] = {
        {"RightBottomToLeftTop",
         XmlEdit::IDX_TILE_PRINT_RB_LT,
         {},
         {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)}},
        {"LeftBottomToRightTop",
         XmlEdit::IDX_TILE_PRINT_LB_RT,
         {},
         {QPoint(2, 1), QPoint(1, 1), QPoint(2, 2), QPoint(1, 2)}},
        {"RightTopToLeftBottom",
         XmlEdit::IDX_TILE_PRINT_RT_LB,
         {},
         {QPoint(1, 2), QPoint(2, 2), QPoint(1, 1), QPoint(2, 1)}},
        {"LeftTopToRightBottom",
         XmlEdit::IDX_TILE_PRINT_LT_RB,
         {},
         {QPoint(2, 2), QPoint(1, 2), QPoint(2, 1), QPoint(1, 1)}},
        {"SpecifiedKeepsTheOperatorsListInsideTheDivision",
         XmlEdit::IDX_TILE_PRINT_SPECIFY,
         {QPoint(2, 2), QPoint(3, 1), QPoint(1, 1), QPoint(1, 3)},
         {QPoint(2, 2), QPoint(1, 1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = tiledJob(200.0, 200.0, [&c](XmlEdit &e) {
            e.setTileScanDivision(2), e.setTileFeedDivision(2);
            e.setTilePrintOrder(c.order);
            // The four fixed orders start without a stored list, so crctSelection has to build it
            // from the division and the order.
            if (!c.operatorList.isEmpty())
                e.setTilePrintTile(c.operatorList);
        });
        target(job).crctSelection();
        EXPECT_EQ(job->getEditParam()->getTilePrintTile(), c.expected);
    }
}

TEST_F(TileDivisionTest, ReverseEvenColumnsTurnsColumnsTwoFourSix)
{
    // The rotation table is indexed by column first, then by row. One angle is returned for each
    // column after checking that both rows agree; an empty entry reads as -1.
    auto rotations = [](const EditJobStructure &job) {
        QList<int> byColumn;
        const auto table = job.getEditParam()->getTileRotates();
        for (const auto &column : *table) {
            EXPECT_EQ(column->size(), 2);
            byColumn.append(column->at(0).value_or(-1));
            EXPECT_EQ(column->at(1), column->at(0));
        }
        return byColumn;
    };
    const QList<int> turned{0, 180, 0, 180, 0, 180};
    const QList<int> straight(6, 0);
    const auto job = tiledJob(600.0, 200.0, [](XmlEdit &e) {
        e.setTileScanDivision(6), e.setTileFeedDivision(2);
        e.setTileReverseEvenColumn(true);
    });
    // createTileRotates builds the table with the option already applied. processEvenReverse then
    // brings the existing table in line with the changed option, so switching it off returns
    // columns 2, 4 and 6 to 0.
    target(job).createTileRotates();
    EXPECT_EQ(rotations(*job), turned);
    job->getEditParam()->setTileReverseEvenColumn(false);
    i_oDelegator.processEvenReverse();
    EXPECT_EQ(rotations(*job), straight);

    // A table made for a smaller division is resized first instead of failing half-way; the
    // operator's value inside the old table stays where the option does not reach.
    job->getEditParam()->setTileRotates(
        jobmodel::EditInts2(QList<jobmodel::EditInts>{QList<std::optional<int>>{90, 90}}));
    job->getEditParam()->setTileReverseEvenColumn(true);
    i_oDelegator.processEvenReverse();
    // The old table had a single column of 90, which survives as column 1. The even columns get
    // 180, and the odd columns added by the resize start at 0.
    EXPECT_EQ(rotations(*job), (QList<int>{90, 180, 0, 180, 0, 180}));
}

TEST_F(TileDivisionTest, WorkRectangleIsCutBackToTheScaledJob)
{
    struct Case {
        const char *name;
        RectDouble work;
        RectDouble expected;
        bool changed;
    };
    // The job measures 200 by 100. A rectangle from 50 with width 300 would end at 350, so its
    // width becomes 150 and its height 100. One starting at 250 is moved to the edge at 200 and
    // keeps no width, while its height of 10 already fits.
    const Case cases[] = {
        {"Inside", RectDouble(10.0, 10.0, 100.0, 50.0), RectDouble(10.0, 10.0, 100.0, 50.0), false},
        {"ReachingBeyond", RectDouble(50.0, 0.0, 300.0, 150.0), RectDouble(50.0, 0.0, 150.0, 100.0),
         true},
        {"StartingBeyond", RectDouble(250.0, 0.0, 10.0, 10.0), RectDouble(200.0, 0.0, 0.0, 10.0),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = tiledJob(200.0, 100.0, [&c](XmlEdit &e) { e.setTileWorkSize(c.work); });
        EXPECT_EQ(target(job).crctWorkSize(), c.changed);
        EXPECT_EQ(job->getEditParam()->getTileWorkSize(), c.expected);
    }
    // A delegator that was never given a target has nothing to correct and must report no change.
    TileDelegator none;
    EXPECT_FALSE(none.crctWorkSize());
}

// Columns of the given widths and rows of the given heights, every tile printed in list order.
std::function<void(XmlEdit &)> grid(const QList<double> &cols, const QList<double> &rows)
{
    // The lists are captured by value because the returned function may run after the caller's
    // temporary lists are gone.
    return [cols, rows](XmlEdit &e) {
        QList<std::optional<double>> scan(XmlEdit::MAX_TILE_DIV), feed(XmlEdit::MAX_TILE_DIV);
        QList<QPoint> tiles;
        // Rows form the outer loop, so two columns and two rows give (1, 1), (2, 1), (1, 2), (2,
        // 2). The placement tests depend on this order.
        for (int r = 0; r < rows.size(); ++r) {
            feed[r] = rows.at(r);
            for (int c = 0; c < cols.size(); ++c)
                tiles.append(QPoint(c + 1, r + 1));
        }
        for (int c = 0; c < cols.size(); ++c)
            scan[c] = cols.at(c);
        e.setTileScanPositions(scan), e.setTileFeedPositions(feed);
        e.setTileScanDivision(int(cols.size())), e.setTileFeedDivision(int(rows.size()));
        e.setTilePrintTile(tiles);
    };
}

TEST_F(TileDivisionTest, FreeLocationPlacesTilesLikeJobs)
{
    struct Case {
        const char *name;
        int policy;
        DimDouble margin;
        QList<double> cols;
        QList<double> rows;
        QList<PtDouble> expected;
    };
    // When nesting, each tile starts 300 + 10 after the one before, at 0, 310 and 620. A fourth in
    // that row would end at 1230, so it starts a new row at 200 + 10 = 210. In sequence, the
    // second tile starts below the first at 500 + 5 = 505.
    const Case cases[] = {
        {"NestPutsThreeOf300InTheFirstRowTheFourthBelow",
         TilePlaceParam::IDX_PLCY_NEST,
         DimDouble(10.0, 10.0),
         {300.0, 300.0, 300.0, 300.0},
         {200.0},
         {PtDouble(0.0, 0.0), PtDouble(310.0, 0.0), PtDouble(620.0, 0.0), PtDouble(0.0, 210.0)}},
        {"SequentialStacksHeights500And400",
         TilePlaceParam::IDX_PLCY_SEQUENTIAL,
         DimDouble(10.0, 5.0),
         {100.0},
         {500.0, 400.0},
         {PtDouble(0.0, 0.0), PtDouble(0.0, 505.0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double w = 0.0, h = 0.0;
        for (double v : c.cols)
            w += v;
        for (double v : c.rows)
            h += v;
        // The work size is the sum of the columns and of the rows, so the division covers the work
        // exactly.
        const auto job = tiledJob(w, h, [&c](XmlEdit &e) {
            grid(c.cols, c.rows)(e);
            e.setTileFreeLocation(true);
        });
        TilePlaceParam place;
        place.setAlignPolicy(c.policy);
        place.setMargin(c.margin);
        target(job, place).createPositionTile();
        const auto entry = job->getPositionJob();
        const auto tiles = job->getEditParam()->getTilePrintTile();
        // The count is asserted first, because the loop dereferences the position of each print
        // tile. Positions are looked up by tile number, not by their place in the list.
        ASSERT_EQ(entry->queryTileCounts(), c.expected.size());
        for (int i = 0; i < tiles->size(); ++i)
            EXPECT_EQ(entry->getPosition(tiles->at(i))->getOffset(), c.expected.at(i)) << i;
    }
}

TEST_F(TileDivisionTest, StackedTilesAreSeparatedAsPagesWithAFormFeed)
{
    i_oPrint.setBeforeMargin(3.0), i_oPrint.setAfterMargin(7.0);
    const auto job = tiledJob(100.0, 1200.0, [](XmlEdit &e) {
        grid({100.0}, {500.0, 400.0, 300.0})(e);
        // Replaces the list made by grid, which would print all three rows. The third row stays in
        // the division but is not placed yet.
        e.setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(1, 2)});
    });
    target(job).createPositionTile();
    // The entry is fetched once and read again after the later calls, so they have to update the
    // job's positions in place.
    const auto entry = job->getPositionJob();
    ASSERT_EQ(entry->queryTileCounts(), 2);
    EXPECT_EQ(entry->getPosition(QPoint(1, 1))->getOffset(), PtDouble(0.0, 0.0));
    // The gap between stacked tiles is the margin after one plus the margin before the next, 7 + 3
    // = 10, so the second tile starts at 500 + 10.
    EXPECT_EQ(entry->getPosition(QPoint(1, 2))->getOffset(), PtDouble(0.0, 510.0));

    // A print tile added at the end goes below the union of the placed ones (910 high).
    job->getEditParam()->setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(1, 2), QPoint(1, 3)});
    i_oDelegator.addPositionTile();
    ASSERT_EQ(entry->queryTileCounts(), 3);
    // The same gap of 10 applies to an added tile: 910 + 10 = 920.
    EXPECT_EQ(entry->getPosition(QPoint(1, 3))->getOffset(), PtDouble(0.0, 920.0));

    // An empty print-tile list places nothing.
    job->getEditParam()->setTilePrintTile(QList<QPoint>());
    i_oDelegator.createPositionTile();
    EXPECT_EQ(entry->queryTileCounts(), 0);
}

TEST_F(TileDivisionTest, TilePlaceSettingsDefaultToZero)
{
    const auto &window = settings::PropEditorWindow::getInstance();
    for (const char *key : {"TilePlaceAlignment", "TilePlaceMarginScan", "TilePlaceMarginFeed"})
        EXPECT_EQ(window.getString(QString::fromLatin1(key)), QStringLiteral("0")) << key;
    EXPECT_EQ(TilePlaceParam::fromEditorWindow(window), TilePlaceParam());
    // Drops the shared settings instance so that it is not carried into later tests. The window
    // reference must not be used after this.
    settings::PropEditorWindow::disposeInstance();
}

} // namespace
} // namespace kelp::editor
