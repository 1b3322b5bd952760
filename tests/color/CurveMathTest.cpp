// The curve arithmetic of the colour-adjust editors: straight and spline interpolation (the
// stored curves), and the gamma and contrast previews of the density tabs.
#include "color/AbGummaAlgorithm.h"
#include "color/AbInterpolationAlgorithm.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kelp::color {
namespace {

using Controls = AbInterpolationAlgorithm::Controls;
using Curve = AbInterpolationAlgorithm::Curve;

Controls points(std::initializer_list<QPoint> list)
{
    Controls controls;
    for (const QPoint &p : list)
        controls.insert(p.x(), p);
    return controls;
}

Curve identity(int n)
{
    Curve curve(n);
    for (int i = 0; i < n; ++i)
        curve[i] = i;
    return curve;
}

// FNV-1a over the values, so a whole curve compares exactly in one number.
std::uint64_t fingerprint(const Curve &curve)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (int value : curve) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= std::uint64_t((std::uint32_t(value) >> shift) & 0xFFu);
            hash *= 1099511628211ULL;
        }
    }
    return hash;
}

TEST(CurveMathTest, InterpolationEdgeCases)
{
    const InterpolationStraight straight;
    const InterpolationSpline spline;
    const Controls diagonal = points({{0, 0}, {255, 255}});
    EXPECT_EQ(straight.calcCurve(diagonal, 255, 255), identity(256));
    EXPECT_EQ(spline.calcCurve(diagonal, 255, 255), identity(256));

    // Slope 0.5: 0.5, 1.0 and 1.5 before the cut.
    EXPECT_EQ(straight.calcCurve(points({{0, 0}, {2, 1}}), 2, 255), Curve({0, 1, 1}));

    // Points that do not span 0 .. input maximum, or none at all, make no curve.
    EXPECT_EQ(straight.calcCurve(points({{1, 0}, {255, 255}}), 255, 255), std::nullopt);
    EXPECT_EQ(straight.calcCurve(points({{0, 0}, {254, 255}}), 255, 255), std::nullopt);
    EXPECT_EQ(straight.calcCurve(std::nullopt, 255, 255), std::nullopt);
    EXPECT_EQ(spline.calcCurve(std::nullopt, 255, 255), std::nullopt);
    EXPECT_EQ(spline.calcCurve(Controls(), 255, 255), std::nullopt);
}

TEST(CurveMathTest, SplineTruncatesAndClips)
{
    const InterpolationSpline spline;
    // One straight segment of slope 20/3: 6.67 and 13.33 are cut, not rounded (7 and 13).
    EXPECT_EQ(spline.calcCurve(points({{0, 0}, {3, 20}}), 3, 255), Curve({0, 6, 13, 20}));

    // A steep rise overshoots the range on both sides; the stored curve is clipped.
    const auto steep =
        spline.calcCurve(points({{0, 0}, {120, 0}, {128, 255}, {255, 255}}), 255, 255);
    ASSERT_TRUE(steep);
    for (int value : *steep) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 255);
    }
    const auto unclipped = InterpolationSpline().calcCurve(
        points({{0, 0}, {120, 0}, {128, 255}, {255, 255}}), 255, 100000);
    ASSERT_TRUE(unclipped);
    EXPECT_GT(*std::max_element(unclipped->cbegin(), unclipped->cend()), 255);
}

TEST(CurveMathTest, WithinCurveClampsOnlyOutsideValues)
{
    Curve curve{-5, 0, 7, 255, 256, 70000};
    AbInterpolationAlgorithm::_withinCurve(curve, 255);
    EXPECT_EQ(curve, Curve({0, 0, 7, 255, 255, 255}));
}

