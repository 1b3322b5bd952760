// Zoom steps and bounds, the displayed range round media and jobs, the origin anchor and the
// movement steps of the layout previews.
#include "layout/PreviewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelp::layout {
namespace {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

TEST(PreviewZoom, TenStepsFromFitReachTheBoundsExactly)
{
    const double fit = *PreviewGeometry::fitMagnification(801, 1000.0);
    EXPECT_DOUBLE_EQ(fit, 800.0 / 1000.0 * 25.4 / 72.0);
    const double max = fit * PreviewGeometry::zoomRange();
    const double min = fit / PreviewGeometry::zoomRange();
    EXPECT_NEAR(PreviewGeometry::zoomRange(), 9.31322574615479, 1e-13);
    double in = fit;
    double out = fit;
    for (int step = 0; step < 10; ++step) {
        in = PreviewGeometry::zoomIn(in, max);
        out = PreviewGeometry::zoomOut(out, min);
    }
    EXPECT_EQ(in, max);
    EXPECT_EQ(out, min);
    // Further steps stay at the bound.
    EXPECT_EQ(PreviewGeometry::zoomIn(max, max), max);
    EXPECT_EQ(PreviewGeometry::zoomOut(min, min), min);
    EXPECT_FALSE(PreviewGeometry::fitMagnification(801, 0.0).has_value());
    EXPECT_FALSE(PreviewGeometry::fitMagnification(801, -3.0).has_value());
}

struct SnapCase {
    const char *name;
    double magnification; // as a fraction of max (zoom in) or of min (zoom out)
    bool zoomIn;
    bool snaps;
};

class PreviewZoomSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PreviewZoomSnap, WithinHalfAStepOfABoundSnaps)
{
    const SnapCase &c = GetParam();
    const double max = 4.0;
    const double min = 0.5;
    if (c.zoomIn) {
        const double result = PreviewGeometry::zoomIn(c.magnification * max, max);
        EXPECT_EQ(result == max, c.snaps) << result;
    } else {
        const double result = PreviewGeometry::zoomOut(c.magnification * min, min);
        EXPECT_EQ(result == min, c.snaps) << result;
    }
}

