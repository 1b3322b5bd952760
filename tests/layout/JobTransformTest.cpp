// How a job's preview image is scaled, rotated and mirrored onto the layout, where its copies,
// pages and panels lie, and which part of a page a trimmed or partial draw takes.
#include "LayoutTestSupport.h"

#include "layout/JobAffineMoveDuplicate.h"
#include "layout/JobAffineMovePages.h"
#include "layout/JobDrawer.h"
#include "layout/JobPainter.h"

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;

class JobTransformTest : public LayoutFixture {};

TEST_F(JobTransformTest, QuarterTurnScalesThePreviewOntoTheRotatedOutput)
{
    const auto job = makeImageJob(QStringLiteral("20240101_000000_001"), 100.0, 200.0,
                                  {Qt::red}, QSize(400, 300),
                                  [](XmlEdit &e) { e.setRotate(90); });
    JobPainter painter(&i_oPrint, &i_oArea, job);
    const gui::StrategicCanvas canvas = canvasOf(QSize(500, 700));
    const QTransform general = painter._createGeneralAffine(canvas);
    // The rotated image is 300 x 400 px; it fills 283.46 x 566.93 dots.
    const QPointF corner = general.map(QPointF(400.0, 0.0));
    const QRectF bounds = general.mapRect(QRectF(0.0, 0.0, 400.0, 300.0));
    EXPECT_NEAR(bounds.width(), 100.0 / 25.4 * 72.0, 1e-9);
    EXPECT_NEAR(bounds.height(), 200.0 / 25.4 * 72.0, 1e-9);
    EXPECT_NEAR(bounds.left(), 0.0, 1e-9);
    EXPECT_NEAR(bounds.top(), 0.0, 1e-9);
    // Scale factors (283.46/300, 566.93/400): image x runs up the output after the turn.
    EXPECT_NEAR(corner.x(), 0.0, 1e-9);
    EXPECT_NEAR(corner.y(), 0.0, 1e-9);
    const QPointF origin = general.map(QPointF(0.0, 0.0));
    EXPECT_NEAR(origin.y(), 400.0 * (200.0 / 25.4 * 72.0) / 400.0, 1e-9);
    EXPECT_NEAR(general.map(QPointF(0.0, 300.0)).x(), 300.0 * (100.0 / 25.4 * 72.0) / 300.0, 1e-9);
}

TEST_F(JobTransformTest, MirrorComesBeforeTheRotation)
{
    // A quarter turn of a mirrored 200 x 100 px page onto 50 x 100 mm: mirrored first, the
    // image's top-left corner stays at the top-left and its top-right corner ends bottom-left;
    // turned first, the top-left corner would end outside the output.
    const auto job = makeImageJob(QStringLiteral("20240101_000000_002"), 50.0, 100.0, {Qt::red},
                                  QSize(200, 100), [](XmlEdit &e) {
                                      e.setRotate(90);
                                      e.setMirror(true);
                                  });
    JobPainter painter(&i_oPrint, &i_oArea, job);
    const gui::StrategicCanvas canvas = canvasOf(QSize(300, 300));
    const QTransform general = painter._createGeneralAffine(canvas);
    const QPointF topLeft = general.map(QPointF(0.0, 0.0));
    const QPointF topRight = general.map(QPointF(200.0, 0.0));
    EXPECT_NEAR(topLeft.x(), 0.0, 1e-9);
    EXPECT_NEAR(topLeft.y(), 0.0, 1e-9);
    EXPECT_NEAR(topRight.x(), 0.0, 1e-9);
    EXPECT_NEAR(topRight.y(), 100.0 / 25.4 * 72.0, 1e-9);
}

