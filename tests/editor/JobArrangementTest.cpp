// Job placement on the print area: nest rows, sequential stacking, the start offsets of a block
// by place policy and origin, adding jobs below the others, and the layout's rectangle.
#include "EditorTestSupport.h"

#include "editor/ArrangementCondition.h"
#include "editor/ArrangementNest.h"
#include "editor/ArrangementSequential.h"
#include "editor/PlaceAlignParam.h"

#include "settings/PropEditorWindow.h"

#include <gtest/gtest.h>

namespace kelp::editor {
namespace {

using namespace editortest;

class JobArrangementTest : public EditorFixture {
protected:
    IfJobArrangement::JobList jobsOfWidths(const QList<double> &widths, double height = 100.0)
    {
        IfJobArrangement::JobList jobs;
        for (int i = 0; i < widths.size(); ++i)
            jobs.append(
                makeJob(QStringLiteral("20240201_000000_%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                        widths.at(i), height));
        return jobs;
    }
};

TEST_F(JobArrangementTest, NestFillsRowsNarrowerThanThePrintArea)
{
    struct Case {
        const char *name;
        QList<double> widths;
        QList<PtDouble> offsets;
    };
    // Print area 1000 wide, margin 10 across and 5 along, jobs 100 high.
    const Case cases[] = {
        {"TwoOf400ShareARowTheThirdStartsANewOne",
         {400.0, 400.0, 400.0},
         {PtDouble(0.0, 0.0), PtDouble(410.0, 0.0), PtDouble(0.0, 105.0)}},
        {"ARowReachingExactly1000StartsANewOne",
         {495.0, 495.0},
         {PtDouble(0.0, 0.0), PtDouble(0.0, 105.0)}},
        {"AJobWiderThanTheAreaStartsItsRowAlone",
         {300.0, 1200.0, 300.0},
         {PtDouble(0.0, 0.0), PtDouble(0.0, 105.0), PtDouble(0.0, 210.0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oLayout.clearJobs();
        const auto jobs = jobsOfWidths(c.widths);
        ArrangementNest().rearrangement(i_oArea, DimDouble(10.0, 5.0), jobs);
        for (int i = 0; i < jobs.size(); ++i)
            EXPECT_EQ(offsetOf(jobs.at(i)), c.offsets.at(i)) << "job " << i;
    }
}

TEST_F(JobArrangementTest, SequentialStacksJobsAtOneScanOffset)
{
    const auto jobs =
        IfJobArrangement::JobList{makeJob(QStringLiteral("20240202_000000_001"), 300.0, 500.0),
                                  makeJob(QStringLiteral("20240202_000000_002"), 200.0, 400.0)};
    ArrangementSequential().rearrangement(i_oArea, DimDouble(10.0, 5.0), jobs);
    EXPECT_EQ(offsetOf(jobs.at(0)), PtDouble(0.0, 0.0));
    EXPECT_EQ(offsetOf(jobs.at(1)), PtDouble(0.0, 505.0));
}

TEST_F(JobArrangementTest, BlockStartFollowsPolicyAndOrigin)
{
    struct Case {
        const char *name;
        int scanPolicy;
        PtDouble origin;
        double blockWidth;
        double expectedX;
    };
    // One job the width of the block, sequentially placed on a 1000 mm wide area.
    const Case cases[] = {
        {"StartEndsTheBlockAtTheFarSide", 0, PtDouble(300.0, 0.0), 800.0, -100.0},
        {"StartWiderThanTheAreaStartsAtTheStart", 0, PtDouble(300.0, 0.0), 1200.0, -300.0},
        {"StartWithRoomStaysAtTheOrigin", 0, PtDouble(100.0, 0.0), 800.0, 0.0},
        {"CentreWithoutScanOriginIsStartWithAnchorZero", 1, PtDouble(-1.0, 0.0), 400.0, 0.0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setArea(1000.0, 2000.0, c.scanPolicy, 0, c.origin);
        const auto job =
            makeJob(QStringLiteral("20240203_000000_%1").arg(++n, 3, 10, QLatin1Char('0')),
                    c.blockWidth, 100.0);
        ArrangementSequential().rearrangement(i_oArea, DimDouble(), {job});
        EXPECT_DOUBLE_EQ(offsetOf(job).getX(), c.expectedX);
        // The anchor is the start edge, so the rectangle begins at the offset.
        EXPECT_DOUBLE_EQ(
            ArrangementCondition::getArrangementRect(&i_oPrint, i_oArea, job.get()).getX(),
            c.expectedX);
    }
}

// Every branch of the block start rule on both axes, on a 1000 mm area, worked from the rule:
// centre, end and start, each wider than the area, running past the far side, or with room;
// a scan origin of -1 counts as 0 and turns centring off, a feed origin of -1 stays -1.
TEST_F(JobArrangementTest, BlockStartOffsetsFollowTheRuleOnBothAxes)
{
    struct Case {
        const char *name;
        int policy;
        double origin;
        double size;
        double scan, feed;
    };
    const Case cases[] = {
        {"centre, wider than the area", 1, 300, 1200, -400, -400},
        {"centre, past the far side", 1, 800, 600, -400, -400},
        {"centre, half before the origin", 1, 300, 800, -300, -300},
        {"centre, with room both ways", 1, 500, 600, -300, -300},
        {"end, wider than the area", 2, 300, 1200, -500, -500},
        {"end, longer than the origin", 2, 300, 800, -300, -300},
        {"end, with room", 2, 900, 800, -800, -800},
        {"start, wider than the area", 0, 300, 1200, -300, -300},
        {"start, past the far side", 0, 300, 800, -100, -100},
        {"start, with room", 0, 100, 800, 0, 0},
        {"other policy counts as start", 5, 300, 800, -100, -100},
        // Without an origin: the scan takes 0 and does not centre; the feed keeps -1.
        {"no origin, start, wider than the area", 0, -1, 1200, 0, 1},
        {"no origin, centre", 1, -1, 400, 0, 1},
        {"no origin, end", 2, -1, 400, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrangementCondition::Place place;
        place.iPolicyScan = place.iPolicyFeed = c.policy;
        place.dAreaWidth = place.dAreaHeight = 1000.0;
        place.dOrgX = place.dOrgY = c.origin;
        EXPECT_DOUBLE_EQ(ArrangementCondition::_getStartScanOffset(place, c.size), c.scan);
        EXPECT_DOUBLE_EQ(ArrangementCondition::_getStartFeedOffset(place, c.size), c.feed);
    }
}

// Whole placements on a 1000 x 2000 mm area with margins 10 and 5, worked from the rules: the
// block measured (widest row; row heights, the tallest job of each, with margins between),
// started by the policies and origin, and each job anchored by its own size (nest) or by the
// widest job across and its own height along (sequential).
TEST_F(JobArrangementTest, PlacementsMeasureTheBlockAndAnchorEachJob)
{
    struct Case {
        const char *name;
        bool sequential;
        int scanPolicy, feedPolicy;
        PtDouble origin;
        QList<DimDouble> sizes;
        QList<PtDouble> offsets;
    };
    // Nest rows of these four: (400 x 150, 400 x 100) 810 wide and 150 high, then
    // (400 x 80, 300 x 60) 710 wide and 80 high 155 further on; the block is 810 x 235.
    const QList<DimDouble> four = {DimDouble(400, 150), DimDouble(400, 100), DimDouble(400, 80),
                                   DimDouble(300, 60)};
    const Case cases[] = {
        {"nest from the start", false, 0, 0, PtDouble(0, 0), four,
         {PtDouble(0, 0), PtDouble(410, 0), PtDouble(0, 155), PtDouble(410, 155)}},
        // The block ends at the far origins: it starts at (-810, -235); each offset is its far
        // edge.
        {"nest to the end", false, 2, 2, PtDouble(1000, 2000), four,
         {PtDouble(-410, -85), PtDouble(0, -135), PtDouble(-410, 0), PtDouble(-100, -20)}},
        // 495 + 10 + 495 reaches 1000: two rows, a block of 495 x 205, centred on (500, 1000).
        {"nest centred, a row exactly the area's width", false, 1, 1, PtDouble(500, 1000),
         {DimDouble(495, 100), DimDouble(495, 100)}, {PtDouble(0, -52.5), PtDouble(0, 52.5)}},
        // The block is 500 x 155 ending at (1000, 2000): across, both are anchored by the
        // widest; along, each by its own height.
        {"sequential to the end", true, 2, 2, PtDouble(1000, 2000),
         {DimDouble(300, 100), DimDouble(500, 50)}, {PtDouble(0, -55), PtDouble(0, 0)}},
        {"sequential centred", true, 1, 1, PtDouble(500, 1000),
         {DimDouble(300, 100), DimDouble(500, 50)}, {PtDouble(0, -27.5), PtDouble(0, 52.5)}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oLayout.clearJobs();
        setArea(1000.0, 2000.0, c.scanPolicy, c.feedPolicy, c.origin);
        IfJobArrangement::JobList jobs;
        for (const DimDouble &size : c.sizes)
            jobs.append(makeJob(QStringLiteral("20240207_000000_%1").arg(++n, 3, 10, QLatin1Char('0')),
                                size.getWidth(), size.getHeight()));
        if (c.sequential)
            ArrangementSequential().rearrangement(i_oArea, DimDouble(10.0, 5.0), jobs);
        else
            ArrangementNest().rearrangement(i_oArea, DimDouble(10.0, 5.0), jobs);
        for (int i = 0; i < jobs.size(); ++i)
            EXPECT_EQ(offsetOf(jobs.at(i)), c.offsets.at(i)) << "job " << i;
    }
}

TEST_F(JobArrangementTest, AddedJobsGoBelowTheOthersWhichStay)
{
    const auto jobs = jobsOfWidths({400.0, 400.0});
    ArrangementNest().rearrangement(i_oArea, DimDouble(10.0, 5.0), jobs);
    IfJobArrangement::JobList all = jobs;
    const auto added = makeJob(QStringLiteral("20240204_000000_001"), 300.0, 50.0);
    all.append(added);
    added->getPositionJob()->setOffset(PtDouble(777.0, 777.0));
    for (IfJobArrangement *strategy : std::initializer_list<IfJobArrangement *>{
             new ArrangementNest, new ArrangementSequential}) {
        std::unique_ptr<IfJobArrangement> owner(strategy);
        strategy->arrangement(&i_oPrint, i_oArea, DimDouble(10.0, 5.0), all,
                              QStringList{added->getSubDir()});
        EXPECT_EQ(offsetOf(jobs.at(0)), PtDouble(0.0, 0.0));
        EXPECT_EQ(offsetOf(jobs.at(1)), PtDouble(410.0, 0.0));
        EXPECT_EQ(offsetOf(added), PtDouble(0.0, 105.0));
    }
    // No names: nothing moves.
    added->getPositionJob()->setOffset(PtDouble(1.0, 2.0));
    ArrangementNest().arrangement(&i_oPrint, i_oArea, DimDouble(10.0, 5.0), all, QStringList());
    EXPECT_EQ(offsetOf(added), PtDouble(1.0, 2.0));
}

TEST_F(JobArrangementTest, EndAndCentrePoliciesAnchorTheOffset)
{
    // End policy along the feed: the offset is the job's far edge, the rectangle lies before it.
    setArea(1000.0, 2000.0, 2, 2, PtDouble(0.0, 0.0));
    const auto job = makeJob(QStringLiteral("20240205_000000_001"), 400.0, 100.0);
    const PtDouble corner = ArrangementCondition::_getJobPosition(i_oArea, DimDouble(400.0, 100.0),
                                                                  PtDouble(1000.0, 2000.0));
    EXPECT_EQ(corner, PtDouble(600.0, 1900.0));
    ArrangementSequential().rearrangement(i_oArea, DimDouble(), {job});
    const RectDouble rect = ArrangementCondition::getArrangementRect(&i_oPrint, i_oArea, job.get());
    EXPECT_EQ(offsetOf(job), PtDouble(400.0, 100.0));
    EXPECT_EQ(rect, RectDouble(0.0, 0.0, 400.0, 100.0));
}

TEST_F(JobArrangementTest, LayoutRectangleOfAMultiPageFirstJobIsThatJobsOnly)
{
    i_oPrint.setSendFfEveryPage(false);
    const auto pages = makeJob(QStringLiteral("20240206_000000_001"), 100.0, 50.0, {}, 3);
    const auto other = makeJob(QStringLiteral("20240206_000000_002"), 100.0, 50.0);
    pages->getPositionJob()->setOffset(PtDouble(0.0, 0.0));
    other->getPositionJob()->setOffset(PtDouble(500.0, 500.0));
    // Three pages without nest or form feed: 3 x 50 high.
    EXPECT_EQ(ArrangementCondition::getArrangementRect(&i_oPrint, i_oArea, {pages, other}),
              RectDouble(0.0, 0.0, 100.0, 150.0));
    EXPECT_EQ(ArrangementCondition::getArrangementRect(&i_oPrint, i_oArea, {other, pages}),
              RectDouble(0.0, 0.0, 600.0, 550.0));
    EXPECT_EQ(ArrangementCondition::getArrangementRect(&i_oPrint, i_oArea, {}), RectDouble());
    EXPECT_FALSE(ArrangementCondition::getJobsArrangementRect(&i_oPrint, i_oArea, {pages},
                                                              QStringList{pages->getSubDir()}));
}

TEST_F(JobArrangementTest, PlaceParametersDefaultToNestWithoutMargins)
{
    const auto &window = settings::PropEditorWindow::getInstance();
    EXPECT_EQ(PlaceAlignParam::fromEditorWindow(window), PlaceAlignParam());
    EXPECT_EQ(PlaceAlignParam().getAlignPolicy(), PlaceAlignParam::IDX_PLCY_NEST);
    settings::PropEditorWindow::disposeInstance();
}

} // namespace
} // namespace kelp::editor
