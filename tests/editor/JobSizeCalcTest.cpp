// Job sizes on the media: single image with trim, edges and cut line, grids of copies and seals,
// panel counts and sizes, tile extensions, and the divisors that must never reach a result as 0.
#include "EditorTestSupport.h"

#include "editor/JobSizeCalc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelp::editor {
namespace {

using namespace editortest;

// Adds no members of its own. The tests share one pattern: makeJob takes an id, a width, a height
// and a function that fills in the XmlEdit, and the sizes asked from JobSizeCalc are compared with
// sums written out by hand.
class JobSizeCalcTest : public EditorFixture {};

TEST_F(JobSizeCalcTest, SingleImageIsTrimmedExtendedAndCutLineAllowed)
{
    // The trims differ from side to side, so a mix-up of left with right or top with bottom shows
    // in the rectangle's origin below.
    const auto job = makeJob(QStringLiteral("20240101_000000_001"), 200.0, 100.0, [](XmlEdit &e) {
        e.setTrimLeft(5.0), e.setTrimRight(3.0), e.setTrimTop(2.0), e.setTrimBottom(4.0);
        e.setEdgeLeft(1.0), e.setEdgeRight(2.0), e.setEdgeTop(3.0), e.setEdgeBottom(4.0);
        e.setPrintCutline(true);
    });
    // Trim comes off both sides of each axis: 200 - 5 - 3 = 192 and 100 - 2 - 4 = 94. Edges play
    // no part yet.
    EXPECT_EQ(JobSizeCalc::getDrawImageJobSize(job.get()), DimDouble(192.0, 94.0));
    // The size is the trimmed one, and the origin 3, 4 matches the right and bottom trims, not the
    // 5 and 2 of the left and top.
    EXPECT_EQ(JobSizeCalc::getDrawImageJobRect(job.get()), RectDouble(3.0, 4.0, 192.0, 94.0));
    // Edges are added to the trimmed size, not to the original: 192 + 1 + 2 = 195 and 94 + 3 + 4 =
    // 101.
    EXPECT_EQ(JobSizeCalc::getJobEdgeSize(job.get()), DimDouble(195.0, 101.0));
    // The cut line adds 0.4 mm in total to each axis, on top of trim and edges. With no copies or
    // panels, the output size is the same as the job size.
    const DimDouble expected(195.0 + 0.4, 101.0 + 0.4);
    EXPECT_EQ(JobSizeCalc::getJobSize(job.get()), expected);
    EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, job.get()), expected);
}

// Grids of copies and seals; the job is 100 x 50 mm.
struct GridCase {
    const char *name;
    std::function<void(XmlEdit &)> configure;
    DimDouble expected;
    // Expected panel counts across and along. They stay 0 for plain copies, which make a grid but
    // are no paneling, while seals do count as panels.
    int scanPanels;
    int feedPanels;
};