TEST_F(JobTransformTest, CopyThreeOfTwoAcrossLiesInColumnOneRowTwo)
{
    const auto job = makeImageJob(QStringLiteral("20240101_000000_003"), 100.0, 50.0, {Qt::red},
                                  QSize(200, 100), [](XmlEdit &e) {
                                      e.setDuplicateCount(3);
                                      e.setDuplicateScanCount(2);
                                      e.setDuplicateMarginScan(5.0);
                                      e.setDuplicateMarginFeed(7.0);
                                  });
    EXPECT_EQ(JobAffineMoveDuplicate::duplicateOffset(job.get(), 1), PtDouble(0.0, 0.0));
    EXPECT_EQ(JobAffineMoveDuplicate::duplicateOffset(job.get(), 2), PtDouble(105.0, 0.0));
    EXPECT_EQ(JobAffineMoveDuplicate::duplicateOffset(job.get(), 3), PtDouble(0.0, 57.0));

    // In the viewer copy 3 lies one copy and margin higher than copy 1, in the same column.
    JobAffineMoveDuplicate move(job, &i_oArea, &i_oPrint);
    const gui::StrategicCanvas canvas = canvasOf(QSize(400, 400));
    const PtDouble first = move.getPosition(canvas);
    move.setDuplicateNumber(3);
    const PtDouble third = move.getPosition(canvas);
    EXPECT_DOUBLE_EQ(third.getX(), first.getX());
    EXPECT_NEAR(first.getY() - third.getY(), 57.0 / 25.4 * 72.0, 1e-9);
}

TEST_F(JobTransformTest, PagesStackBelowEachOtherWithTheirCopies)
{
    const auto job = makeImageJob(QStringLiteral("20240101_000000_004"), 100.0, 50.0,
                                  {Qt::red, Qt::blue}, QSize(200, 100), [](XmlEdit &e) {
                                      e.setDuplicateCount(3);
                                      e.setDuplicateScanCount(2);
                                      e.setDuplicateMarginFeed(2.0);
                                      e.setPageMarginFeed(10.0);
                                  });
    i_oPrint.setSendFfEveryPage(false);
    // Two rows of copies a page; page 2 starts below them and the page margin.
    EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 1, 3), PtDouble(0.0, 52.0));
    EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 2, 1), PtDouble(0.0, 112.0));
    EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 2, 2), PtDouble(100.0, 112.0));
}

// Form-fed pages lie apart by the after margin, the feed after printing (only on a model that
// feeds after printing), the model's form-feed margin and the before margin; the page gap of the
// edit parameters no longer counts.
TEST_F(JobTransformTest, FormFedPagesLieApartByTheMarginsTheAfterFeedAndTheModelsMargin)
{
    const auto job = makeImageJob(QStringLiteral("20240101_000000_006"), 100.0, 50.0,
                                  {Qt::red, Qt::green, Qt::blue}, QSize(200, 100),
                                  [](XmlEdit &e) { e.setPageMarginFeed(10.0); });
    i_oPrint.setSendFfEveryPage(true);
    i_oPrint.setBeforeMargin(3.0), i_oPrint.setAfterMargin(7.0), i_oPrint.setAfterFeed(4.0);
    struct Case {
        const char *name;
        bool feedsAfter;
        double ffMargin;
        double gap;
    };
    const Case cases[] = {
        {"BothMarginsAndTheModelsMargin", false, 50.0, 3.0 + 7.0 + 50.0},
        {"AModelThatFeedsAfterPrintingAddsTheAfterFeed", true, 50.0, 3.0 + 7.0 + 4.0 + 50.0},
        {"AModelWithoutAFormFeedMargin", true, 0.0, 3.0 + 7.0 + 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPrinter->oModel_m.insert(QStringLiteral("O_AfterFeed"), c.feedsAfter ? 1.0 : 0.0);
        i_oPrinter->oModel_m.insert(QStringLiteral("FF_Margin"), c.ffMargin);
        EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 1, 1), PtDouble(0.0, 0.0));
        EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 2, 1),
                  PtDouble(0.0, 50.0 + c.gap));
        EXPECT_EQ(JobAffineMovePages::pageOffset(job.get(), &i_oPrint, 3, 1),
                  PtDouble(0.0, 2 * (50.0 + c.gap)));
    }
}