// Curves generated once with the stored single-precision order of steps; any change to the
// arithmetic (a fused multiply-add, double precision, a rounding call) changes a fingerprint.
TEST(CurveMathTest, StraightCurvesAreBitExact)
{
    struct Case {
        Controls controls;
        int outputMax;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {points({{0, 0}, {3, 1}, {7, 200}, {100, 101}, {255, 13}}), 255, 8409850872832674009ULL},
        {points({{0, 17}, {33, 250}, {129, 128}, {200, 3}, {255, 255}}), 255, 626272902160065655ULL},
        {points({{0, 0}, {77, 40001}, {128, 32767}, {254, 65535}, {255, 1}}), 65535,
         600604789525132982ULL},
        {points({{0, 65535}, {11, 123}, {97, 61234}, {255, 65535}}), 65535, 4940332575144300045ULL},
        {points({{0, 0}, {255, 46003}}), 65535, 6788141693252252381ULL},
        // These two round differently in double precision (one value each).
        {points({{0, 3801}, {92, 61030}, {190, 32643}, {204, 6796}, {255, 20558}}), 65535,
         3666875849537758553ULL},
        {points({{0, 61481}, {96, 32318}, {255, 49906}}), 65535, 16165593811692830484ULL},
    };
    for (const Case &c : cases) {
        const auto curve = InterpolationStraight().calcCurve(c.controls, 255, c.outputMax);
        ASSERT_TRUE(curve);
        EXPECT_EQ(fingerprint(*curve), c.expected) << fingerprint(*curve);
    }
}

TEST(CurveMathTest, GammaPreviews)
{
    EXPECT_EQ(AbGummaAlgorithm::GenGammaBase(0, 80), identity(80));
    for (int value : {50, -50}) {
        const Curve square = AbGummaAlgorithm::GenGammaBase(value, 80);
        EXPECT_EQ(square.first(), 0);
        EXPECT_EQ(square.last(), 79);
        for (int i = 1; i < 79; ++i)
            EXPECT_EQ(square[i], std::min(79, int(i * i / 80.0 + 0.5))) << i;
    }
    EXPECT_EQ(AbGummaAlgorithm::GenGammaRvs(0, 80), identity(80));

    for (const AbGummaAlgorithm *algorithm :
         {static_cast<const AbGummaAlgorithm *>(new GummaHighLight()),
          static_cast<const AbGummaAlgorithm *>(new GummaShadow())}) {
        const Curve curve = algorithm->calcCurve(20, 256);
        EXPECT_EQ(curve.first(), 0);
        EXPECT_EQ(curve.last(), 255);
        EXPECT_EQ(algorithm->calcCurve(0, 256), identity(256));
        delete algorithm;
    }

    EXPECT_EQ(GummaMiddle::genArk(0, 80), identity(80));
    for (int value : {10, 30, 50}) {
        const Curve up = GummaMiddle::genArk(value, 80);
        const Curve down = GummaMiddle::genArk(-value, 80);
        // Above and below the diagonal, each the other's mirror image about it.
        for (int i = 0; i < 80; ++i) {
            EXPECT_GE(up[i], i);
            EXPECT_LE(down[i], i);
            EXPECT_NEAR(down[up[i]], i, 1) << value << " at " << i;
        }
    }

    EXPECT_EQ(AbGummaAlgorithm::GenContrast(0), identity(80));
    const Curve steep = AbGummaAlgorithm::GenContrast(50);
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(steep[i], 0) << i;
    EXPECT_EQ(steep[39], 39);
    for (int i = 40; i < 79; ++i)
        EXPECT_EQ(steep[i], 78) << i;
    EXPECT_EQ(steep[79], 79);
}

// Highlight and shadow previews of ten points worked out by hand: at |adjust| 50 the base curve
// is i * i / 10 rounded half up, [0 0 0 1 2 3 4 5 6 9]; its inverse takes for each y the first i
// reaching y, or the one before the first that passes it; the shadow turns either by 180 degrees.
TEST(CurveMathTest, HighlightAndShadowPreviewsPickAndTurnTheGammaCurves)
{
    struct Case { const char *name; const AbGummaAlgorithm &algorithm; int adjust; Curve expected; };
    const GummaHighLight highlight;
    const GummaShadow shadow;
    const Case cases[] = {
        {"highlight raised: inverse", highlight, 50, {0, 3, 4, 5, 6, 7, 8, 8, 8, 9}},
        {"highlight lowered: base", highlight, -50, {0, 0, 0, 1, 2, 3, 4, 5, 6, 9}},
        {"shadow raised: base turned", shadow, 50, {0, 3, 4, 5, 6, 7, 8, 9, 9, 9}},
        {"shadow lowered: inverse turned", shadow, -50, {0, 1, 1, 1, 2, 3, 4, 5, 6, 9}},
        {"highlight unchanged", highlight, 0, identity(10)},
        {"shadow unchanged", shadow, 0, identity(10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.algorithm.calcCurve(c.adjust, 10), c.expected) << c.name;
}

} // namespace
} // namespace kelp::color