TEST_F(JobSizeCalcTest, GridsOfCopiesAndSeals)
{
    const GridCase cases[] = {
        {"FiveCopiesTwoAcrossMakeThreeRows",
         [](XmlEdit &e) {
             // Rows are rounded up: 5 copies at 2 across need 3 rows, the last one half filled.
             // Margins lie only between copies, so there is 1 gap across and 2 along, giving 210 x
             // 190.
             e.setDuplicateCount(5), e.setDuplicateScanCount(2);
             e.setDuplicateMarginScan(10.0), e.setDuplicateMarginFeed(20.0);
         },
         DimDouble(2 * 100.0 + 10.0, 3 * 50.0 + 2 * 20.0), 0, 0},
        {"SevenSealsThreeAcrossMakeThreeByThree",
         [](XmlEdit &e) {
             // 7 seals at 3 across also round up to 3 rows, and the full 3 x 3 grid counts
             // although two places stay empty. The size is 308 x 162.
             e.setPanelType(XmlEdit::IDX_PANEL_SEAL), e.setSealCounts(7), e.setSealScanCounts(3);
             e.setSealMarginScan(4.0), e.setSealMarginFeed(6.0);
         },
         DimDouble(3 * 100.0 + 2 * 4.0, 3 * 50.0 + 2 * 6.0), 3, 3},
        {"ThreeSealsFiveAcrossMakeOneRowOfThree",
         [](XmlEdit &e) {
             // The number across is capped by the number of seals: 3 seals with 5 allowed across
             // give 3 columns and 1 row, so the width is 308 and not that of 5 columns.
             e.setPanelType(XmlEdit::IDX_PANEL_SEAL), e.setSealCounts(3), e.setSealScanCounts(5);
             e.setSealMarginScan(4.0);
         },
         DimDouble(3 * 100.0 + 2 * 4.0, 50.0), 3, 1},
    };
    int n = 0;
    for (const GridCase &c : cases) {
        // The expectations do not stop the loop on failure, so the trace is what tells which case
        // a failed one belongs to.
        SCOPED_TRACE(c.name);
        // The counter is padded to three digits, so the ids run 001, 002, 003 and each case gets a
        // job of its own.
        const auto job =
            makeJob(QStringLiteral("20240101_000000_%1").arg(++n, 3, 10, QLatin1Char('0')), 100.0,
                    50.0, c.configure);
        EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, job.get()), c.expected);
        EXPECT_EQ(JobSizeCalc::getScanPanelNm(job.get()), c.scanPanels);
        EXPECT_EQ(JobSizeCalc::getFeedPanelNm(job.get()), c.feedPanels);
    }
}

TEST_F(JobSizeCalcTest, PanelsFillThePanelSizeAndTheRestMakesANarrowLastPanel)
{
    struct Case {
        const char *name;
        double scanSize;
        int panels;
        // Width of the last panel across, which is what remains after the full 100 mm panels:
        // 300.1 - 3 x 100 = 0.1, or the whole 40 when the area is narrower than one job.
        double lastWidth;
    };
    const Case cases[] = {
        {"ExactMultipleAddsNoPanel", 300.0, 3, 100.0},
        {"PointOneMoreAddsANarrowPanel", 300.1, 4, 0.1},
        {"ShorterThanOneJob", 40.0, 1, 40.0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job =
            makeJob(QStringLiteral("20240102_000000_%1").arg(++n, 3, 10, QLatin1Char('0')), 100.0,
                    50.0, [&c](XmlEdit &e) {
                        e.setPanelType(XmlEdit::IDX_PANEL_A);
                        // The feed size equals the job height of 50, so there is exactly one row
                        // and only the scan direction varies.
                        e.setPanelScanSize(c.scanSize), e.setPanelFeedSize(50.0);
                    });
        EXPECT_EQ(JobSizeCalc::getScanPanelNm(job.get()), c.panels);
        EXPECT_EQ(JobSizeCalc::getFeedPanelNm(job.get()), 1);
        // Panel numbers start at 1, so the count is also the number of the last panel. The width
        // is a remainder of binary fractions, where 300.1 - 300 is not exactly 0.1, hence the
        // tolerance.
        EXPECT_NEAR(JobSizeCalc::getPanelSize(job.get(), c.panels, 1).getWidth(), c.lastWidth,
                    1e-9);
        // The output is the panel area itself, not the panel count times the job width: 300.1
        // stays 300.1 with 4 panels, and 40 stays 40 with a 100 mm job.
        EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, job.get()), DimDouble(c.scanSize, 50.0));
    }
}

