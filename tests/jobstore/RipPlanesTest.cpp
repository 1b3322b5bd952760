// The RIP engine stand-in lays a page out as planes and halftones them in bands on every core,
// or halftones the page's dots as they lie when no contone file is kept: the planes, the dots
// and the ink sums must be those of the plain dot-by-dot passes.
#include "OrbBands.h"
#include "OrbCmykImage.h"
#include "OrbDiffusion.h"
#include "OrbDotRows.h"
#include "OrbPlanes.h"

#include <QtCore/QPoint>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <thread>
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

TEST(RipPlanesTest, BandsOfCallsFromSeveralThreadsAtOnceCoverEveryRowOnce)
{
    // The band helpers stay between calls and serve several callers at once (pages worked on
    // side by side), a band's work may itself cut rows into bands; every call still covers each
    // of its rows exactly once and returns only when its rows are done.
    struct Case {
        const char *name;
        int callers, rows, bandRowsMin;
        bool nested;
    };
    for (const Case &c : {Case{"one caller", 1, 3000, ORB_BAND_ROWS_MIN, false},
                          Case{"six callers", 6, 2001, ORB_BAND_ROWS_MIN, false},
                          Case{"bands of one row", 4, 37, 1, false},
                          Case{"bands that cut bands", 3, 24, 1, true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<int> wrong{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < c.callers; ++t) {
            callers.emplace_back([&] {
                for (int round = 0; round < 40; ++round) {
                    std::vector<std::atomic<int>> seen(size_t(c.rows));
                    std::atomic<int> inner{0};
                    orbForBands(c.rows, 1 << 16, [&](int from, int to) {
                        for (int row = from; row < to; ++row) {
                            ++seen[size_t(row)];
                            if (c.nested) {
                                std::vector<std::atomic<int>> own(500);
                                orbForBands(500, 1 << 16, [&](int a, int b) {
                                    for (int i = a; i < b; ++i)
                                        ++own[size_t(i)];
                                });
                                for (const std::atomic<int> &n : own)
                                    inner += n.load() == 1 ? 1 : 0;
                            }
                        }
                    }, c.bandRowsMin);
                    for (const std::atomic<int> &n : seen)
                        if (n.load() != 1)
                            ++wrong;
                    if (c.nested && inner.load() != c.rows * 500)
                        ++wrong;
                }
            });
        }
        for (std::thread &caller : callers)
            caller.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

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

// Error diffusion of any values, in every way the page may come, lays the dots of the plain
// dot-by-dot pass: each plane alone, the error in whole numbers, 7, 3, 5 and 1 sixteenths
// rounded toward zero, afresh every 64 rows, every other row right to left when serpentine.
// The ways: the contone planes (with light inks split off: more than the four planes), the
// image's dots as they lie (blocks worked on several at a time, the last ones of a page fewer or
// shorter), the rows one by one or in pieces of any size as a pipe hands them over, and the rows
// in pieces through every form of the rows side by side the processor runs (plain, 128, 256 and
// 512-bit registers). Pages narrower than the rows worked on side by side, just wider (the wide
// steps ending anywhere), a dot past a block, and pages of many blocks whose last block ends
// anywhere.
TEST(RipPlanesTest, ErrorDiffusionLaysTheDotsOfThePlainPass)
{
    // Plane p of the contone raster, dot by dot: its rows ('#' a dot) and its values' sum.
    const auto plainPass = [](const VexRaster &contone, int plane, bool serpentine,
                              qint64 *sum) {
        const int width = contone.iWidth, height = contone.iHeight;
        std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
        std::vector<int> above(size_t(width) + 2), below(size_t(width) + 2);
        *sum = 0;
        for (int y = 0; y < height; ++y) {
            if (y % 64 == 0)
                std::fill(above.begin(), above.end(), 0);
            std::fill(below.begin(), below.end(), 0);
            const bool back = serpentine && (y % 64) % 2 == 1;
            int ahead = 0;
            for (int i = 0; i < width; ++i) {
                const int x = back ? width - 1 - i : i, step = back ? -1 : 1;
                const int v = contone.row(plane, y)[x];
                *sum += v;
                const int value = v + (above[size_t(x + 1)] + ahead) / 16;
                const bool dot = v == 255 || (v != 0 && value >= 128);
                const int error = value - (dot ? 255 : 0);
                rows[size_t(y)][size_t(x)] = dot ? '#' : '.';
                ahead = error * 7;
                below[size_t(x + 1 - step)] += error * 3;
                below[size_t(x + 1)] += error * 5;
                below[size_t(x + 1 + step)] += error;
            }
            std::swap(above, below);
        }
        return rows;
    };
    const auto rowsOf = [](const VexRaster &dots, int plane) {
        std::vector<std::string> rows;
        for (int y = 0; y < dots.iHeight; ++y) {
            std::string row;
            for (int x = 0; x < dots.iWidth; ++x)
                row += dots.value(plane, x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    };
    for (const QSize size : {QSize(7, 5), QSize(37, 130), QSize(301, 640), QSize(64, 2500),
                             QSize(1, 200), QSize(3, 1100), QSize(9, 577), QSize(33, 1087),
                             QSize(21, 70), QSize(22, 70), QSize(29, 70), QSize(30, 129)}) {
        OrbCmykImage image = OrbCmykImage::blank(size.width(), size.height());
        QRandomGenerator random(size.width() * 11 + size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Flat runs of the ends and of values near the threshold, where the error piles
                // up most, among any values.
                const int pick = int(random.bounded(8)), run = (x / 9 + y / 5) % 4;
                for (int p = 0; p < 4; ++p)
                    image.at(x, y)[p] = uchar(pick < 2 ? random.bounded(256)
                                              : run == 0 ? 0 : run == 1 ? 255
                                              : run == 2 ? 127 + p % 2 : 1 + 253 * (p % 2));
            }
        }
        const VexRaster contone = orbContone(image, 1);
        VexRaster split = contone;
        orbSplitLightInk(split, VEX_INK_CYAN, VEX_INK_LIGHT_CYAN);
        orbSplitLightInk(split, VEX_INK_MAGENTA, VEX_INK_LIGHT_MAGENTA);
        ASSERT_EQ(split.planes(), 6);
        for (const bool serpentine : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                            << (serpentine ? " serpentine" : ""));
            OrbScreen screen;
            screen.eKind = OrbScreen::Kind::ErrorDiffusion;
            screen.bSerpentine = serpentine;
            std::vector<qint64> expectedSums(4);
            std::vector<std::vector<std::string>> expected;
            for (int p = 0; p < 4; ++p)
                expected.push_back(plainPass(contone, p, serpentine, &expectedSums[size_t(p)]));
            std::vector<std::pair<std::string, VexRaster>> ways;
            std::vector<qint64> dotSums;
            ways.emplace_back("from dots", orbHalftonedProcess(image, 1, &dotSums, screen));
            EXPECT_EQ(dotSums, expectedSums);
            ways.emplace_back("from planes", orbHalftoned(contone, nullptr, screen));
            for (const bool pieces : {false, true}) {
                const char *way = pieces ? "rows in pieces" : "rows one by one";
                VexRaster rows = ways.front().second;
                rows.data.fill('\x55');
                OrbRowHalftone halftone(screen, rows);
                for (int y = 0; y < size.height();) {
                    // Single rows, pieces inside a block and pieces across several.
                    const int count =
                        !pieces ? 1
                                : std::min(size.height() - y, random.bounded(3) == 0
                                                                  ? 1
                                                                  : 1 + int(random.bounded(150)));
                    halftone.rows(image.at(0, y), y, count);
                    y += count;
                }
                const std::array<qint64, 4> &rowSums = halftone.sums();
                EXPECT_EQ(std::vector<qint64>(rowSums.begin(), rowSums.end()), expectedSums) << way;
                ways.emplace_back(way, rows);
            }
            // Every form of the rows side by side the processor runs (the halftone above takes
            // the last), the rows in pieces.
            for (int form = 0; !serpentine && form < orbplanes::waveForms(); ++form) {
                const std::string way = "rows side by side, form " + std::to_string(form);
                VexRaster rows = ways.front().second;
                rows.data.fill('\x55');
                const std::unique_ptr<orbplanes::RowsDiffusion> diffusion =
                    orbplanes::waveDiffusion(size.width(), form);
                std::array<qint64, 4> rowSums{};
                for (int y = 0; y < size.height();) {
                    const int count = std::min(size.height() - y, 1 + int(random.bounded(150)));
                    diffusion->rows(image.at(0, y), y, count, rows, rowSums.data());
                    y += count;
                }
                diffusion->finish(rows, rowSums.data());
                EXPECT_EQ(std::vector<qint64>(rowSums.begin(), rowSums.end()), expectedSums) << way;
                ways.emplace_back(way, rows);
            }
            for (const auto &[way, dots] : ways) {
                for (int p = 0; p < 4; ++p) {
                    const std::vector<std::string> laid = rowsOf(dots, p);
                    for (int y = 0; y < size.height(); ++y)
                        ASSERT_EQ(laid[size_t(y)], expected[size_t(p)][size_t(y)])
                            << way << ", plane " << p << " row " << y;
                }
            }
            // Every plane of the split raster, the light inks too.
            const VexRaster splitDots = orbHalftoned(split, nullptr, screen);
            ASSERT_EQ(splitDots.planes(), split.planes());
            for (int p = 0; p < split.planes(); ++p) {
                qint64 sum = 0;
                const std::vector<std::string> plane = plainPass(split, p, serpentine, &sum);
                const std::vector<std::string> laid = rowsOf(splitDots, p);
                for (int y = 0; y < size.height(); ++y)
                    ASSERT_EQ(laid[size_t(y)], plane[size_t(y)])
                        << "split plane " << p << " row " << y;
            }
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

// Every screen gives the same halftone and ink sums whichever way the page comes: its contone
// planes, its dots as they lie (on every core), or its rows in pieces of any size as a pipe
// hands them over (error diffusion's rows then several at once, each a few dots behind the one
// above, or with serpentine rows those of several blocks). Pages as narrow as the rows'
// stagger, or a dot wider, and pages whose last block ends inside a group of rows.
TEST(RipPlanesTest, EveryScreenGivesTheSameDotsFromPlanesFromDotsAndRowByRow)
{
    std::vector<std::pair<const char *, OrbScreen>> screens;
    for (const auto kind : {OrbScreen::Kind::Ordered8, OrbScreen::Kind::Ordered16,
                            OrbScreen::Kind::ErrorDiffusion, OrbScreen::Kind::Am}) {
        OrbScreen screen;
        screen.eKind = kind;
        screens.emplace_back("plain", screen);
    }
    OrbScreen serpentine;
    serpentine.eKind = OrbScreen::Kind::ErrorDiffusion;
    serpentine.bSerpentine = true;
    screens.emplace_back("serpentine", serpentine);
    OrbScreen lines;
    lines.eKind = OrbScreen::Kind::Am;
    lines.iShape = 3;
    lines.dLpi = 61;
    lines.aAngle = {82.5, 7.5, 52.5, 22.5};
    screens.emplace_back("lines", lines);
    for (const QSize size : {QSize(5, 3), QSize(17, 70), QSize(1001, 150), QSize(333, 300),
                             QSize(14, 9), QSize(15, 67), QSize(33, 131)}) {
        OrbCmykImage image = OrbCmykImage::blank(size.width(), size.height());
        image.dScanDpi = 360;
        image.dFeedDpi = 720;
        QRandomGenerator random(size.width() * 3 + size.height());
        for (char &byte : image.px)
            byte = char(random.bounded(256));
        for (const auto &[name, screen] : screens) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " kind "
                                            << int(screen.eKind) << " " << name);
            std::vector<qint64> planeSums, dotSums;
            const VexRaster planes = orbHalftoned(orbContone(image, 1), &planeSums, screen);
            const VexRaster dots = orbHalftonedProcess(image, 1, &dotSums, screen);
            EXPECT_TRUE(dots.data == planes.data);
            EXPECT_EQ(dotSums, planeSums);
            VexRaster rows = dots;
            rows.data.fill('\x55');
            std::array<qint64, 4> rowSums{};
            {
                OrbRowHalftone halftone(screen, rows);
                for (int y = 0; y < size.height();) {
                    const int count = std::min(size.height() - y, 1 + int(random.bounded(90)));
                    halftone.rows(image.at(0, y), y, count);
                    y += count;
                }
                rowSums = halftone.sums();
            }
            EXPECT_TRUE(rows.data == planes.data);
            EXPECT_EQ(std::vector<qint64>(rowSums.begin(), rowSums.end()), planeSums);
        }
    }
}

// Every form of packing dots into planes that the processor runs gives the bytes of a plain
// bit-by-bit packing: rows whose widths are not whole bytes or whole steps of the wide forms,
// the padding bits 0, no byte past the row written. Laid dots (the error diffusion's rows: bit p
// of a byte is plane p's dot, the high bits another row's) and dots as bytes (the diffusion of
// whole blocks: 0 or 0xFF, C, M, Y, K a dot, one to four planes).
TEST(RipPlanesTest, EveryPackingGivesThePlainPackingsBytes)
{
    static constexpr uchar c_untouched = 0xA5;
    static constexpr int c_past = 16;
    // A row of width dots as a plain bit-by-bit packing gives it, dot(x) saying whether x has one.
    const auto plainRow = [](int width, const auto &dot) {
        std::vector<uchar> row(size_t(width + 7) / 8 + c_past, c_untouched);
        std::fill_n(row.begin(), (width + 7) / 8, uchar(0));
        for (int x = 0; x < width; ++x)
            if (dot(x))
                row[size_t(x / 8)] |= uchar(0x80 >> (x % 8));
        return row;
    };
    // Four planes' rows of width dots, every byte (and c_past more) not yet written.
    const auto untouchedRows = [](int width, std::array<std::vector<uchar>, 4> &rows, uchar **out) {
        for (int p = 0; p < 4; ++p) {
            rows[size_t(p)].assign(size_t(width + 7) / 8 + c_past, c_untouched);
            out[p] = rows[size_t(p)].data();
        }
    };
    const std::vector<orbplanes::WavePack> packs = orbplanes::wavePacks();
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129,
                            191, 192, 200, 1000, 4099}) {
        QRandomGenerator random(static_cast<quint32>(width));
        std::vector<uchar> laid(static_cast<size_t>(width));
        std::vector<uchar> dots(size_t(width) * 4);
        for (uchar &byte : laid)
            byte = uchar(random.bounded(256));
        for (uchar &byte : dots)
            byte = random.bounded(2) ? 0xFF : 0;
        for (size_t form = 0; form < packs.size(); ++form) {
            SCOPED_TRACE(testing::Message() << "laid, width " << width << ", form " << form);
            std::array<std::vector<uchar>, 4> rows;
            uchar *out[4];
            untouchedRows(width, rows, out);
            packs[form](laid.data(), width, out);
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(rows[size_t(p)],
                          plainRow(width, [&](int x) { return (laid[size_t(x)] >> p) & 1; }))
                    << "plane " << p;
        }
        for (int count = 1; count <= 4; ++count) {
            SCOPED_TRACE(testing::Message() << "bytes, width " << width << ", planes " << count);
            std::array<std::vector<uchar>, 4> rows;
            uchar *out[4];
            untouchedRows(width, rows, out);
            orbplanes::packDots(dots.data(), width, out, count);
            for (int p = 0; p < 4; ++p) {
                std::vector<uchar> expected(size_t(width + 7) / 8 + c_past, c_untouched);
                if (p < count)
                    expected = plainRow(width, [&](int x) { return dots[size_t(x) * 4 + size_t(p)]; });
                EXPECT_EQ(rows[size_t(p)], expected) << "plane " << p;
            }
        }
    }
}

// The AM screen keeps tone: a flat value v lays v / 255 of a plate's dots within a few per cent,
// for every dot shape, ruling and angle, at square and unequal resolutions. (A threshold taken
// straight from the round dot's distance laid half as much ink again in the mid-tones.)
TEST(RipPlanesTest, AmScreenLaysTheInkAskedForAtEveryShapeRulingAndAngle)
{
    struct Resolution {
        double scan, feed;
    };
    const Resolution resolutions[] = {{360, 360}, {720, 540}};
    const double rulings[] = {30, 45, 60, 100};
    const std::array<double, 4> angleSets[] = {{15, 75, 0, 45}, {82.5, 7.5, 52.5, 22.5},
                                               {-30, 400, 33.3, 90}};
    const int tints[] = {13, 64, 128, 191, 242};  // 5, 25, 50, 75, 95 %
    constexpr int side = 256;
    for (const Resolution res : resolutions) {
        for (int shape = 0; shape <= AM_SHAPE_MAX; ++shape) {
            for (const double lpi : rulings) {
                for (const auto &angles : angleSets) {
                    OrbScreen screen;
                    screen.eKind = OrbScreen::Kind::Am;
                    screen.dLpi = lpi;
                    screen.iShape = shape;
                    screen.aAngle = angles;
                    for (const int tint : tints) {
                        SCOPED_TRACE(testing::Message()
                                     << res.scan << "x" << res.feed << " dpi, shape " << shape
                                     << ", " << lpi << " lpi, tint " << tint);
                        OrbCmykImage image = OrbCmykImage::blank(side, side);
                        image.dScanDpi = res.scan;
                        image.dFeedDpi = res.feed;
                        image.px.fill(char(tint));
                        const VexRaster dots = orbHalftoned(orbContone(image, 1), nullptr, screen);
                        for (int p = 0; p < 4; ++p) {
                            const double covered =
                                double(vexCountDots(dots.row(p, 0), dots.planeBytes()))
                                / (double(side) * side);
                            EXPECT_NEAR(covered, tint / 255.0, 0.03)
                                << "plate " << p << " at " << angles[size_t(p)] << " degrees";
                        }
                    }
                }
            }
        }
    }
}

// Each dot shape of the screen tab's list lays its own pattern: no two codes print alike at a
// light and a dark tint (a code read as another shape, or as round, prints the wrong dot).
// Euclidean dots are round up to half the cell, so the dark tint tells them apart.
TEST(RipPlanesTest, EveryDotShapeLaysItsOwnDots)
{
    std::vector<QByteArray> laid;
    for (int shape = 0; shape <= AM_SHAPE_MAX; ++shape) {
        OrbScreen screen;
        screen.eKind = OrbScreen::Kind::Am;
        screen.dLpi = 20;
        screen.aAngle = {0, 0, 0, 0};
        screen.iShape = shape;
        QByteArray black;
        for (const int tint : {90, 170}) {
            OrbCmykImage image = OrbCmykImage::blank(128, 128);
            image.dScanDpi = 360;
            image.dFeedDpi = 360;
            image.px.fill(char(tint));
            const VexRaster dots = orbHalftoned(orbContone(image, 1), nullptr, screen);
            black += QByteArray(reinterpret_cast<const char *>(dots.row(3, 0)),
                                qsizetype(dots.planeBytes()));
        }
        for (size_t other = 0; other < laid.size(); ++other)
            EXPECT_NE(black, laid[other]) << "shape " << shape << " prints as shape " << other;
        laid.push_back(black);
    }
}

// The ellipse dot's long axis lies across the screen's lines, along the screen's angle, whatever
// the angle: in a light tint its dots reach further along the angle than across it (more pairs
// of inked dots a few dots apart that way), as a round dot's do not. An ellipse turned a quarter
// keeps the tone and differs from every other shape, so only its orientation shows it.
TEST(RipPlanesTest, EllipseDotsLieAlongTheScreenAngle)
{
    struct Case {
        double angle;
        QPoint along, across;  // steps of about four dots
    };
    const Case cases[] = {
        {0, {4, 0}, {0, 4}},
        {90, {0, 4}, {4, 0}},
        {45, {3, 3}, {-3, 3}},
        {135, {-3, 3}, {3, 3}},
        {15, {4, 1}, {-1, 4}},
    };
    constexpr int ROUND = 0, ELLIPSE = 1;
    constexpr int side = 256;
    for (const Case &c : cases) {
        // Inked pairs of the black plate one step apart, for the round dot and the ellipse.
        std::array<std::pair<qint64, qint64>, 2> pairs{};
        for (const int shape : {ROUND, ELLIPSE}) {
            OrbScreen screen;
            screen.eKind = OrbScreen::Kind::Am;
            screen.dLpi = 20;
            screen.iShape = shape;
            screen.aAngle = {c.angle, c.angle, c.angle, c.angle};
            OrbCmykImage image = OrbCmykImage::blank(side, side);
            image.dScanDpi = 360;
            image.dFeedDpi = 360;
            image.px.fill(char(77));  // 30 %
            const VexRaster dots = orbHalftoned(orbContone(image, 1), nullptr, screen);
            const auto inked = [&dots](int x, int y) {
                return x >= 0 && y >= 0 && x < side && y < side && dots.value(3, x, y) != 0;
            };
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    if (!inked(x, y))
                        continue;
                    pairs[size_t(shape)].first += inked(x + c.along.x(), y + c.along.y());
                    pairs[size_t(shape)].second += inked(x + c.across.x(), y + c.across.y());
                }
        }
        SCOPED_TRACE(testing::Message() << c.angle << " degrees: round " << pairs[ROUND].first
                                        << " along, " << pairs[ROUND].second << " across; ellipse "
                                        << pairs[ELLIPSE].first << " along, "
                                        << pairs[ELLIPSE].second << " across");
        EXPECT_GT(pairs[ELLIPSE].first, pairs[ROUND].first);
        EXPECT_LT(pairs[ELLIPSE].second, pairs[ROUND].second);
        EXPECT_GT(pairs[ELLIPSE].first, pairs[ELLIPSE].second);
    }
}

} // namespace
} // namespace kelp::vex::orb
