// The RIP engine stand-in lays a page out as planes and halftones them in bands on every core,
// or halftones the page's dots as they lie when no contone file is kept: the planes, the dots
// and the ink sums must be those of the plain dot-by-dot passes.
#include "OrbCmykImage.h"
#include "OrbPlanes.h"

#include <QtCore/QRandomGenerator>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelp::vex::orb {
namespace {

// Thresholds of the 8 x 8 ordered dither, 0..63.
constexpr int planesBayer[64] = {
    0, 32, 8, 40, 2, 34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
    12, 44, 4, 36, 14, 46, 6, 38, 60, 28, 52, 20, 62, 30, 54, 22,
    3, 35, 11, 43, 1, 33, 9, 41, 51, 19, 59, 27, 49, 17, 57, 25,
    15, 47, 7, 39, 13, 45, 5, 37, 63, 31, 55, 23, 61, 29, 53, 21};

TEST(RipPlanesTest, BandsGiveThePlanesDotsAndInkOfThePlainPasses)
{
    // Widths below, at and past the 16 dots done at once and not whole bytes; heights of one
    // band and of many (with enough dots to go to several threads).
    for (const QSize size : {QSize(5, 3), QSize(16, 9), QSize(17, 20), QSize(1001, 150),
                             QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        OrbCmykImage image = OrbCmykImage::blank(size.width(), size.height());
        QRandomGenerator random(size.width() * 7 + size.height());
        for (char &byte : image.px) {
            // Mostly the ends and the thresholds' neighbours, where a dot may flip.
            const int pick = int(random.bounded(4));
            byte = char(pick == 0 ? 0 : pick == 1 ? 255 : random.bounded(256));
        }
        const VexRaster planes = orbContone(image, 3);
        ASSERT_EQ(planes.planes(), 4);
        EXPECT_EQ(planes.inks, QByteArray("\x01\x02\x03\x04", 4));
        EXPECT_EQ(planes.iPage, 3);
        std::vector<qint64> sums;
        const VexRaster dots = orbHalftoned(planes, &sums);
        ASSERT_EQ(dots.iBits, 1);
        ASSERT_EQ(dots.data.size(), dots.planeBytes() * 4);
        ASSERT_EQ(sums.size(), 4u);
        // The halftone made straight from the image's dots, without the planes, is the same
        // file: header fields, dots and sums.
        std::vector<qint64> directSums;
        const VexRaster direct = orbHalftonedProcess(image, 3, &directSums);
        EXPECT_EQ(vexRasterHeader(direct), vexRasterHeader(dots));
        EXPECT_TRUE(direct.data == dots.data);
        EXPECT_EQ(directSums, sums);
        for (int p = 0; p < 4; ++p) {
            qint64 sum = 0;
            QByteArray expectedDots(dots.planeBytes(), '\0');
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const uchar value = image.at(x, y)[p];
                    ASSERT_EQ(planes.row(p, y)[x], value) << "plane " << p << " at " << x << "," << y;
                    sum += value;
                    if (value * 64 > planesBayer[(y % 8) * 8 + x % 8] * 255 + 127)
                        expectedDots[qint64(y) * dots.rowBytes() + x / 8] |= char(0x80 >> (x % 8));
                }
            }
            EXPECT_EQ(sums[size_t(p)], sum) << "plane " << p;
            EXPECT_TRUE(dots.data.mid(p * dots.planeBytes(), dots.planeBytes()) == expectedDots)
                << "plane " << p;
        }
    }
}

// Error diffusion of small flat patches, dot by dot: the weights 7, 3, 5 and 1 sixteenths and a
// dot from 128 up make these patterns and no others ('#' a dot).
struct DiffusedPatch {
    int value;
    bool serpentine;
    std::vector<const char *> rows;
};

TEST(RipPlanesTest, ErrorDiffusionLaysTheDotsOfFlatPatches)
{
    const std::vector<DiffusedPatch> patches{
        // The error of a light tone runs to the right, then the rows below.
        {64, false, {"..........", ".#.#.#.#.#", "..........", ".#.#.#.#.#", ".........."}},
        {32, false, {"..........", "..........", "..#..#..#.", "..........", ".........."}},
        // Mid grey is a checkerboard from the first dot on.
        {128, false, {"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#."}},
        {192, true, {"##########", ".#.#.#.#.#", "##########", "##.#.#.#.#", "#.#######."}},
    };
    for (const DiffusedPatch &patch : patches) {
        SCOPED_TRACE(testing::Message() << patch.value << (patch.serpentine ? " serpentine" : ""));
        VexRaster flat;
        flat.iWidth = 10;
        flat.iHeight = int(patch.rows.size());
        flat.inks = QByteArray(1, char(VEX_INK_CYAN));
        flat.allocate();
        flat.data.fill(char(patch.value));
        OrbScreen screen;
        screen.eKind = OrbScreen::Kind::ErrorDiffusion;
        screen.bSerpentine = patch.serpentine;
        const VexRaster dots = orbHalftoned(flat, nullptr, screen);
        ASSERT_EQ(dots.iBits, 1);
        for (int y = 0; y < flat.iHeight; ++y) {
            std::string row;
            for (int x = 0; x < flat.iWidth; ++x)
                row += dots.value(0, x, y) ? '#' : '.';
            EXPECT_EQ(row, patch.rows.at(size_t(y))) << "row " << y;
        }
    }
}

// The light ink takes a tone below 128 alone at twice its value; from 128 up the dark ink rises
// to full, rounded to the nearest step, while the light ink falls by as much.
TEST(RipPlanesTest, LightInkSplitGivesEachToneItsDarkAndLightValues)
{
    const std::vector<std::array<int, 3>> tones{
        // value, dark, light
        {0, 0, 0},       {1, 0, 2},       {64, 0, 128},    {127, 0, 254},   {128, 0, 255},
        {129, 2, 253},   {160, 64, 191},  {191, 126, 129}, {192, 129, 126}, {200, 145, 110},
        {254, 253, 2},   {255, 255, 0}};
    VexRaster raster;
    raster.iWidth = int(tones.size());
    raster.iHeight = 2;
    raster.inks = QByteArray(1, char(VEX_INK_CYAN));
    raster.allocate();
    for (int y = 0; y < raster.iHeight; ++y)
        for (size_t x = 0; x < tones.size(); ++x)
            raster.row(0, y)[x] = uchar(tones[x][0]);
    orbSplitLightInk(raster, VEX_INK_CYAN, VEX_INK_LIGHT_CYAN);
    ASSERT_EQ(raster.planes(), 2);
    const int light = raster.planeOf(VEX_INK_LIGHT_CYAN);
    ASSERT_EQ(light, 1);
    for (int y = 0; y < raster.iHeight; ++y) {
        for (size_t x = 0; x < tones.size(); ++x) {
            SCOPED_TRACE(testing::Message() << "value " << tones[x][0] << " row " << y);
            EXPECT_EQ(raster.value(0, int(x), y), tones[x][1]);
            EXPECT_EQ(raster.value(light, int(x), y), tones[x][2]);
        }
    }
}

} // namespace
} // namespace kelp::vex::orb