TEST_F(JobSizeCalcTest, ShiftedRowsStartWithTheOffsetAndCountOneMorePanel)
{
    // Type C, half shift: 260 mm of 100 mm panels makes 3, and one more for the shifted rows
    // (2 x 100 + 50 < 260). Even rows start with the half panel; odd rows end at the third.
    const auto job = makeJob(QStringLiteral("20240103_000000_001"), 100.0, 50.0, [](XmlEdit &e) {
        // The shift is the fraction child over mother of the job width, here 1/2 of 100 = 50.
        e.setPanelType(XmlEdit::IDX_PANEL_C), e.setPanelOffsetChild(1), e.setPanelOffsetMother(2);
        e.setPanelScanSize(260.0), e.setPanelFeedSize(100.0);
    });
    // The count is that of the longest row. The unshifted row 1 needs 3 panels, the shifted row 2
    // needs 4.
    EXPECT_EQ(JobSizeCalc::getScanPanelNm(job.get()), 4);
    EXPECT_EQ(JobSizeCalc::getFeedPanelNm(job.get()), 2);
    EXPECT_DOUBLE_EQ(JobSizeCalc::getPanelScanOffset(job.get()), 50.0);
    EXPECT_EQ(JobSizeCalc::getPanelSize(job.get(), 1, 2), DimDouble(50.0, 50.0));
    // Row 2 is 50 + 100 + 100 = 250 wide after three panels, so the fourth is 10 wide.
    EXPECT_EQ(JobSizeCalc::getPanelSize(job.get(), 4, 2),
              DimDouble(260.0 - 2 * 100.0 - 50.0, 50.0));
    EXPECT_EQ(JobSizeCalc::getPanelSize(job.get(), 1, 1), DimDouble(100.0, 50.0));
    // Row 1 has no leading half panel, so its third panel takes the remaining 60.
    EXPECT_EQ(JobSizeCalc::getPanelSize(job.get(), 3, 1), DimDouble(260.0 - 2 * 100.0, 50.0));
}

TEST_F(JobSizeCalcTest, PagesStackAlongTheFeedSeparatedByFormFeedsOrNested)
{
    // Set once for all cases. The two without form feed must not pick these margins up: their gaps
    // come from the page margins alone.
    i_oPrint.setBeforeMargin(3.0), i_oPrint.setAfterMargin(7.0);
    struct Case {
        const char *name;
        bool formFeed;
        // Numbers of the pages to print. How many are listed decides the size, not the 3 pages the
        // job has: with only page 2 listed, one page and no gap remain.
        QList<int> printed;
        std::function<void(XmlEdit &)> configure;
        DimDouble expected;
    };
    // Three pages of 100 x 50.
    const Case cases[] = {
        {"FormFeedAddsBothMarginsBetweenPages",
         true,
         {1, 2, 3},
         {},
         DimDouble(100.0, 3 * 50.0 + 2 * (3.0 + 7.0))},
        {"OnePagePrintedAddsNoMargin", true, {2}, {}, DimDouble(100.0, 50.0)},
        {"WithoutFormFeedThePageGapSeparates",
         false,
         {1, 2, 3},
         [](XmlEdit &e) { e.setPageMarginFeed(4.0); },
         DimDouble(100.0, 3 * 50.0 + 2 * 4.0)},
        {"NestedPagesTwoAcross",
         false,
         {1, 2, 3},
         [](XmlEdit &e) {
             // 3 pages at 2 across round up to 2 rows, so there is one gap in each direction and
             // the size is 205 x 104.
             e.setPageNest(true), e.setPageScanCount(2);
             e.setPageMarginScan(5.0), e.setPageMarginFeed(4.0);
         },
         DimDouble(2 * 100.0 + 5.0, 2 * 50.0 + 4.0)},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPrint.setSendFfEveryPage(c.formFeed);
        const auto job =
            makeJob(QStringLiteral("20240107_000000_%1").arg(++n, 3, 10, QLatin1Char('0')), 100.0,
                    50.0, c.configure, 3);
        // The page selection belongs to the rip info, not to the edit settings, so it is set after
        // the job is made and before the size is asked for.
        job->getRipInfo()->setPages(c.printed);
        EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, job.get()), c.expected);
    }
}

