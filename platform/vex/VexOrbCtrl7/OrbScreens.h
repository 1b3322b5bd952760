// Inside the RIP engine stand-in: the screens that turn ink values into dots by a limit a dot
// (the ordered dithers and the AM screen), each a tile of limits that repeats over the plate.
#pragma once

#include "OrbPlanes.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace kelp::vex::orb::orbplanes {

// 8 x 8 ordered-dither thresholds (Bayer), 0..63.
inline constexpr std::array<int, 64> BAYER = {
    0, 32, 8, 40, 2, 34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
    12, 44, 4, 36, 14, 46, 6, 38, 60, 28, 52, 20, 62, 30, 54, 22,
    3, 35, 11, 43, 1, 33, 9, 41, 51, 19, 59, 27, 49, 17, 57, 25,
    15, 47, 7, 39, 13, 45, 5, 37, 63, 31, 55, 23, 61, 29, 53, 21};

// A dot is laid where value * 64 > threshold * 255 + 127, that is where the value is above
// (threshold * 255 + 127) / 64 rounded down: the cell's limits as ink values, each row of
// cells twice over (16 dots).
inline constexpr std::array<std::array<uchar, 16>, 8> LIMITS = [] {
    std::array<std::array<uchar, 16>, 8> limits{};
    for (size_t row = 0; row < 8; ++row)
        for (size_t x = 0; x < 16; ++x)
            limits[row][x] = uchar((BAYER[row * 8 + x % 8] * 255 + 127) / 64);
    return limits;
}();

// One row of ink values halftoned into out (every byte written) by 16 limits that repeat along
// it; answers the values' sum.
qint64 halftoneRow(const uchar *in, int width, const uchar *limits, uchar *out);

// The same with a limit for every dot of the row.
qint64 halftoneRowLimits(const uchar *in, int width, const uchar *limits, uchar *out);

// A screen's limits over a tile of dots that repeats across the plate: iRows rows of iWidth
// dots; the limits repeat every iWidth dots along a row, and each band of iRows rows is the band
// above moved iShift dots to the right. A screen cell (or a block of cells) repeats, so its
// limits are worked out once per plate and screen, and each row of the plate copies its row of
// the tile.
struct ScreenTile {
    int iRows = 1;
    int iWidth = 1;
    int iShift = 0;
    std::vector<uchar> limits;  // iRows x iWidth

    // The limits of dots 0 .. width of row y into out.
    void rowLimits(int y, int width, uchar *out) const
    {
        const uchar *row = limits.data() + size_t(y % iRows) * size_t(iWidth);
        // Dot x of row y is dot (x - shift * band) of the tile's row, modulo the width.
        const qint64 band = y / iRows;
        int at = int((-(qint64(iShift) % iWidth) * (band % iWidth)) % iWidth);
        if (at < 0)
            at += iWidth;
        for (int x = 0; x < width;) {
            const int run = std::min(width - x, iWidth - at);
            std::memcpy(out + x, row + at, size_t(run));
            x += run;
            at = 0;
        }
    }
};

// The tile of a plate (its ink) for the screen: the 16 x 16 ordered dither or the AM screen at
// the plate's angle. The tiles made last are kept for the next pages and RIPs.
std::shared_ptr<const ScreenTile> screenTile(const OrbScreen &screen, int ink, double scanDpi,
                                             double feedDpi);

} // namespace kelp::vex::orb::orbplanes
