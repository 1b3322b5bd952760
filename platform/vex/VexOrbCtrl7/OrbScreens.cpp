#include "OrbScreens.h"

#include "OrbDotRows.h"

#include <cmath>
#include <mutex>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kelp::vex::orb::orbplanes {

// One row of ink values halftoned into out (every byte written); answers the values' sum.
// PerDot: limits holds a limit for every dot of the row; else 16 limits that repeat along it.
template <bool PerDot>
qint64 halftoneRowWith(const uchar *in, int width, const uchar *limits, uchar *out)
{
    qint64 sum = 0;
    int x = 0;
#if defined(__SSE2__)
    const __m128i repeated = _mm_loadu_si128(reinterpret_cast<const __m128i *>(limits));
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; x + 16 <= width; x += 16) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
        const __m128i limit =
            PerDot ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(limits + x)) : repeated;
        // Above the limit where the saturated difference is not 0.
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(values, limit), zero));
        const unsigned dots = ~unsigned(none) & 0xFFFFu;
        out[x / 8] = REVERSED[dots & 0xFFu];
        out[x / 8 + 1] = REVERSED[dots >> 8];
        sums = _mm_add_epi64(sums, _mm_sad_epu8(values, zero));
    }
    sum += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
#endif
    for (; x < width; x += 8) {
        uchar byte = 0;
        for (int bit = 0; bit < 8 && x + bit < width; ++bit) {
            const uchar value = in[x + bit];
            sum += value;
            if (value > limits[PerDot ? x + bit : bit])
                byte |= uchar(0x80 >> bit);
        }
        out[x / 8] = byte;
    }
    return sum;
}

qint64 halftoneRow(const uchar *in, int width, const uchar *limits, uchar *out)
{
    return halftoneRowWith<false>(in, width, limits, out);
}

qint64 halftoneRowLimits(const uchar *in, int width, const uchar *limits, uchar *out)
{
    return halftoneRowWith<true>(in, width, limits, out);
}

// The 16 x 16 ordered-dither thresholds (Bayer), 0..255, as ink value limits: a dot where
// value * 256 > threshold * 255 + 127.
const std::array<std::array<uchar, 16>, 16> &limits16()
{
    static const std::array<std::array<uchar, 16>, 16> c_limits = [] {
        std::array<std::array<uchar, 16>, 16> limits{};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The index's bits interleaved, from the lowest: the Bayer matrix's recursion.
                int value = 0;
                for (int bit = 0; bit < 4; ++bit) {
                    const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
                    value |= ((xb ^ yb) << (2 * (3 - bit) + 1)) | (yb << (2 * (3 - bit)));
                }
                limits[size_t(y)][size_t(x)] = uchar((value * 255 + 127) / 256);
            }
        }
        return limits;
    }();
    return c_limits;
}

// The 16 x 16 ordered dither as a tile.
std::shared_ptr<const ScreenTile> ordered16Tile()
{
    static const std::shared_ptr<const ScreenTile> c_tile = [] {
        auto tile = std::make_shared<ScreenTile>();
        tile->iRows = tile->iWidth = 16;
        for (const std::array<uchar, 16> &row : limits16())
            tile->limits.insert(tile->limits.end(), row.begin(), row.end());
        return tile;
    }();
    return c_tile;
}

// Whole-dot vectors of an AM screen's block of cells are at least this many dots long, so the
// screen's angle and ruling are within a few tenths of a degree and per cent of those asked for.
constexpr double AM_BLOCK_DOTS = 96;
constexpr int AM_BLOCK_CELLS_MAX = 16;
// The largest cell side in dots (a coarser ruling is taken as this one).
constexpr double AM_CELL_DOTS_MAX = 512;

// The spot value of a place in its cell (u across the screen's lines, v along them, each
// -0.5..0.5) for the dot shapes the screen tab lists, in its order: the dot grows through the
// cell from the lowest value up.
double amSpot(int shape, double u, double v)
{
    const double au = std::abs(u), av = std::abs(v);
    switch (shape) {
    case 1: return u * u + 2 * v * v;  // ellipse, its long axis across the lines
    case 2: return std::max(au, av);   // square
    case 3: return av;                 // line
    case 4: return au + av;            // diamond
    case 5: {                          // Euclidean: round dots that join into round holes
        const double x = 2 * au, y = 2 * av;
        return x + y <= 1 ? x * x + y * y : 2 - ((x - 1) * (x - 1) + (y - 1) * (y - 1));
    }
    case 6: return std::min(au, av);   // cross, from the cell's middle lines out
    case 7: return 0.9 * au + av;      // rhomboid
    case 8: {                          // double dot: two dots side by side in each cell
        const double du = au - 0.25;
        return du * du + v * v;
    }
    case 9: return -(u * u + v * v);   // inverted round: from the corners in
    default: return u * u + v * v;     // round
    }
}