// Divisors of 0 and missing jobs give 0 panels and empty sizes, never an infinity or NaN.
TEST_F(JobSizeCalcTest, ZeroDivisorsAndMissingJobsGiveEmptyResults)
{
    struct Case {
        const char *name;
        // Job width, which is itself a divisor when panels are counted, so the last case sets it
        // to 0.
        double width;
        std::function<void(XmlEdit &)> configure;
        DimDouble output;
        int across;
        int along;
    };
    const Case cases[] = {
        {"PanelScanSizeZero", 100.0,
         [](XmlEdit &e) { e.setPanelType(XmlEdit::IDX_PANEL_A), e.setPanelScanSize(0.0); },
         DimDouble(0.0, 0.0), 0, 0},
        {"CopiesScanCountZero", 100.0,
         [](XmlEdit &e) { e.setDuplicateCount(4), e.setDuplicateScanCount(0); },
         DimDouble(0.0, 0.0), 0, 0},
        {"SealScanCountZero", 100.0,
         [](XmlEdit &e) {
             e.setPanelType(XmlEdit::IDX_PANEL_SEAL), e.setSealCounts(4), e.setSealScanCounts(0);
         },
         DimDouble(0.0, 0.0), 0, 0},
        {"PanelMotherZero", 100.0,
         [](XmlEdit &e) {
             // The zero affects only what is computed from it. The shift has no valid fraction, so
             // the count across is 0, while 50 / 50 still gives 1 row and the output keeps the
             // panel area of 300 x 50.
             e.setPanelType(XmlEdit::IDX_PANEL_C), e.setPanelOffsetMother(0);
             e.setPanelScanSize(300.0), e.setPanelFeedSize(50.0);
         },
         DimDouble(300.0, 50.0), 0, 1},
        {"JobWidthZero", 0.0,
         [](XmlEdit &e) {
             // 300 mm divided by a job width of 0 must give 0 panels across, not an infinity
             // turned into an int. The output size needs no division and stays 300 x 50.
             e.setPanelType(XmlEdit::IDX_PANEL_A), e.setPanelScanSize(300.0);
             e.setPanelFeedSize(50.0);
         },
         DimDouble(300.0, 50.0), 0, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto job =
            makeJob(QStringLiteral("20240104_000000_%1").arg(++n, 3, 10, QLatin1Char('0')), c.width,
                    50.0, c.configure);
        EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, job.get()), c.output);
        EXPECT_EQ(JobSizeCalc::getScanPanelNm(job.get()), c.across);
        EXPECT_EQ(JobSizeCalc::getFeedPanelNm(job.get()), c.along);
        // Checked in every case, because a floating-point division by 0 raises no error: it yields
        // an infinity or NaN that would pass on into later sizes.
        EXPECT_TRUE(std::isfinite(JobSizeCalc::getPanelScanOffset(job.get())));
        // With no panels across, even panel 1, 1 must be empty. The seal case also has 0 across
        // but is left out of this check.
        if (c.across == 0 && job->getEditParam()->queryPaneling() != XmlEdit::IDX_PANEL_SEAL) {
            EXPECT_EQ(JobSizeCalc::getPanelSize(job.get(), 1, 1), DimDouble());
        }
    }
    EXPECT_EQ(JobSizeCalc::getJobOutputSize(&i_oPrint, nullptr), DimDouble());
    EXPECT_EQ(JobSizeCalc::getTileSize(nullptr, QPoint(1, 1)), DimDouble());
    EXPECT_EQ(JobSizeCalc::getPanelSize(nullptr, 1, 1), DimDouble());
}