// Half a step below max is max - (max - max/1.25)/2 = 0.9 max, reached from 0.72 max; half a
// step above min is 1.125 min, reached from 1.40625 min.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewZoomSnap,
                         ::testing::Values(SnapCase{"InJustAboveHalfStepSnaps", 0.7201, true, true},
                                           SnapCase{"InJustBelowHalfStepSteps", 0.7199, true, false},
                                           SnapCase{"OutJustBelowHalfStepSnaps", 1.4062, false, true},
                                           SnapCase{"OutJustAboveHalfStepSteps", 1.4063, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PreviewRange, JobRightOfTheMediaStartWidensTheRangeAndSetsTheMargin)
{
    // Roll: print area 10 mm in from the media's right edge, origin (0, 0), media 1000 mm.
    RectDouble jobs(-60.0, 0.0, 200.0, 300.0);
    const RectDouble media =
        PreviewGeometry::rollMedia(RectDouble(10.0, 0.0, 980.0, -1.0), PtDouble(0.0, 0.0), 1000.0,
                                   jobs);
    EXPECT_EQ(media, RectDouble(-10.0, -0.0, 1000.0, 0.0));
    const PreviewGeometry::Range range = PreviewGeometry::displayRange(jobs, media, {});
    EXPECT_EQ(range.oRBMargin, DimDouble(50.0, 0.0));
    EXPECT_EQ(range.oSize, DimDouble(1050.0, 300.0));

    // A job inside the media keeps the media's range and no margin.
    RectDouble inside(100.0, 20.0, 50.0, 50.0);
    const PreviewGeometry::Range plain = PreviewGeometry::displayRange(inside, media, {});
    EXPECT_EQ(plain.oRBMargin, DimDouble(0.0, 0.0));
    EXPECT_EQ(plain.oSize, DimDouble(1000.0, 70.0));
}

TEST(PreviewRange, ScanCentringShiftsTheJobsToTheMiddle)
{
    RectDouble jobs(0.0, 0.0, 200.0, 100.0);
    const RectDouble media =
        PreviewGeometry::rollMedia(RectDouble(10.0, 0.0, 980.0, -1.0), PtDouble(-1.0, 0.0), 1000.0,
                                   jobs);
    EXPECT_EQ(media.getX(), -10.0);
    EXPECT_EQ(jobs.getX(), 980.0 / 2.0 - 100.0);
    EXPECT_EQ(PreviewGeometry::displayRange(jobs, media, {}).oRBMargin, DimDouble(0.0, 0.0));
}

TEST(PreviewRange, JobsFarAwayShowOnlyWithinTheMoveLimits)
{
    const RectDouble media(0.0, 0.0, 1000.0, 0.0);
    // Feed up to 100000 mm stays in view: the limit of a move, not 50000.
    const PreviewGeometry::Range far =
        PreviewGeometry::displayRange(RectDouble(0.0, 90000.0, 100.0, 100.0), media, {});
    EXPECT_EQ(far.oSize, DimDouble(1000.0, 90100.0));
    const PreviewGeometry::Range beyond =
        PreviewGeometry::displayRange(RectDouble(-9000.0, -70000.0, 100.0, 300000.0), media, {});
    EXPECT_EQ(beyond.oRBMargin, DimDouble(5000.0, 50000.0));
    EXPECT_EQ(beyond.oSize, DimDouble(6000.0, 150000.0));
}

TEST(PreviewAnchor, FractionsStayWithinTheView)
{
    EXPECT_EQ(PreviewGeometry::anchorFraction(0.0, 1000.0), 1.0);
    EXPECT_EQ(PreviewGeometry::anchorFraction(250.0, 1000.0), 0.75);
    EXPECT_EQ(PreviewGeometry::anchorFraction(0.0, -1.0), 1.0) << "endless roll";
    EXPECT_EQ(PreviewGeometry::anchorFraction(10.0, 0.0), 1.0);
    EXPECT_EQ(PreviewGeometry::anchorFraction(1500.0, 1000.0), 0.0);
    EXPECT_EQ(PreviewGeometry::anchorFraction(-500.0, 1000.0), 1.0);
}

TEST(PreviewView, SizeFollowsTheMagnificationAndFillsTheViewport)
{
    EXPECT_EQ(PreviewGeometry::viewSize(1.0, DimDouble(254.0, 25.4), QSize(100, 100)),
              QSize(721, 100));
    EXPECT_EQ(PreviewGeometry::viewSize(-1.0, DimDouble(254.0, 508.0), QSize(100, 100)),
              QSize(721, 1441)) << "unset magnification draws at 72 dpi";
    // The anchor point of the visible part keeps its place when the view grows.
    EXPECT_EQ(PreviewGeometry::keepAnchor(100, 0.5, 200, 1000, 2000), 300);
    EXPECT_EQ(PreviewGeometry::keepAnchor(100, 1.0, 200, 0, 2000), 0);
}

TEST(PreviewMovement, StepsByLengthUnit)
{
    EXPECT_EQ(PreviewGeometry::movementItems(1),
              (QStringList{"0.25", "0.5", "1", "10", "100"}));
    EXPECT_EQ(PreviewGeometry::movementSteps(1), (QList<double>{6.35, 12.7, 25.4, 254.0, 2540.0}));
    EXPECT_EQ(PreviewGeometry::movementItems(0), (QStringList{"0.01", "0.1", "1", "10", "100"}));
    EXPECT_EQ(PreviewGeometry::movementSteps(0), (QList<double>{0.01, 0.1, 1.0, 10.0, 100.0}));
    EXPECT_EQ(PreviewGeometry::movementItems(1)[PreviewGeometry::MOVEMENT_INITIAL_INDEX], "1");
}

} // namespace
} // namespace kelp::layout