// The AM screen of a plate at the angle (degrees): clustered dots at lpi lines per inch, the
// screen's cells laid on whole dots as a block of m x m cells whose sides are whole-dot vectors
// (the block repeats exactly; inside it the cells follow the asked angle and ruling). Every dot
// of the block gets the dot shape's spot value at its centre (amSpot), and the limits follow
// the order of those values: the n dots with the lowest values of a block of N take the n
// lowest limits, spread evenly over 0..254, so a flat value v lays v / 255 of the dots (within
// half a dot a block): the screen keeps tone whatever the shape, ruling and angle.
std::shared_ptr<const ScreenTile> amTile(double lpi, double angle, int shape, double scanDpi,
                                         double feedDpi)
{
    const double sx = std::max(1.0, std::isfinite(scanDpi) ? scanDpi : 1.0);
    const double sy = std::max(1.0, std::isfinite(feedDpi) ? feedDpi : 1.0);
    // A cell 2 to AM_CELL_DOTS_MAX dots a side.
    const double finest = std::max(1.0, std::min(sx, sy) / 2);
    const double coarsest = std::min(finest, std::max(1.0, std::max(sx, sy) / AM_CELL_DOTS_MAX));
    const double ruling = std::clamp(std::isfinite(lpi) ? lpi : 1.0, coarsest, finest);
    const double radians =
        (std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // One cell's sides in dots: u grows by 1 along the first, v along the second.
    const double e1x = c * sx / ruling, e1y = s * sy / ruling;
    const double e2x = -s * sx / ruling, e2y = c * sy / ruling;
    const double side = std::min(std::hypot(e1x, e1y), std::hypot(e2x, e2y));
    const int m = std::clamp(int(std::ceil(AM_BLOCK_DOTS / side)), 1, AM_BLOCK_CELLS_MAX);
    const long long ax = std::llround(m * e1x), ay = std::llround(m * e1y);
    const long long bx = std::llround(m * e2x), by = std::llround(m * e2y);
    const long long det = ax * by - ay * bx;
    auto tile = std::make_shared<ScreenTile>();
    if (det == 0) {
        tile->limits.assign(1, 127);
        return tile;
    }
    // The block's lattice as a tile: rows = gcd of the sides' rises, a vector (shift, rows) in
    // the lattice, and the width from the block's area.
    long long x0 = 1, y0 = 0, x1 = 0, y1 = 1, r0 = ay, r1 = by;
    while (r1 != 0) {
        const long long q = r0 / r1;
        std::tie(r0, r1) = std::pair(r1, r0 - q * r1);
        std::tie(x0, x1) = std::pair(x1, x0 - q * x1);
        std::tie(y0, y1) = std::pair(y1, y0 - q * y1);
    }
    if (r0 < 0) {
        r0 = -r0;
        x0 = -x0;
        y0 = -y0;
    }
    const long long rows = r0;
    const long long width = (det < 0 ? -det : det) / rows;
    const long long shift = (((x0 * ax + y0 * bx) % width) + width) % width;
    tile->iRows = int(rows);
    tile->iWidth = int(width);
    tile->iShift = int(shift);
    const long long dots = rows * width;
    // The block's coordinates of a point: the inverse of the sides' matrix.
    const double inv = 1.0 / double(det);
    std::vector<std::pair<double, int>> spots(size_t(dots), {0.0, 0});
    for (long long r = 0; r < rows; ++r) {
        for (long long x = 0; x < width; ++x) {
            const double px = double(x) + 0.5, py = double(r) + 0.5;
            const double bu = (px * double(by) - py * double(bx)) * inv * m;
            const double bv = (py * double(ax) - px * double(ay)) * inv * m;
            const double u = bu - std::floor(bu) - 0.5, v = bv - std::floor(bv) - 0.5;
            const size_t index = size_t(r * width + x);
            spots[index] = {amSpot(shape, u, v), int(index)};
        }
    }
    std::sort(spots.begin(), spots.end());
    tile->limits.resize(size_t(dots));
    for (long long rank = 0; rank < dots; ++rank) {
        const long long limit = ((2 * rank + 1) * 255) / (2 * dots);
        tile->limits[size_t(spots[size_t(rank)].second)] = uchar(std::min<long long>(limit, 254));
    }
    return tile;
}

// The tile of a plate (its ink) for the screen: the 16 x 16 ordered dither or the AM screen at
// the plate's angle. The tiles made last are kept for the next pages and RIPs.
std::shared_ptr<const ScreenTile> screenTile(const OrbScreen &screen, int ink, double scanDpi,
                                             double feedDpi)
{
    if (screen.eKind == OrbScreen::Kind::Ordered16)
        return ordered16Tile();
    struct Kept {
        double lpi, angle, scan, feed;
        int shape;
        std::shared_ptr<const ScreenTile> tile;
    };
    static std::mutex c_lock;
    static std::vector<Kept> c_kept;
    const double angle = screen.angleOf(ink);
    const int shape = screen.iShape >= 0 && screen.iShape <= AM_SHAPE_MAX ? screen.iShape : 0;
    const auto same = [&](const Kept &k) {
        return k.lpi == screen.dLpi && k.angle == angle && k.scan == scanDpi && k.feed == feedDpi
            && k.shape == shape;
    };
    {
        std::scoped_lock guard(c_lock);
        const auto found = std::find_if(c_kept.begin(), c_kept.end(), same);
        if (found != c_kept.end())
            return found->tile;
    }
    std::shared_ptr<const ScreenTile> tile = amTile(screen.dLpi, angle, shape, scanDpi, feedDpi);
    std::scoped_lock guard(c_lock);
    constexpr size_t KEPT_TILES = 16;
    if (c_kept.size() >= KEPT_TILES)
        c_kept.erase(c_kept.begin());
    c_kept.push_back({screen.dLpi, angle, scanDpi, feedDpi, shape, tile});
    return tile;
}

} // namespace kelp::vex::orb::orbplanes