// One row of tiles; columns of the given widths, one row 40 mm high, work rectangle at 0.
void divide(XmlEdit &e, const QList<double> &columns, double rowHeight)
{
    double work = 0.0;
    // Parentheses make lists of MAX_TILE_DIV entries, all without a value. Only the first
    // columns.size() scan entries and the first feed entry are filled, so the caller must not pass
    // more than MAX_TILE_DIV columns.
    QList<std::optional<double>> scan(XmlEdit::MAX_TILE_DIV), feed(XmlEdit::MAX_TILE_DIV);
    for (int i = 0; i < columns.size(); ++i) {
        scan[i] = columns.at(i);
        work += columns.at(i);
    }
    feed[0] = rowHeight;
    e.setTiling(true);
    // The work rectangle is as wide as the columns together, so both must match the job: {100,
    // 100} gives 200 for a 200 mm job.
    e.setTileWorkSize(RectDouble(0.0, 0.0, work, rowHeight));
    e.setTileScanDivision(int(columns.size())), e.setTileFeedDivision(1);
    e.setTileScanPositions(scan), e.setTileFeedPositions(feed);
}

TEST_F(JobSizeCalcTest, PrintedTileNumberNeedsRoomByTheFinalRotation)
{
    const auto job = makeJob(QStringLiteral("20240105_000000_001"), 200.0, 40.0, [](XmlEdit &e) {
        divide(e, {200.0}, 40.0);
        // The cut line is switched off explicitly because it reduces tile extensions, as the next
        // test shows.
        e.setRotate(90), e.setTilePrintNumber(true), e.setPrintCutline(false);
    });
    EXPECT_GE(JobSizeCalc::getTileExtendRight(job.get(), QPoint(1, 1)), 15.0);
    // The number needs 67.5 mm along the height and the tile has 40, so at least 27.5 must be
    // added at the top.
    EXPECT_GE(JobSizeCalc::getTileExtendTop(job.get(), QPoint(1, 1)), 67.5 - 40.0);
    EXPECT_EQ(JobSizeCalc::getTileExtendLeft(job.get(), QPoint(1, 1)), 0.0);
    // The bounds above are only minimums; this one pins the exact size, 215 x 67.5, with both
    // extensions included.
    EXPECT_EQ(JobSizeCalc::getTileSize(job.get(), QPoint(1, 1)),
              DimDouble(200.0 + 15.0, 40.0 + 67.5 - 40.0));
}

TEST_F(JobSizeCalcTest, CutLineTakesTheExtensionDownToZeroNotBelow)
{
    // Column 2 of 2 overlaps 5 mm on its right side; an outer corner mark of 4.1 (+ 1.0) leaves
    // 0.1 beyond the overlap.
    for (bool cutline : {false, true}) {
        SCOPED_TRACE(cutline ? "CutLineOn" : "CutLineOff");
        const auto job = makeJob(cutline ? QStringLiteral("20240106_000000_001")
                                         : QStringLiteral("20240106_000000_002"),
                                 200.0, 40.0, [cutline](XmlEdit &e) {
                                     divide(e, {100.0, 100.0}, 40.0);
                                     e.setTileOverlap(5.0), e.setTileOverlapRight(true);
                                     // 4.1 + 1.0 = 5.1 needed beyond the tile, less the 5.0 the
                                     // overlap already provides, leaves 0.1.
                                     e.setTileCornerScanOut(4.1);
                                     e.setPrintCutline(cutline);
                                 });
        EXPECT_DOUBLE_EQ(JobSizeCalc::getTileOverRight(job.get(), QPoint(2, 1)), 5.0);
        // Only the last column gets the right overlap; column 1 stays at 0 although the setting is
        // on.
        EXPECT_EQ(JobSizeCalc::getTileOverRight(job.get(), QPoint(1, 1)), 0.0);
        const double extend = JobSizeCalc::getTileExtendRight(job.get(), QPoint(2, 1));
        // With the cut line on, the comparison is exact, so a small negative remainder fails too.
        // Without it, 0.1 is a rounded difference and needs a tolerance.
        if (cutline)
            EXPECT_EQ(extend, 0.0);
        else
            EXPECT_NEAR(extend, 0.1, 1e-9);
    }
}

} // namespace
} // namespace kelp::editor