TEST_F(JobTransformTest, CentrePolicyWithScanCentringShiftsOnlyTheFeed)
{
    const auto job = makeImageJob(QStringLiteral("20240101_000000_005"), 100.0, 50.0, {Qt::red},
                                  QSize(200, 100));
    setArea(1000.0, -1.0, 1, 1, PtDouble(-1.0, 0.0));
    JobAffineMoveDuplicate move(job, &i_oArea, &i_oPrint);
    EXPECT_EQ(move._getPolicyMove(DimDouble(100.0, 50.0)), DimDouble(0.0, 25.0));
    setArea(1000.0, -1.0, 1, 1, PtDouble(0.0, 0.0));
    EXPECT_EQ(move._getPolicyMove(DimDouble(100.0, 50.0)), DimDouble(50.0, 25.0));
    setArea(1000.0, -1.0, 2, 0, PtDouble(0.0, 0.0));
    EXPECT_EQ(move._getPolicyMove(DimDouble(100.0, 50.0)), DimDouble(100.0, 0.0));
}

// Output 100 x 50 mm, preview 200 x 100 px (2 px a mm unturned); rect (10, 5, 30, 20) mm.
struct PartialCase {
    const char *name;
    int rotate;
    bool mirror;
    std::optional<int> addRotate;
    QRect source;
    QSize destination;
};

class PartialRange : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialRange, SourceFollowsRotationAndMirror)
{
    const PartialCase &c = GetParam();
    // A job turned a quarter has a 50 x 100 output, whose height pairs with the preview width.
    const DimDouble output = c.rotate % 180 == 90 ? DimDouble(50.0, 100.0) : DimDouble(100.0, 50.0);
    const JobDrawer::Partial part = JobDrawer::partialRange(
        output, QSize(200, 100), c.rotate, c.mirror, c.addRotate, RectDouble(10.0, 5.0, 30.0, 20.0));
    EXPECT_EQ(part.oSource, c.source);
    EXPECT_EQ(part.oDestination, c.destination);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartialRange,
    ::testing::Values(
        // 0: x from S.w-R.x-R.w (60) to S.w-R.x (90) mm, y from S.h-R.y-R.h (25) to 45 mm.
        PartialCase{"Plain", 0, false, std::nullopt, QRect(120, 50, 60, 40), QSize(60, 40)},
        PartialCase{"Mirrored", 0, true, std::nullopt, QRect(20, 50, 60, 40), QSize(60, 40)},
        // 90 on a 50 x 100 output: x from R.y (5) to 25, y from S.w-R.x-R.w (10) to 40.
        PartialCase{"Quarter", 90, false, std::nullopt, QRect(10, 20, 40, 60), QSize(40, 60)},
        PartialCase{"QuarterMirrored", 90, true, std::nullopt, QRect(150, 20, 40, 60),
                    QSize(40, 60)},
        PartialCase{"Half", 180, false, std::nullopt, QRect(20, 10, 60, 40), QSize(60, 40)},
        PartialCase{"HalfMirrored", 180, true, std::nullopt, QRect(120, 10, 60, 40),
                    QSize(60, 40)},
        PartialCase{"ThreeQuarters", 270, false, std::nullopt, QRect(150, 20, 40, 60),
                    QSize(40, 60)},
        PartialCase{"ThreeQuartersMirrored", 270, true, std::nullopt, QRect(10, 20, 40, 60),
                    QSize(40, 60)},
        // A tile turned 90 on a job at 270 draws at 0 with the output's sides swapped back.
        PartialCase{"TileTurnCancelsJobTurn", 270, false, 90, QRect(120, 50, 60, 40),
                    QSize(60, 40)},
        PartialCase{"OddAngleDrawsNothing", 45, false, std::nullopt, QRect(), QSize()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kelp::layout
