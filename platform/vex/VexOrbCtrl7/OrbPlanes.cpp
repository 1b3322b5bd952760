#include "OrbPlanes.h"

#include "OrbBands.h"
#include "OrbCmykImage.h"
#include "OrbPageBuffers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kelp::vex::orb {

// Not in an anonymous namespace: the row halftone's state holds its types.
namespace orbplanes {

// 8 x 8 ordered-dither thresholds (Bayer), 0..63.
constexpr std::array<int, 64> BAYER = {
    0, 32, 8, 40, 2, 34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
    12, 44, 4, 36, 14, 46, 6, 38, 60, 28, 52, 20, 62, 30, 54, 22,
    3, 35, 11, 43, 1, 33, 9, 41, 51, 19, 59, 27, 49, 17, 57, 25,
    15, 47, 7, 39, 13, 45, 5, 37, 63, 31, 55, 23, 61, 29, 53, 21};

// A dot is laid where value * 64 > threshold * 255 + 127, that is where the value is above
// (threshold * 255 + 127) / 64 rounded down: the cell's limits as ink values, each row of
// cells twice over (16 dots).
constexpr std::array<std::array<uchar, 16>, 8> LIMITS = [] {
    std::array<std::array<uchar, 16>, 8> limits{};
    for (size_t row = 0; row < 8; ++row)
        for (size_t x = 0; x < 16; ++x)
            limits[row][x] = uchar((BAYER[row * 8 + x % 8] * 255 + 127) / 64);
    return limits;
}();

// The bits of a byte in the other order (the halftone's leftmost dot is bit 7).
constexpr std::array<uchar, 256> REVERSED = [] {
    std::array<uchar, 256> reversed{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned bits = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (byte & (1u << bit))
                bits |= 0x80u >> bit;
        reversed[byte] = uchar(bits);
    }
    return reversed;
}();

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

#if defined(__SSE2__)
// 16 dots of C, M, Y, K one after another (64 bytes) as a register of each plane's 16 bytes.
void byInk(const uchar *dots, __m128i *plane)
{
    const auto *in = reinterpret_cast<const __m128i *>(dots);
    const __m128i v0 = _mm_loadu_si128(in), v1 = _mm_loadu_si128(in + 1);
    const __m128i v2 = _mm_loadu_si128(in + 2), v3 = _mm_loadu_si128(in + 3);
    // Three rounds of interleaving sort the 16 dots' bytes by ink.
    const __m128i t0 = _mm_unpacklo_epi8(v0, v1), t1 = _mm_unpackhi_epi8(v0, v1);
    const __m128i t2 = _mm_unpacklo_epi8(v2, v3), t3 = _mm_unpackhi_epi8(v2, v3);
    const __m128i u0 = _mm_unpacklo_epi8(t0, t1), u1 = _mm_unpackhi_epi8(t0, t1);
    const __m128i u2 = _mm_unpacklo_epi8(t2, t3), u3 = _mm_unpackhi_epi8(t2, t3);
    const __m128i w0 = _mm_unpacklo_epi8(u0, u1), w1 = _mm_unpackhi_epi8(u0, u1);
    const __m128i w2 = _mm_unpacklo_epi8(u2, u3), w3 = _mm_unpackhi_epi8(u2, u3);
    plane[0] = _mm_unpacklo_epi64(w0, w2);
    plane[1] = _mm_unpackhi_epi64(w0, w2);
    plane[2] = _mm_unpacklo_epi64(w1, w3);
    plane[3] = _mm_unpackhi_epi64(w1, w3);
}
#endif

// Dots given as bytes (0 none, 0xFF a dot), C, M, Y, K a dot, packed into the halftone rows of
// planes out[0 .. count) (padding bits 0).
void packDots(const uchar *dots, int width, uchar *const *out, int count)
{
    count = std::clamp(count, 0, 4);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        __m128i plane[4];
        byInk(dots + qint64(x) * 4, plane);
        for (int p = 0; p < count; ++p) {
            const unsigned bits = unsigned(_mm_movemask_epi8(plane[p]));
            out[p][x / 8] = REVERSED[bits & 0xFFu];
            out[p][x / 8 + 1] = REVERSED[bits >> 8];
        }
    }
#endif
    for (; x < width; x += 8) {
        for (int p = 0; p < count; ++p) {
            uchar byte = 0;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit)
                byte |= uchar(dots[qint64(x + bit) * 4 + p] & (0x80 >> bit));
            out[p][x / 8] = byte;
        }
    }
}

// Dots of C, M, Y, K one after another split into one row of each plane.
void splitRow(const uchar *dots, int width, uchar *c, uchar *m, uchar *y, uchar *k)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        __m128i plane[4];
        byInk(dots + qint64(x) * 4, plane);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c + x), plane[0]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m + x), plane[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(y + x), plane[2]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(k + x), plane[3]);
    }
#endif
    for (; x < width; ++x) {
        const uchar *dot = dots + qint64(x) * 4;
        c[x] = dot[0];
        m[x] = dot[1];
        y[x] = dot[2];
        k[x] = dot[3];
    }
}

// One row of each of four planes laid out as C, M, Y, K one after another (a plane given as
// nullptr reads as 0).
void joinRow(const uchar *const *planes, int width, uchar *dots)
{
    static const uchar c_zeros[16] = {};
    const uchar *in[4];
    for (int p = 0; p < 4; ++p)
        in[p] = planes[p];
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        __m128i v[4];
        for (int p = 0; p < 4; ++p)
            v[p] = _mm_loadu_si128(
                reinterpret_cast<const __m128i *>(in[p] ? in[p] + x : c_zeros));
        const __m128i cmLow = _mm_unpacklo_epi8(v[0], v[1]), cmHigh = _mm_unpackhi_epi8(v[0], v[1]);
        const __m128i ykLow = _mm_unpacklo_epi8(v[2], v[3]), ykHigh = _mm_unpackhi_epi8(v[2], v[3]);
        auto *out = reinterpret_cast<__m128i *>(dots + qint64(x) * 4);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(cmLow, ykLow));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(cmLow, ykLow));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(cmHigh, ykHigh));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(cmHigh, ykHigh));
    }
#endif
    for (; x < width; ++x)
        for (int p = 0; p < 4; ++p)
            dots[qint64(x) * 4 + p] = in[p] ? in[p][x] : 0;
}

// Rows of error diffusion worked on at once, each of another block, all at the same place in
// their blocks (so all run the same way): each dot waits on the one before it in its row, and
// rows side by side keep the core busy meanwhile.
constexpr int DIFFUSION_CHAINS = 4;

// One row of Floyd-Steinberg error diffusion (threshold 128) of four planes at once, left to
// right or (Back) right to left, for each of 2 x Pairs rows of different blocks, all at the same
// place in their blocks. dots[c]: row c's values, C, M, Y, K a dot; above[q]: the error each
// value of rows 2q and 2q + 1 gets from the rows above, below[q]: the error for the rows below
// (both eight a dot, row 2q's four planes then row 2q + 1's, indexed x + 1, their ends
// padding); laid[c]: a byte a value of row c, 0 or 0xFF. The error a dot passes on (7/16 ahead,
// 3/16 behind below, 5/16 below, 1/16 ahead below) is added up in registers, two rows' four
// planes side by side in one register's 16-bit lanes: the same integer sums dot by dot as one
// plane at a time, without a branch. sums[p] gets plane p's values of every row.
// A dot's error stays within -127..127: a value that gets at most 127 either way from its
// neighbours' sixteenths keeps, once its dot is laid or not, no more than that again. So the
// sums fit in 16 bits, a value of 0 never reaches a dot and 255 always does.
#if defined(__SSE2__)
// Four bytes at at (a dot's four planes) as one integer, at any alignment.
inline int load4(const uchar *at)
{
    int value;
    std::memcpy(&value, at, 4);
    return value;
}

// Two dots' four planes (first, then second) in eight 16-bit lanes.
inline __m128i twoDots(const uchar *first, const uchar *second)
{
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(load4(first)), _mm_cvtsi32_si128(load4(second))),
        _mm_setzero_si128());
}

// Each 16-bit lane divided by 16, rounded toward zero.
inline __m128i sixteenthTowardZero(__m128i v)
{
    return _mm_srai_epi16(_mm_add_epi16(v, _mm_srli_epi16(_mm_srai_epi16(v, 15), 12)), 4);
}

// One dot in each 16-bit lane: the value v with a sixteenth of the error from above and of the
// last dot's 7/16 (ahead) lays a dot where it passes 127. Returns the lanes' dots (all ones where
// laid); the dot's error goes 7/16 to the next dot (ahead), 3/16 to the dot below the last one,
// which is then whole (belowLast, from behind), 5/16 below this dot (behind) and 1/16 below the
// next dot (diagonal).
inline __m128i diffuseDot(__m128i v, __m128i fromAbove, __m128i &ahead, __m128i &behind,
                          __m128i &diagonal, __m128i &belowLast)
{
    const __m128i value = _mm_add_epi16(v, sixteenthTowardZero(_mm_add_epi16(fromAbove, ahead)));
    const __m128i dot = _mm_cmpgt_epi16(value, _mm_set1_epi16(127));
    const __m128i e = _mm_sub_epi16(value, _mm_and_si128(dot, _mm_set1_epi16(255)));
    ahead = _mm_sub_epi16(_mm_slli_epi16(e, 3), e);
    belowLast = _mm_add_epi16(behind, _mm_add_epi16(_mm_add_epi16(e, e), e));
    behind = _mm_add_epi16(diagonal, _mm_add_epi16(_mm_slli_epi16(e, 2), e));
    diagonal = e;
    return dot;
}

// Eight 16-bit lanes of values (two rows' four planes) added into four 32-bit sums by plane.
inline __m128i addedByPlane(__m128i sums, __m128i values)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_add_epi32(sums, _mm_add_epi32(_mm_unpacklo_epi16(values, zero),
                                             _mm_unpackhi_epi16(values, zero)));
}

// Four 32-bit sums by plane added to sums[0..3].
inline void addPlaneSums(__m128i planes, qint64 *sums)
{
    alignas(16) quint32 planeValues[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(planeValues), planes);
    for (int p = 0; p < 4; ++p)
        sums[p] += planeValues[p];
}
#endif

template <bool Back, int Pairs>
void diffusePairs(const uchar *const *rowDots, int width, const qint16 *const *rowAbove,
                  qint16 *const *rowBelow, uchar *const *rowLaid, qint64 *sums)
{
    // Up to two pairs: their values add up to 128 dots in 16 bits, and a row's to 4 million dots
    // in 32.
    static_assert(Pairs >= 1 && Pairs <= 2);
    constexpr int step = Back ? -1 : 1;
    constexpr int rows = 2 * Pairs;
    // The rows' places in locals: the byte writes could otherwise alias the lists.
    const uchar *dots[rows];
    uchar *laid[rows];
    const qint16 *above[Pairs];
    qint16 *below[Pairs];
    for (int c = 0; c < rows; ++c) {
        dots[c] = rowDots[c];
        laid[c] = rowLaid[c];
    }
    for (int q = 0; q < Pairs; ++q) {
        above[q] = rowAbove[q];
        below[q] = rowBelow[q];
    }
    int x = Back ? width - 1 : 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i ahead[Pairs];     // 7/16 of the last dot's error, for this dot
    __m128i behind[Pairs];    // what the dot below the last one has so far (its 3/16 to come)
    __m128i diagonal[Pairs];  // the last dot's error, 1/16 of which goes below this dot
    for (int q = 0; q < Pairs; ++q)
        ahead[q] = behind[q] = diagonal[q] = zero;
    // The values added up in 16 bits for up to 128 dots, then in 32 bits for the row.
    __m128i values = zero, rowValues = zero;
    for (int i = 0; i < width; ++i, x += step) {
        if ((i & 127) == 0) {
            rowValues = addedByPlane(rowValues, values);
            values = zero;
        }
        // Unrolled, so the pairs' error stays in registers from dot to dot.
#pragma GCC unroll 4
        for (int q = 0; q < Pairs; ++q) {
            const __m128i v = twoDots(dots[2 * q] + qint64(x) * 4, dots[2 * q + 1] + qint64(x) * 4);
            values = _mm_add_epi16(values, v);
            __m128i belowLast;
            const __m128i dot = diffuseDot(
                v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(above[q] + qint64(x + 1) * 8)),
                ahead[q], behind[q], diagonal[q], belowLast);
            const qint64 bytes = _mm_cvtsi128_si64(_mm_packs_epi16(dot, zero));
            std::memcpy(laid[2 * q] + qint64(x) * 4, &bytes, 4);
            std::memcpy(laid[2 * q + 1] + qint64(x) * 4, reinterpret_cast<const char *>(&bytes) + 4, 4);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(below[q] + qint64(x - step + 1) * 8),
                             belowLast);
        }
    }
    for (int q = 0; q < Pairs; ++q)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(below[q] + qint64(x - step + 1) * 8),
                         behind[q]);
    addPlaneSums(addedByPlane(rowValues, values), sums);
#else
    int ahead[Pairs][8] = {}, behind[Pairs][8] = {}, diagonal[Pairs][8] = {};
    for (int i = 0; i < width; ++i, x += step) {
        for (int q = 0; q < Pairs; ++q) {
            for (int lane = 0; lane < 8; ++lane) {
                const int c = 2 * q + lane / 4, p = lane % 4;
                const int v = dots[c][qint64(x) * 4 + p];
                sums[p] += v;
                const int value = v + (above[q][qint64(x + 1) * 8 + lane] + ahead[q][lane]) / 16;
                const int dot = int(value >= 128);
                const int e = value - (255 & -dot);
                laid[c][qint64(x) * 4 + p] = uchar(-dot);
                ahead[q][lane] = e * 7;
                below[q][qint64(x - step + 1) * 8 + lane] = qint16(behind[q][lane] + e * 3);
                behind[q][lane] = diagonal[q][lane] + e * 5;
                diagonal[q][lane] = e;
            }
        }
    }
    for (int q = 0; q < Pairs; ++q)
        for (int lane = 0; lane < 8; ++lane)
            below[q][qint64(x - step + 1) * 8 + lane] = qint16(behind[q][lane]);
#endif
}

// The error diffusion of up to four planes side by side, row after row, of up to
// DIFFUSION_CHAINS blocks at once; the error starts afresh at each block's first row, so the
// blocks may be worked on apart and together and give the same dots. Its buffers are a few
// rows' worth, reused from row to row.
class Diffusion {
public:
    static constexpr int PLANES_MAX = 4;

    explicit Diffusion(int width)
        : i_iWidth(std::max(width, 0)),
          i_above((size_t(i_iWidth) + 2) * 8 * PAIRS_MAX, 0),
          i_below((size_t(i_iWidth) + 2) * 8 * PAIRS_MAX, 0),
          i_laid(size_t(i_iWidth) * 4 * DIFFUSION_CHAINS + 64, 0),
          i_none(size_t(i_iWidth) * 4 + 64, 0)
    {
    }
    Diffusion(const Diffusion &) = delete;
    Diffusion &operator=(const Diffusion &) = delete;

    // The rows at place inBlock of up to DIFFUSION_CHAINS blocks: dots[c] (nullptr: that block
    // has no row here) its values, C, M, Y, K a dot, into out[c * 4 + p] for planes p below
    // count (every byte written); sums[0..3] gets each plane's values.
    void rows(const uchar *const *dots, int chains, int inBlock, bool serpentine, int count,
              uchar *const *out, qint64 *sums)
    {
        chains = std::clamp(chains, 0, DIFFUSION_CHAINS);
        while (chains > 0 && !dots[chains - 1])
            --chains;
        const int pairs = (chains + 1) / 2;
        if (pairs == 0)
            return;
        if (inBlock == 0)
            std::fill(i_above.begin(), i_above.end(), qint16(0));
        const uchar *in[DIFFUSION_CHAINS];
        uchar *laid[DIFFUSION_CHAINS];
        for (int c = 0; c < DIFFUSION_CHAINS; ++c) {
            in[c] = c < chains && dots[c] ? dots[c] : i_none.data();
            laid[c] = i_laid.data() + size_t(c) * size_t(i_iWidth) * 4;
        }
        const qint16 *above[PAIRS_MAX];
        qint16 *below[PAIRS_MAX];
        for (int q = 0; q < PAIRS_MAX; ++q) {
            above[q] = i_above.data() + size_t(q) * (size_t(i_iWidth) + 2) * 8;
            below[q] = i_below.data() + size_t(q) * (size_t(i_iWidth) + 2) * 8;
        }
        const bool back = serpentine && (inBlock & 1);
        if (pairs == 1)
            back ? diffusePairs<true, 1>(in, i_iWidth, above, below, laid, sums)
                 : diffusePairs<false, 1>(in, i_iWidth, above, below, laid, sums);
        else
            back ? diffusePairs<true, PAIRS_MAX>(in, i_iWidth, above, below, laid, sums)
                 : diffusePairs<false, PAIRS_MAX>(in, i_iWidth, above, below, laid, sums);
        std::swap(i_above, i_below);
        for (int c = 0; c < chains; ++c)
            if (dots[c])
                packDots(laid[c], i_iWidth, out + c * 4, count);
    }

    int width() const { return i_iWidth; }

private:
    static constexpr int PAIRS_MAX = DIFFUSION_CHAINS / 2;

    int i_iWidth;
    std::vector<qint16> i_above;
    std::vector<qint16> i_below;
    std::vector<uchar> i_laid;    // each row's dots, four a dot
    std::vector<uchar> i_none;    // the values of a row that is not there
};

// A diffusion of the width, from those kept for the next blocks and pages (their buffers are
// in memory already: no page faults, no clearing), given back at the end.
class KeptDiffusion {
public:
    explicit KeptDiffusion(int width)
    {
        {
            std::scoped_lock guard(lock());
            std::vector<std::unique_ptr<Diffusion>> &all = kept();
            const auto found = std::find_if(all.begin(), all.end(), [width](const auto &one) {
                return one->width() == std::max(width, 0);
            });
            if (found != all.end()) {
                i_pDiffusion = std::move(*found);
                all.erase(found);
            }
        }
        if (!i_pDiffusion)
            i_pDiffusion = std::make_unique<Diffusion>(width);
    }
    ~KeptDiffusion()
    {
        const size_t most = 2 * size_t(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
        std::scoped_lock guard(lock());
        std::vector<std::unique_ptr<Diffusion>> &all = kept();
        // Those of another width go first.
        if (all.size() >= most)
            all.erase(all.begin());
        all.push_back(std::move(i_pDiffusion));
    }
    KeptDiffusion(const KeptDiffusion &) = delete;
    KeptDiffusion &operator=(const KeptDiffusion &) = delete;

    Diffusion *operator->() const { return i_pDiffusion.get(); }

private:
    static std::mutex &lock()
    {
        static std::mutex c_oLock;
        return c_oLock;
    }
    static std::vector<std::unique_ptr<Diffusion>> &kept()
    {
        static std::vector<std::unique_ptr<Diffusion>> c_kept;
        return c_kept;
    }

    std::unique_ptr<Diffusion> i_pDiffusion;
};

// Error diffusion of the blocks of rows from .. to (from a block's first row, up to
// DIFFUSION_CHAINS blocks) of planes first .. first + count (at most four) side by side; sums
// gets each plane's values added up.
void diffuseRows(const VexRaster &source, VexRaster &into, int first, int count, int from, int to,
                 bool serpentine, qint64 *sums)
{
    const int width = source.iWidth;
    KeptDiffusion diffusion(width);
    std::vector<uchar> joined(size_t(std::max(width, 0)) * 4 * DIFFUSION_CHAINS + 64);
    for (int row = 0; row < ORB_DIFFUSION_ROWS && from + row < to; ++row) {
        const uchar *dots[DIFFUSION_CHAINS] = {};
        uchar *out[DIFFUSION_CHAINS * 4] = {};
        int chains = 0;
        for (int c = 0; c < DIFFUSION_CHAINS; ++c) {
            const int y = from + c * ORB_DIFFUSION_ROWS + row;
            if (y >= to)
                break;
            const uchar *in[4] = {};
            for (int p = 0; p < count; ++p) {
                in[p] = source.row(first + p, y);
                out[c * 4 + p] = into.row(first + p, y);
            }
            uchar *row = joined.data() + size_t(c) * size_t(std::max(width, 0)) * 4;
            joinRow(in, width, row);
            dots[c] = row;
            chains = c + 1;
        }
        diffusion->rows(dots, chains, row, serpentine, count, out, sums);
    }
}

// A block of error diffusion's rows given dot by dot (C, M, Y, K a dot, the rows one after
// another).
struct DotsBlock {
    int iFirst = 0;  // its first row, a block's first row
    int iRows = 0;
    const uchar *pDots = nullptr;
};

// The blocks (up to DIFFUSION_CHAINS) of the 4 planes of into diffused, their rows side by
// side; sums gets each plane's values added up.
void diffuseBlocks(const DotsBlock *blocks, int count, bool serpentine, VexRaster &into,
                   qint64 *sums)
{
    count = std::clamp(count, 0, DIFFUSION_CHAINS);
    const int width = into.iWidth;
    const size_t stride = size_t(std::max(width, 0)) * 4;
    KeptDiffusion diffusion(width);
    int rows = 0;
    for (int c = 0; c < count; ++c)
        rows = std::max(rows, blocks[c].iRows);
    for (int row = 0; row < rows; ++row) {
        const uchar *dots[DIFFUSION_CHAINS] = {};
        uchar *out[DIFFUSION_CHAINS * 4] = {};
        for (int c = 0; c < count; ++c) {
            const DotsBlock &block = blocks[c];
            if (row >= block.iRows || !block.pDots)
                continue;
            dots[c] = block.pDots + size_t(row) * stride;
            for (int p = 0; p < 4; ++p)
                out[c * 4 + p] = into.row(p, block.iFirst + row);
        }
        diffusion->rows(dots, count, row, serpentine, 4, out, sums);
    }
}

// Error diffusion without serpentine rows, of a page's rows as they come, top to bottom: the
// rows of a block in groups of WAVE_ROWS, each row WAVE_LAG dots behind the row above it, so a
// dot's error from above is complete when the dot is reached (the dot above-right is done two
// steps before). The rows of a group then run side by side as the blocks of Diffusion do, but
// with no more than a group's rows held: one row of error (shared by the group's rows, each
// writing where the row below has read) and, when a group's rows come in more than one piece,
// those of its rows that came first. The same integer sums dot by dot as Diffusion, so the
// same dots.
constexpr int WAVE_ROWS = 8;
constexpr int WAVE_LAG = 2;
// Steps at the start (and end) of a group where not every row is on the row.
constexpr int WAVE_LEAD = (WAVE_ROWS - 1) * WAVE_LAG;

// A row's dots as laid while diffused: a byte a dot, bit p set where plane p has a dot (the
// high bits may hold another row's), packed into the rows of planes out[0..3].
void packLaid(const uchar *laid, int width, uchar *const *out)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(laid + x));
        for (int p = 0; p < 4; ++p) {
            // Bit p of each byte to its top bit (a 16-bit shift: the low byte's bits reach the
            // high byte's low bits only).
            const unsigned bits = unsigned(_mm_movemask_epi8(_mm_sll_epi16(v, _mm_cvtsi32_si128(7 - p))));
            out[p][x / 8] = REVERSED[bits & 0xFFu];
            out[p][x / 8 + 1] = REVERSED[bits >> 8];
        }
    }
#endif
    for (; x < width; x += 8) {
        for (int p = 0; p < 4; ++p) {
            uchar byte = 0;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit)
                if (laid[x + bit] & (1u << p))
                    byte |= uchar(0x80 >> bit);
            out[p][x / 8] = byte;
        }
    }
}

// The state of a row of a group between steps, plane by plane: 7/16 of the last dot's error,
// what the dot below the last one has so far, the last dot's error.
struct WaveState {
    int aAhead[4] = {}, aBehind[4] = {}, aDiagonal[4] = {};
};

// The states of a group's rows as 16-bit lanes, four planes a row, row after row (the registers'
// order).
struct WaveLanes {
    alignas(32) qint16 aAhead[WAVE_ROWS * 4];
    alignas(32) qint16 aBehind[WAVE_ROWS * 4];
    alignas(32) qint16 aDiagonal[WAVE_ROWS * 4];

    explicit WaveLanes(const WaveState *state)
    {
        for (int lane = 0; lane < WAVE_ROWS * 4; ++lane) {
            const WaveState &s = state[lane / 4];
            aAhead[lane] = qint16(s.aAhead[lane % 4]);
            aBehind[lane] = qint16(s.aBehind[lane % 4]);
            aDiagonal[lane] = qint16(s.aDiagonal[lane % 4]);
        }
    }
    void into(WaveState *state) const
    {
        for (int lane = 0; lane < WAVE_ROWS * 4; ++lane) {
            WaveState &s = state[lane / 4];
            s.aAhead[lane % 4] = aAhead[lane];
            s.aBehind[lane % 4] = aBehind[lane];
            s.aDiagonal[lane % 4] = aDiagonal[lane];
        }
    }
};

// A group's rows' places in locals: the byte writes could otherwise alias the lists.
struct WaveRows {
    const uchar *dots[WAVE_ROWS];
    uchar *laid[WAVE_ROWS];

    WaveRows(const uchar *const *rowDots, uchar *const *rowLaid)
    {
        for (int k = 0; k < WAVE_ROWS; ++k) {
            dots[k] = rowDots[k];
            laid[k] = rowLaid[k];
        }
    }
};

// The steps from .. to of a group's rows side by side (every row on the row): at step i row k is
// at dot i - k * WAVE_LAG. error: four a dot, indexed x + 1; laid[k]: row k's dots, a byte a dot.
using WaveSteps = void (*)(const uchar *const *dots, uchar *const *laid, qint16 *error, int from,
                           int to, WaveState *state, qint64 *sums);

#if defined(__SSE2__)
// Two rows' four planes side by side in one register's 16-bit lanes, as diffusePairs has them.
void waveStepsSse2(const uchar *const *rowDots, uchar *const *rowLaid, qint16 *error, int from,
                   int to, WaveState *state, qint64 *sums)
{
    constexpr int pairs = WAVE_ROWS / 2;
    const WaveRows rows(rowDots, rowLaid);
    const auto &dots = rows.dots;
    const auto &laid = rows.laid;
    const __m128i zero = _mm_setzero_si128();
    __m128i ahead[pairs], behind[pairs], diagonal[pairs];
    WaveLanes lanes(state);
    for (int q = 0; q < pairs; ++q) {
        ahead[q] = _mm_load_si128(reinterpret_cast<const __m128i *>(lanes.aAhead + 8 * q));
        behind[q] = _mm_load_si128(reinterpret_cast<const __m128i *>(lanes.aBehind + 8 * q));
        diagonal[q] = _mm_load_si128(reinterpret_cast<const __m128i *>(lanes.aDiagonal + 8 * q));
    }
    // The values added up in 16 bits for up to 64 steps (four pairs a step), then in 32 bits.
    __m128i values = zero, rowValues = zero;
    for (int i = from; i < to; ++i) {
        if (((i - from) & 63) == 0) {
            rowValues = addedByPlane(rowValues, values);
            values = zero;
        }
#pragma GCC unroll 4
        for (int q = 0; q < pairs; ++q) {
            const qint64 xa = i - 2 * q * WAVE_LAG, xb = xa - WAVE_LAG;
            const __m128i v = twoDots(dots[2 * q] + xa * 4, dots[2 * q + 1] + xb * 4);
            values = _mm_add_epi16(values, v);
            const __m128i above = _mm_castpd_si128(_mm_loadh_pd(
                _mm_castsi128_pd(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i *>(error + (xa + 1) * 4))),
                reinterpret_cast<const double *>(error + (xb + 1) * 4)));
            __m128i below;
            const __m128i dot = diffuseDot(v, above, ahead[q], behind[q], diagonal[q], below);
            const unsigned bits = unsigned(_mm_movemask_epi8(_mm_packs_epi16(dot, zero)));
            laid[2 * q][xa] = uchar(bits);
            laid[2 * q + 1][xb] = uchar(bits >> 4);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(error + xa * 4), below);
            _mm_storeh_pd(reinterpret_cast<double *>(error + xb * 4), _mm_castsi128_pd(below));
        }
    }
    addPlaneSums(addedByPlane(rowValues, values), sums);
    for (int q = 0; q < pairs; ++q) {
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes.aAhead + 8 * q), ahead[q]);
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes.aBehind + 8 * q), behind[q]);
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes.aDiagonal + 8 * q), diagonal[q]);
    }
    lanes.into(state);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define KELP_ORB_WAVE_AVX2 1
// Each 16-bit lane divided by 16, rounded toward zero.
__attribute__((target("avx2"), always_inline)) inline __m256i sixteenthTowardZeroAvx2(__m256i v)
{
    return _mm256_srai_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(_mm256_srai_epi16(v, 15), 12)),
                             4);
}

// diffuseDot in 256-bit registers.
__attribute__((target("avx2"), always_inline)) inline __m256i
diffuseDotAvx2(__m256i v, __m256i fromAbove, __m256i &ahead, __m256i &behind, __m256i &diagonal,
               __m256i &belowLast)
{
    const __m256i value =
        _mm256_add_epi16(v, sixteenthTowardZeroAvx2(_mm256_add_epi16(fromAbove, ahead)));
    const __m256i dot = _mm256_cmpgt_epi16(value, _mm256_set1_epi16(127));
    const __m256i e = _mm256_sub_epi16(value, _mm256_and_si256(dot, _mm256_set1_epi16(255)));
    ahead = _mm256_sub_epi16(_mm256_slli_epi16(e, 3), e);
    belowLast = _mm256_add_epi16(behind, _mm256_add_epi16(_mm256_add_epi16(e, e), e));
    behind = _mm256_add_epi16(diagonal, _mm256_add_epi16(_mm256_slli_epi16(e, 2), e));
    diagonal = e;
    return dot;
}

// addedByPlane in 256-bit registers: sixteen 16-bit lanes of values (four rows' four planes)
// added into eight 32-bit sums, each half's four by plane.
__attribute__((target("avx2"), always_inline)) inline __m256i addedByPlaneAvx2(__m256i sums,
                                                                              __m256i values)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_add_epi32(sums, _mm256_add_epi32(_mm256_unpacklo_epi16(values, zero),
                                                   _mm256_unpackhi_epi16(values, zero)));
}

// The eight 32-bit sums of addedByPlaneAvx2 added into sums by plane.
__attribute__((target("avx2"), always_inline)) inline void addPlaneSumsAvx2(__m256i planes,
                                                                           qint64 *sums)
{
    addPlaneSums(_mm_add_epi32(_mm256_castsi256_si128(planes), _mm256_extracti128_si256(planes, 1)),
                 sums);
}

// Four dots' four planes (a, b, c, then d) in sixteen 16-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m256i
fourDotsAvx2(const uchar *a, const uchar *b, const uchar *c, const uchar *d)
{
    __m128i in = _mm_cvtsi32_si128(load4(a));
    in = _mm_insert_epi32(in, load4(b), 1);
    in = _mm_insert_epi32(in, load4(c), 2);
    in = _mm_insert_epi32(in, load4(d), 3);
    return _mm256_cvtepu8_epi16(in);
}

// Four rows' four planes side by side in one 256-bit register's 16-bit lanes (row 4r + j in
// lanes 4j .. 4j + 3 of register r), on processors that have them.
__attribute__((target("avx2"))) void waveStepsAvx2(const uchar *const *rowDots,
                                                   uchar *const *rowLaid, qint16 *error,
                                                   int from, int to, WaveState *state,
                                                   qint64 *sums)
{
    static_assert(WAVE_ROWS == 8);
    const WaveRows rows(rowDots, rowLaid);
    const auto &dots = rows.dots;
    const auto &laid = rows.laid;
    const __m256i zero = _mm256_setzero_si256();
    __m256i ahead[2], behind[2], diagonal[2];
    WaveLanes lanes(state);
    for (int r = 0; r < 2; ++r) {
        ahead[r] = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes.aAhead + 16 * r));
        behind[r] = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes.aBehind + 16 * r));
        diagonal[r] =
            _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes.aDiagonal + 16 * r));
    }
    // What each row left below its dot at the last step: the row below reads it at this step.
    __m256i before[2];
    for (int r = 0; r < 2; ++r) {
        alignas(32) qint16 lanes[16];
        for (int lane = 0; lane < 16; ++lane)
            lanes[lane] = error[qint64(from - 1 - (4 * r + lane / 4) * WAVE_LAG) * 4 + lane % 4];
        before[r] = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes));
    }
    // The values added up in 16 bits for up to 128 steps (two registers a step), then in 32.
    __m256i values = zero, rowValues = zero;
    for (int i = from; i < to; ++i) {
        if (((i - from) & 127) == 0) {
            rowValues = addedByPlaneAvx2(rowValues, values);
            values = zero;
        }
        __m256i dot[2];
        // Each row's error from above: the row above's of the last step, a row along (the
        // first row's from the group above, in error).
        const __m256i along[2] = {_mm256_permute4x64_epi64(before[0], _MM_SHUFFLE(2, 1, 0, 3)),
                                  _mm256_permute4x64_epi64(before[1], _MM_SHUFFLE(2, 1, 0, 3))};
        const __m256i aboveOf[2] = {
            _mm256_blend_epi32(along[0],
                               _mm256_castsi128_si256(_mm_loadl_epi64(
                                   reinterpret_cast<const __m128i *>(error + qint64(i + 1) * 4))),
                               0x03),
            _mm256_blend_epi32(along[1], along[0], 0x03)};
#pragma GCC unroll 2
        for (int r = 0; r < 2; ++r) {
            qint64 x[4];
            for (int j = 0; j < 4; ++j)
                x[j] = i - qint64(4 * r + j) * WAVE_LAG;
            const __m256i v = fourDotsAvx2(dots[4 * r] + x[0] * 4, dots[4 * r + 1] + x[1] * 4,
                                           dots[4 * r + 2] + x[2] * 4, dots[4 * r + 3] + x[3] * 4);
            values = _mm256_add_epi16(values, v);
            dot[r] = diffuseDotAvx2(v, aboveOf[r], ahead[r], behind[r], diagonal[r], before[r]);
        }
        // The last row's error goes to the group below.
        _mm_storeh_pd(reinterpret_cast<double *>(error + qint64(i - (WAVE_ROWS - 1) * WAVE_LAG) * 4),
                      _mm_castsi128_pd(_mm256_extracti128_si256(before[1], 1)));
        // Bytes of the mask, a row a nibble: rows 0 and 1, 4 and 5, 2 and 3, 6 and 7.
        const unsigned bits = unsigned(_mm256_movemask_epi8(_mm256_packs_epi16(dot[0], dot[1])));
        laid[0][i] = uchar(bits);
        laid[1][i - WAVE_LAG] = uchar(bits >> 4);
        laid[4][i - 4 * WAVE_LAG] = uchar(bits >> 8);
        laid[5][i - 5 * WAVE_LAG] = uchar(bits >> 12);
        laid[2][i - 2 * WAVE_LAG] = uchar(bits >> 16);
        laid[3][i - 3 * WAVE_LAG] = uchar(bits >> 20);
        laid[6][i - 6 * WAVE_LAG] = uchar(bits >> 24);
        laid[7][i - 7 * WAVE_LAG] = uchar(bits >> 28);
    }
    addPlaneSumsAvx2(addedByPlaneAvx2(rowValues, values), sums);
    // The other rows' error of the last step, where the steps after these read it.
    for (int r = 0; r < 2; ++r) {
        alignas(32) qint16 lanes[16];
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes), before[r]);
        for (int lane = 0; lane < 16 && 4 * r + lane / 4 < WAVE_ROWS - 1; ++lane)
            error[qint64(to - 1 - (4 * r + lane / 4) * WAVE_LAG) * 4 + lane % 4] = lanes[lane];
    }
    for (int r = 0; r < 2; ++r) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aAhead + 16 * r), ahead[r]);
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aBehind + 16 * r), behind[r]);
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aDiagonal + 16 * r), diagonal[r]);
    }
    lanes.into(state);
}

// packLaid with 256-bit registers: 32 dots at a time, their bytes put in the other order in
// each half so that each plane's bits come out in the halftone's order.
__attribute__((target("avx2"))) void packLaidAvx2(const uchar *laid, int width, uchar *const *out)
{
    const __m256i reverse = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                             0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                                             1, 0);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i v = _mm256_shuffle_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(laid + x)), reverse);
        for (int p = 0; p < 4; ++p) {
            // Dot x + 15 - j at bit j, x + 31 - j at bit 16 + j: the bytes of each half swapped.
            const quint32 bits =
                quint32(_mm256_movemask_epi8(_mm256_sll_epi16(v, _mm_cvtsi32_si128(7 - p))));
            const quint32 bytes = ((bits >> 8) & 0x00FF00FFu) | ((bits << 8) & 0xFF00FF00u);
            std::memcpy(out[p] + x / 8, &bytes, 4);
        }
    }
    if (x < width) {
        uchar *rest[4];
        for (int p = 0; p < 4; ++p)
            rest[p] = out[p] + x / 8;
        packLaid(laid + x, width - x, rest);
    }
}
#endif

using WavePack = void (*)(const uchar *laid, int width, uchar *const *out);

// Whether the processor has 256-bit integer registers.
bool waveAvx2()
{
#if defined(KELP_ORB_WAVE_AVX2)
    static const bool c_avx2 = __builtin_cpu_supports("avx2");
    return c_avx2;
#else
    return false;
#endif
}

// Packs laid rows as this processor does it best.
WavePack wavePack()
{
#if defined(KELP_ORB_WAVE_AVX2)
    if (waveAvx2())
        return packLaidAvx2;
#endif
    return packLaid;
}

// The group's rows side by side as this processor does them best (nullptr: dot by dot).
WaveSteps waveSteps()
{
#if defined(KELP_ORB_WAVE_AVX2)
    if (waveAvx2())
        return waveStepsAvx2;
#endif
#if defined(__SSE2__)
    return waveStepsSse2;
#else
    return nullptr;
#endif
}

class RowDiffusion {
public:
    explicit RowDiffusion(int width)
        : i_iWidth(std::max(width, 0)),
          i_error((size_t(i_iWidth) + 2) * 4, 0),
          i_held(size_t(i_iWidth) * 4 * WAVE_ROWS + 64),
          i_laid(size_t(i_iWidth) * WAVE_ROWS + 64, 0),
          i_none(size_t(i_iWidth) * 4 + 64, 0),
          i_fnSteps(waveSteps()),
          i_fnPack(wavePack())
    {
    }
    RowDiffusion(const RowDiffusion &) = delete;
    RowDiffusion &operator=(const RowDiffusion &) = delete;

    // Rows of the page (C, M, Y, K a dot, whole rows) in order, into the 4 planes of into;
    // sums[0..3] gets each plane's values.
    void rows(const uchar *dots, int firstRow, int count, VexRaster &into, qint64 *sums)
    {
        const size_t rowBytes = size_t(i_iWidth) * 4;
        if (i_iWidth <= 0)
            return;
        for (int row = 0; row < count;) {
            const int y = firstRow + row;
            // A row that does not follow the held ones ends their group early.
            if (i_iHeld > 0 && y != i_iFirst + i_iHeld)
                finish(into, sums);
            if (i_iHeld == 0)
                i_iFirst = y;
            const int size = groupSize(i_iFirst, into.iHeight);
            // A whole group in the caller's rows is read where it lies.
            if (i_iHeld == 0 && count - row >= size) {
                const uchar *group[WAVE_ROWS] = {};
                for (int k = 0; k < size; ++k)
                    group[k] = dots + size_t(row + k) * rowBytes;
                diffuse(group, y, size, into, sums);
                row += size;
                continue;
            }
            std::memcpy(i_held.data() + size_t(i_iHeld) * rowBytes,
                        dots + size_t(row) * rowBytes, rowBytes);
            ++i_iHeld;
            ++row;
            if (i_iHeld == size)
                finish(into, sums);
        }
    }
    // The rows held diffused.
    void finish(VexRaster &into, qint64 *sums)
    {
        if (i_iHeld == 0)
            return;
        const uchar *group[WAVE_ROWS] = {};
        for (int k = 0; k < i_iHeld; ++k)
            group[k] = i_held.data() + size_t(k) * size_t(i_iWidth) * 4;
        const int first = i_iFirst, count = i_iHeld;
        i_iHeld = 0;
        diffuse(group, first, count, into, sums);
    }

private:
    // The rows of the group from first: up to WAVE_ROWS, within its block and the page.
    static int groupSize(int first, int height)
    {
        const int blockEnd = (first / ORB_DIFFUSION_ROWS + 1) * ORB_DIFFUSION_ROWS;
        return std::clamp(std::min(blockEnd, height > 0 ? height : blockEnd) - first, 1,
                          WAVE_ROWS);
    }

    // One dot of a row at x, one plane after another: what a step of the rows side by side does
    // for each row.
    void dot(const uchar *dots, int x, uchar *laid, WaveState &s, qint64 *sums)
    {
        qint16 *error = i_error.data();
        uchar bits = 0;
        for (int p = 0; p < 4; ++p) {
            const int v = dots[qint64(x) * 4 + p];
            sums[p] += v;
            const int value = v + (error[qint64(x + 1) * 4 + p] + s.aAhead[p]) / 16;
            const int dot = int(value > 127);
            const int e = value - (255 & -dot);
            bits = uchar(bits | (dot << p));
            s.aAhead[p] = e * 7;
            error[qint64(x) * 4 + p] = qint16(s.aBehind[p] + e * 3);
            s.aBehind[p] = s.aDiagonal[p] + e * 5;
            s.aDiagonal[p] = e;
        }
        laid[x] = bits;
    }
    // Steps from .. to of the group's rows one by one (at the ends of the rows, where not all
    // are on the row); a row past its last dot leaves the error of the dot below its last.
    void steps(int from, int to, const uchar *const *dots, uchar *const *laid, WaveState *state,
               qint64 *sums)
    {
        for (int i = from; i < to; ++i) {
            for (int k = 0; k < WAVE_ROWS; ++k) {
                const int x = i - k * WAVE_LAG;
                if (x >= 0 && x < i_iWidth) {
                    dot(dots[k], x, laid[k], state[k], sums);
                } else if (x == i_iWidth) {
                    for (int p = 0; p < 4; ++p)
                        i_error[size_t(x) * 4 + size_t(p)] = qint16(state[k].aBehind[p]);
                }
            }
        }
    }

    void diffuse(const uchar *const *rows, int first, int count, VexRaster &into, qint64 *sums)
    {
        const int width = i_iWidth;
        if (first % ORB_DIFFUSION_ROWS == 0)
            std::fill(i_error.begin(), i_error.end(), qint16(0));
        // Rows the group does not have read as 0 (no dots, no ink) and come last: what they
        // leave in the error is cleared at the next block's first row before it is read.
        const uchar *dots[WAVE_ROWS];
        uchar *laid[WAVE_ROWS];
        for (int k = 0; k < WAVE_ROWS; ++k) {
            dots[k] = k < count ? rows[k] : i_none.data();
            laid[k] = i_laid.data() + size_t(k) * size_t(width);
        }
        WaveState state[WAVE_ROWS];
        if (width <= WAVE_LEAD || !i_fnSteps) {
            steps(0, width + WAVE_LEAD + 1, dots, laid, state, sums);
        } else {
            steps(0, WAVE_LEAD, dots, laid, state, sums);
            i_fnSteps(dots, laid, i_error.data(), WAVE_LEAD, width, state, sums);
            steps(width, width + WAVE_LEAD + 1, dots, laid, state, sums);
        }
        for (int k = 0; k < count; ++k) {
            uchar *out[4];
            for (int p = 0; p < 4; ++p)
                out[p] = into.row(p, first + k);
            i_fnPack(laid[k], width, out);
        }
    }

    int i_iWidth;
    std::vector<qint16> i_error;  // four a dot, indexed x + 1
    std::vector<uchar> i_held;    // rows of a group that came first, C, M, Y, K a dot
    std::vector<uchar> i_laid;    // each row's dots, a byte a dot
    std::vector<uchar> i_none;    // the values of a row that is not there
    WaveSteps i_fnSteps;
    WavePack i_fnPack;
    int i_iFirst = 0;
    int i_iHeld = 0;
};

// Error diffusion with serpentine rows, of a page's rows as they come, top to bottom. A row of
// a block starts where the row above it ends, so a block's rows cannot run side by side; the
// rows of SERPENTINE_LANES blocks do instead. Block b (counted from the first row) takes lane
// b % SERPENTINE_LANES and its row t is worked on at step SERPENTINE_LANES * b + t: at each
// step the lanes' blocks are at rows of the same parity (all run the same way), each block
// SERPENTINE_LANES rows further on than the one after it, and a lane takes its next block at
// the step after its last one's last row. A step runs once SERPENTINE_LANES more rows have come
// (the last ones at the end), so the work keeps pace with the rows; a row is held from its
// coming to its step (about three and a half blocks' rows in all). Each lane keeps one row of
// error, the lanes' side by side for each dot. The same integer sums dot by dot as Diffusion,
// so the same dots.
constexpr int SERPENTINE_LANES = 8;
static_assert(ORB_DIFFUSION_ROWS % SERPENTINE_LANES == 0 && SERPENTINE_LANES == WAVE_ROWS);

// One step of the lanes, one row each, all left to right or (Back) right to left: dots[l]
// lane l's values, C, M, Y, K a dot; error: each lane's error from the row above, read and
// written in place (a dot's is read before the dot behind it writes the row below's),
// SERPENTINE_LANES * 4 a dot, indexed x + 1; laid[l]: lane l's dots, a byte a dot.
using SerpentineStep = void (*)(const uchar *const *dots, uchar *const *laid, qint16 *error,
                                int width, qint64 *sums);

constexpr qint64 SERPENTINE_DOT = qint64(SERPENTINE_LANES) * 4;

// Dot by dot, plane by plane.
template <bool Back>
void serpentineStepPlain(const uchar *const *dots, uchar *const *laid, qint16 *error, int width,
                         qint64 *sums)
{
    constexpr int step = Back ? -1 : 1;
    int ahead[SERPENTINE_LANES][4] = {}, behind[SERPENTINE_LANES][4] = {},
        diagonal[SERPENTINE_LANES][4] = {};
    int x = Back ? width - 1 : 0;
    for (int i = 0; i < width; ++i, x += step) {
        for (int l = 0; l < SERPENTINE_LANES; ++l) {
            uchar bits = 0;
            for (int p = 0; p < 4; ++p) {
                const int v = dots[l][qint64(x) * 4 + p];
                sums[p] += v;
                qint16 *at = error + qint64(x + 1) * SERPENTINE_DOT + l * 4 + p;
                const int value = v + (*at + ahead[l][p]) / 16;
                const int dot = int(value > 127);
                const int e = value - (255 & -dot);
                bits = uchar(bits | (dot << p));
                ahead[l][p] = e * 7;
                at[-step * SERPENTINE_DOT] = qint16(behind[l][p] + e * 3);
                behind[l][p] = diagonal[l][p] + e * 5;
                diagonal[l][p] = e;
            }
            laid[l][x] = bits;
        }
    }
    for (int l = 0; l < SERPENTINE_LANES; ++l)
        for (int p = 0; p < 4; ++p)
            error[qint64(x - step + 1) * SERPENTINE_DOT + l * 4 + p] = qint16(behind[l][p]);
}

#if defined(__SSE2__)
// Two lanes' four planes side by side in one register's 16-bit lanes, as diffusePairs has them.
template <bool Back>
void serpentineStepSse2(const uchar *const *rowDots, uchar *const *rowLaid, qint16 *error,
                        int width, qint64 *sums)
{
    constexpr int step = Back ? -1 : 1;
    constexpr int pairs = SERPENTINE_LANES / 2;
    const WaveRows rows(rowDots, rowLaid);
    const auto &dots = rows.dots;
    const auto &laid = rows.laid;
    const __m128i zero = _mm_setzero_si128();
    __m128i ahead[pairs], behind[pairs], diagonal[pairs];
    for (int q = 0; q < pairs; ++q)
        ahead[q] = behind[q] = diagonal[q] = zero;
    // The values added up in 16 bits (unsigned) for up to 64 dots (four pairs a dot), then in
    // 32 bits for up to 2^20 dots, then in sums.
    __m128i values = zero, rowValues = zero;
    int x = Back ? width - 1 : 0;
    for (int i = 0; i < width; ++i, x += step) {
        if ((i & 63) == 0) {
            rowValues = addedByPlane(rowValues, values);
            values = zero;
            if ((i & 0xFFFFF) == 0) {
                addPlaneSums(rowValues, sums);
                rowValues = zero;
            }
        }
        qint16 *at = error + qint64(x + 1) * SERPENTINE_DOT;
#pragma GCC unroll 4
        for (int q = 0; q < pairs; ++q) {
            const __m128i v = twoDots(dots[2 * q] + qint64(x) * 4, dots[2 * q + 1] + qint64(x) * 4);
            values = _mm_add_epi16(values, v);
            __m128i belowLast;
            const __m128i dot =
                diffuseDot(v, _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 8 * q)),
                           ahead[q], behind[q], diagonal[q], belowLast);
            const unsigned bits = unsigned(_mm_movemask_epi8(_mm_packs_epi16(dot, zero)));
            laid[2 * q][x] = uchar(bits);
            laid[2 * q + 1][x] = uchar(bits >> 4);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at - step * SERPENTINE_DOT + 8 * q),
                             belowLast);
        }
    }
    for (int q = 0; q < pairs; ++q)
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(error + qint64(x - step + 1) * SERPENTINE_DOT + 8 * q),
            behind[q]);
    addPlaneSums(addedByPlane(rowValues, values), sums);
}
#endif

#if defined(KELP_ORB_WAVE_AVX2)
// The lanes' state in 256-bit registers: four lanes' four planes in each one's 16-bit lanes
// (lane 4r + j in lanes 4j .. 4j + 3 of register r).
struct SerpentineAvx2 {
    __m256i ahead[2], behind[2], diagonal[2];
    __m256i values;
};

// One dot x of every lane: v[r] the values of lanes 4r .. 4r + 3.
template <bool Back>
__attribute__((target("avx2"), always_inline)) inline void
serpentineDotAvx2(SerpentineAvx2 &s, const __m256i *v, qint16 *error, uchar *const *laid, int x)
{
    constexpr int step = Back ? -1 : 1;
    qint16 *at = error + qint64(x + 1) * SERPENTINE_DOT;
    __m256i dot[2];
#pragma GCC unroll 2
    for (int r = 0; r < 2; ++r) {
        s.values = _mm256_add_epi16(s.values, v[r]);
        __m256i belowLast;
        dot[r] = diffuseDotAvx2(v[r],
                                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + 16 * r)),
                                s.ahead[r], s.behind[r], s.diagonal[r], belowLast);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(at - step * SERPENTINE_DOT + 16 * r),
                            belowLast);
    }
    // Bytes of the mask, a lane a nibble: lanes 0 and 1, 4 and 5, 2 and 3, 6 and 7.
    const unsigned bits = unsigned(_mm256_movemask_epi8(_mm256_packs_epi16(dot[0], dot[1])));
    laid[0][x] = uchar(bits);
    laid[1][x] = uchar(bits >> 4);
    laid[4][x] = uchar(bits >> 8);
    laid[5][x] = uchar(bits >> 12);
    laid[2][x] = uchar(bits >> 16);
    laid[3][x] = uchar(bits >> 20);
    laid[6][x] = uchar(bits >> 24);
    laid[7][x] = uchar(bits >> 28);
}

// serpentineStepSse2 in 256-bit registers, on processors that have them. Two dots a lane are
// read at once (one load a lane for both, their values then sorted into the dots' registers).
template <bool Back>
__attribute__((target("avx2"))) void serpentineStepAvx2(const uchar *const *rowDots,
                                                        uchar *const *rowLaid, qint16 *error,
                                                        int width, qint64 *sums)
{
    constexpr int step = Back ? -1 : 1;
    const WaveRows rows(rowDots, rowLaid);
    const auto &dots = rows.dots;
    const auto &laid = rows.laid;
    const __m256i zero = _mm256_setzero_si256();
    SerpentineAvx2 s;
    for (int r = 0; r < 2; ++r)
        s.ahead[r] = s.behind[r] = s.diagonal[r] = zero;
    s.values = zero;
    // The values added up in 16 bits (unsigned) for up to 65 dots (two registers a dot), then
    // in 32 bits for up to 2^20 dots, then in sums.
    __m256i rowValues = zero;
    int x = Back ? width - 1 : 0;
    int i = 0;
    for (; i + 2 <= width; i += 2, x += 2 * step) {
        if ((i & 63) == 0) {
            rowValues = addedByPlaneAvx2(rowValues, s.values);
            s.values = zero;
            if ((i & 0xFFFFF) == 0) {
                addPlaneSumsAvx2(rowValues, sums);
                rowValues = zero;
            }
        }
        // Dots x and x + step of each lane: the lower one in memory in the low half.
        const qint64 low = (Back ? qint64(x) - 1 : qint64(x)) * 4;
        __m256i first[2], second[2];
        for (int r = 0; r < 2; ++r) {
            const __m128i a = _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(dots[4 * r] + low)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(dots[4 * r + 1] + low)));
            const __m128i b = _mm_unpacklo_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(dots[4 * r + 2] + low)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(dots[4 * r + 3] + low)));
            const __m128i lows = _mm_castps_si128(
                _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i highs = _mm_castps_si128(
                _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
            first[r] = _mm256_cvtepu8_epi16(Back ? highs : lows);
            second[r] = _mm256_cvtepu8_epi16(Back ? lows : highs);
        }
        serpentineDotAvx2<Back>(s, first, error, laid, x);
        serpentineDotAvx2<Back>(s, second, error, laid, x + step);
    }
    if (i < width) {
        __m256i v[2];
        const qint64 from = qint64(x) * 4;
        for (int r = 0; r < 2; ++r)
            v[r] = fourDotsAvx2(dots[4 * r] + from, dots[4 * r + 1] + from, dots[4 * r + 2] + from,
                                dots[4 * r + 3] + from);
        serpentineDotAvx2<Back>(s, v, error, laid, x);
        x += step;
    }
    for (int r = 0; r < 2; ++r)
        _mm256_storeu_si256(
            reinterpret_cast<__m256i *>(error + qint64(x - step + 1) * SERPENTINE_DOT + 16 * r),
            s.behind[r]);
    addPlaneSumsAvx2(addedByPlaneAvx2(rowValues, s.values), sums);
}
#endif

// The lanes' steps as this processor does them best, left to right and right to left.
std::array<SerpentineStep, 2> serpentineSteps()
{
#if defined(KELP_ORB_WAVE_AVX2)
    if (waveAvx2())
        return {serpentineStepAvx2<false>, serpentineStepAvx2<true>};
#endif
#if defined(__SSE2__)
    return {serpentineStepSse2<false>, serpentineStepSse2<true>};
#else
    return {serpentineStepPlain<false>, serpentineStepPlain<true>};
#endif
}

class SerpentineDiffusion {
public:
    explicit SerpentineDiffusion(int width)
        : i_iWidth(std::max(width, 0)),
          i_error((size_t(i_iWidth) + 2) * size_t(SERPENTINE_DOT), 0),
          i_laid((size_t(i_iWidth) + 64) * (SERPENTINE_LANES + 1), 0),
          i_none(size_t(i_iWidth) * 4 + 64, 0),
          i_fnSteps(serpentineSteps()),
          i_fnPack(wavePack())
    {
        for (auto &lane : i_slot)
            lane.fill(-1);
    }
    SerpentineDiffusion(const SerpentineDiffusion &) = delete;
    SerpentineDiffusion &operator=(const SerpentineDiffusion &) = delete;

    // Rows of the page (C, M, Y, K a dot, whole rows) in order, into the 4 planes of into;
    // sums[0..3] gets each plane's values.
    void rows(const uchar *dots, int firstRow, int count, VexRaster &into, qint64 *sums)
    {
        if (i_iWidth <= 0)
            return;
        const size_t rowBytes = size_t(i_iWidth) * 4;
        for (int row = 0; row < count; ++row) {
            const int y = firstRow + row;
            // A row that does not follow the ones come ends their page early.
            if (i_iCome > 0 && y != i_iFirst + i_iCome)
                finish(into, sums);
            if (i_iCome == 0)
                i_iFirst = y;
            // The steps due first: a lane's block is done before the lane's next one comes.
            while (SERPENTINE_LANES * (i_iStep + 1) <= i_iCome)
                step(into, sums);
            const int block = i_iCome / ORB_DIFFUSION_ROWS;
            const int slot = takeSlot();
            std::memcpy(i_rows[size_t(slot)].get(), dots + size_t(row) * rowBytes, rowBytes);
            i_slot[size_t(block % SERPENTINE_LANES)][size_t(i_iCome % ORB_DIFFUSION_ROWS)] = slot;
            ++i_iCome;
        }
    }
    // The rows come diffused.
    void finish(VexRaster &into, qint64 *sums)
    {
        while (step(into, sums)) {
        }
        i_iCome = 0;
        i_iStep = 0;
    }

private:
    int takeSlot()
    {
        if (i_free.empty()) {
            i_rows.push_back(std::make_unique_for_overwrite<uchar[]>(size_t(i_iWidth) * 4 + 64));
            return int(i_rows.size()) - 1;
        }
        const int slot = i_free.back();
        i_free.pop_back();
        return slot;
    }

    // The next step of the lanes whose rows have come; false when no lane had one.
    bool step(VexRaster &into, qint64 *sums)
    {
        const int s = i_iStep;
        const uchar *dots[SERPENTINE_LANES];
        uchar *laid[SERPENTINE_LANES];
        int row[SERPENTINE_LANES];
        bool any = false;
        for (int l = 0; l < SERPENTINE_LANES; ++l) {
            // The lane's latest block begun by this step, and its row at it.
            const int newest = s / SERPENTINE_LANES;
            const int block = newest - ((newest - l) % SERPENTINE_LANES + SERPENTINE_LANES)
                % SERPENTINE_LANES;
            const int t = s - SERPENTINE_LANES * block;
            row[l] = -1;
            dots[l] = i_none.data();
            // Lanes without a row write their dots where none are read.
            laid[l] = i_laid.data() + size_t(SERPENTINE_LANES) * (size_t(i_iWidth) + 64);
            if (block < 0 || t >= ORB_DIFFUSION_ROWS
                || block * ORB_DIFFUSION_ROWS + t >= i_iCome)
                continue;
            any = true;
            row[l] = block * ORB_DIFFUSION_ROWS + t;
            dots[l] = i_rows[size_t(i_slot[size_t(l)][size_t(t)])].get();
            laid[l] = i_laid.data() + size_t(l) * (size_t(i_iWidth) + 64);
            if (t == 0)
                for (size_t x = 0; x < size_t(i_iWidth) + 2; ++x)
                    std::fill_n(i_error.begin() + qint64(x * size_t(SERPENTINE_DOT) + size_t(l) * 4),
                                4, qint16(0));
        }
        if (!any)
            return false;
        // Every lane's row is at the same place in its block, so all go the same way.
        i_fnSteps[size_t(s & 1)](dots, laid, i_error.data(), i_iWidth, sums);
        for (int l = 0; l < SERPENTINE_LANES; ++l) {
            if (row[l] < 0)
                continue;
            uchar *out[4];
            for (int p = 0; p < 4; ++p)
                out[p] = into.row(p, i_iFirst + row[l]);
            i_fnPack(laid[l], i_iWidth, out);
            int &slot = i_slot[size_t(l)][size_t(row[l] % ORB_DIFFUSION_ROWS)];
            i_free.push_back(slot);
            slot = -1;
        }
        ++i_iStep;
        return true;
    }

    int i_iWidth;
    std::vector<qint16> i_error;  // each lane's, SERPENTINE_DOT a dot, indexed x + 1
    std::vector<uchar> i_laid;    // each lane's row of dots, a byte a dot, and one not read
    std::vector<uchar> i_none;    // the values of a row that is not there
    std::array<SerpentineStep, 2> i_fnSteps;
    WavePack i_fnPack;
    // Rows come and not yet diffused, and the slots free for the next ones.
    std::vector<std::unique_ptr<uchar[]>> i_rows;
    std::vector<int> i_free;
    // The slot of each lane's block's rows.
    std::array<std::array<int, ORB_DIFFUSION_ROWS>, SERPENTINE_LANES> i_slot;
    int i_iFirst = 0;
    int i_iCome = 0;  // rows come since the first
    int i_iStep = 0;
};

// orbHalftoned by any screen but the 8 x 8 ordered dither.
VexRaster screened(const VexRaster &source, std::vector<qint64> *inkSums, const OrbScreen &screen)
{
    VexRaster raster = source;
    raster.iBits = 1;
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    const int planes = source.planes();
    const int height = source.iHeight, width = source.iWidth;
    std::vector<std::atomic<qint64>> sums(size_t(std::max(planes, 0)));
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        // Work items: a few blocks of rows of up to four planes, diffused side by side.
        constexpr int itemRows = ORB_DIFFUSION_ROWS * DIFFUSION_CHAINS;
        const int blocks = (height + itemRows - 1) / itemRows;
        const int groups = (planes + Diffusion::PLANES_MAX - 1) / Diffusion::PLANES_MAX;
        orbForBands(groups * blocks, qint64(width) * itemRows * Diffusion::PLANES_MAX,
                    [&](int from, int to) {
            for (int item = from; item < to; ++item) {
                const int group = item / blocks, block = item % blocks;
                const int first = group * Diffusion::PLANES_MAX;
                const int count = std::min(Diffusion::PLANES_MAX, planes - first);
                const int row = block * itemRows;
                qint64 blockSums[Diffusion::PLANES_MAX] = {};
                diffuseRows(source, raster, first, count, row, std::min(height, row + itemRows),
                            screen.bSerpentine, blockSums);
                for (int p = 0; p < count; ++p)
                    sums[size_t(first + p)] += blockSums[p];
            }
        }, 1);
    } else {
        // Each plate's tile, worked out once.
        std::vector<std::shared_ptr<const ScreenTile>> tiles;
        for (int p = 0; p < planes; ++p)
            tiles.push_back(
                screenTile(screen, uchar(source.inks.at(p)), source.dScanDpi, source.dFeedDpi));
        orbForBands(planes * height, width, [&](int from, int to) {
            std::vector<uchar> limits(size_t(width) + 16);
            for (int row = from; row < to; ++row) {
                const int p = row / height, y = row % height;
                tiles[size_t(p)]->rowLimits(y, width, limits.data());
                sums[size_t(p)] +=
                    halftoneRowLimits(source.row(p, y), width, limits.data(), raster.row(p, y));
            }
        });
    }
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

} // namespace orbplanes

VexRaster orbRasterFor(const OrbCmykImage &image, const QByteArray &inks, int page)
{
    VexRaster raster;
    raster.iWidth = image.iWidth;
    raster.iHeight = image.iHeight;
    raster.iBits = 8;
    raster.dScanDpi = image.dScanDpi;
    raster.dFeedDpi = image.dFeedDpi;
    raster.iPage = page;
    raster.inks = inks;
    return raster;
}

VexRaster orbContone(const OrbCmykImage &image, int page)
{
    VexRaster raster = orbRasterFor(image, QByteArray("\x01\x02\x03\x04", 4), page);
    // Every byte is written below.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    orbForBands(image.iHeight, image.iWidth, [&](int from, int to) {
        for (int y = from; y < to; ++y)
            orbplanes::splitRow(image.at(0, y), image.iWidth, raster.row(0, y), raster.row(1, y),
                                raster.row(2, y), raster.row(3, y));
    });
    return raster;
}

void orbSplitLightInk(VexRaster &raster, int ink, int lightInk)
{
    const int dark = raster.planeOf(ink);
    if (dark < 0 || raster.planeOf(lightInk) >= 0 || raster.planes() >= VEX_RASTER_MAX_PLANES)
        return;
    // One table for both planes: the dark value, then the light one.
    std::array<std::pair<uchar, uchar>, 256> split{};
    constexpr int t = ORB_LIGHT_INK_THRESHOLD;
    for (int v = 0; v < 256; ++v) {
        if (v < t) {
            split[size_t(v)] = {0, uchar(std::min(255, 2 * v))};
        } else {
            const int rise = ((v - t) * 255 + (255 - t) / 2) / (255 - t);
            split[size_t(v)] = {uchar(rise), uchar(255 - rise)};
        }
    }
    const int light = raster.planes();
    raster.inks.append(char(lightInk));
    raster.data.append(QByteArray(raster.planeBytes(), '\0'));
    orbForBands(raster.iHeight, raster.iWidth, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            uchar *d = raster.row(dark, y);
            uchar *l = raster.row(light, y);
            for (int x = 0; x < raster.iWidth; ++x) {
                const auto [darkValue, lightValue] = split[d[x]];
                d[x] = darkValue;
                l[x] = lightValue;
            }
        }
    });
}

double OrbScreen::angleOf(int ink) const
{
    switch (ink) {
    case 1: case 5: return aAngle[0];
    case 2: case 6: return aAngle[1];
    case 3: return aAngle[2];
    default: return aAngle[3];
    }
}

VexRaster orbHalftoned(const VexRaster &source, std::vector<qint64> *inkSums,
                       const OrbScreen &screen)
{
    if (!screen.isPlain())
        return orbplanes::screened(source, inkSums, screen);
    VexRaster raster = source;
    raster.iBits = 1;
    // Every byte of every row is written below, its padding bits 0.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    const int planes = source.planes();
    const int height = source.iHeight;
    // Every plane's rows as one run of rows, so a few planes still spread over every core.
    std::vector<std::atomic<qint64>> sums(size_t(std::max(planes, 0)));
    orbForBands(planes * height, source.iWidth, [&](int from, int to) {
        qint64 sum = 0;
        int plane = height > 0 ? from / height : 0;
        for (int row = from; row < to; ++row) {
            const int p = row / height, y = row % height;
            if (p != plane) {
                sums[size_t(plane)] += sum;
                sum = 0;
                plane = p;
            }
            sum += orbplanes::halftoneRow(source.row(p, y), source.iWidth,
                                          orbplanes::LIMITS[size_t(y % 8)].data(), raster.row(p, y));
        }
        if (from < to)
            sums[size_t(plane)] += sum;
    });
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

struct OrbRowHalftone::Private {
    OrbScreen oScreen;
    VexRaster *pInto = nullptr;
    int iWidth = 0;
    std::array<qint64, 4> aSums{};
    // The ordered 16 x 16 dither's and the AM screen's tiles, per plane.
    std::array<std::shared_ptr<const orbplanes::ScreenTile>, 4> aTile;
    // Error diffusion, as the rows come: without serpentine rows a block's rows side by side,
    // with them several blocks' rows.
    std::unique_ptr<orbplanes::RowDiffusion> pRows;
    std::unique_ptr<orbplanes::SerpentineDiffusion> pSerpentine;
    std::vector<uchar> planes;  // a row of each plane
    std::vector<uchar> limits;  // a row of a plane's limits
};

OrbRowHalftone::OrbRowHalftone(const OrbScreen &screen, VexRaster &into) : d(new Private)
{
    d->oScreen = screen;
    d->pInto = &into;
    d->iWidth = std::max(into.iWidth, 0);
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        if (screen.bSerpentine)
            d->pSerpentine = std::make_unique<orbplanes::SerpentineDiffusion>(d->iWidth);
        else
            d->pRows = std::make_unique<orbplanes::RowDiffusion>(d->iWidth);
        return;
    }
    d->planes.resize(size_t(d->iWidth + 16) * 4);
    if (screen.eKind != OrbScreen::Kind::Ordered8) {
        d->limits.resize(size_t(d->iWidth) + 16);
        for (int p = 0; p < 4; ++p)
            d->aTile[size_t(p)] = orbplanes::screenTile(screen, uchar(into.inks.at(p)),
                                                        into.dScanDpi, into.dFeedDpi);
    }
}

OrbRowHalftone::~OrbRowHalftone()
{
    finish();
}

void OrbRowHalftone::finish()
{
    if (d->pRows)
        d->pRows->finish(*d->pInto, d->aSums.data());
    if (d->pSerpentine)
        d->pSerpentine->finish(*d->pInto, d->aSums.data());
}

void OrbRowHalftone::rows(const uchar *dots, int firstRow, int rows)
{
    const int width = d->iWidth;
    if (width <= 0 || rows <= 0)
        return;
    const size_t rowBytes = size_t(width) * 4;
    if (d->pRows) {
        d->pRows->rows(dots, firstRow, rows, *d->pInto, d->aSums.data());
        return;
    }
    if (d->pSerpentine) {
        d->pSerpentine->rows(dots, firstRow, rows, *d->pInto, d->aSums.data());
        return;
    }
    VexRaster &into = *d->pInto;
    for (int row = 0; row < rows; ++row) {
        const int y = firstRow + row;
        const uchar *rowDots = dots + size_t(row) * rowBytes;
        uchar *out[4] = {into.row(0, y), into.row(1, y), into.row(2, y), into.row(3, y)};
        uchar *plane[4];
        for (int p = 0; p < 4; ++p)
            plane[p] = d->planes.data() + size_t(p) * size_t(width + 16);
        orbplanes::splitRow(rowDots, width, plane[0], plane[1], plane[2], plane[3]);
        for (int p = 0; p < 4; ++p) {
            if (!d->aTile[size_t(p)]) {
                d->aSums[size_t(p)] += orbplanes::halftoneRow(
                    plane[p], width, orbplanes::LIMITS[size_t(y % 8)].data(), out[p]);
                continue;
            }
            d->aTile[size_t(p)]->rowLimits(y, width, d->limits.data());
            d->aSums[size_t(p)] +=
                orbplanes::halftoneRowLimits(plane[p], width, d->limits.data(), out[p]);
        }
    }
}

const std::array<qint64, 4> &OrbRowHalftone::sums()
{
    finish();
    return d->aSums;
}

VexRaster orbHalftonedProcess(const OrbCmykImage &image, int page, std::vector<qint64> *inkSums,
                              const OrbScreen &screen)
{
    VexRaster raster = orbRasterFor(image, QByteArray("\x01\x02\x03\x04", 4), page);
    raster.iBits = 1;
    // Every byte of every row is written below, its padding bits 0.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    std::array<std::atomic<qint64>, 4> sums{};
    const auto halftone = [&](int from, int to) {
        OrbRowHalftone rows(screen, raster);
        rows.rows(image.at(0, from), from, to - from);
        for (size_t p = 0; p < 4; ++p)
            sums[p] += rows.sums()[p];
    };
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        // Error diffusion goes block by block, each block from its first row, a few blocks side
        // by side.
        constexpr int chains = orbplanes::DIFFUSION_CHAINS;
        const int blocks = (image.iHeight + ORB_DIFFUSION_ROWS - 1) / ORB_DIFFUSION_ROWS;
        orbForBands((blocks + chains - 1) / chains,
                    qint64(image.iWidth) * ORB_DIFFUSION_ROWS * chains * 4,
                    [&](int from, int to) {
            for (int group = from; group < to; ++group) {
                orbplanes::DotsBlock dots[chains];
                for (int c = 0; c < chains; ++c) {
                    dots[c].iFirst = (group * chains + c) * ORB_DIFFUSION_ROWS;
                    dots[c].iRows =
                        std::clamp(image.iHeight - dots[c].iFirst, 0, ORB_DIFFUSION_ROWS);
                    dots[c].pDots = dots[c].iRows > 0 ? image.at(0, dots[c].iFirst) : nullptr;
                }
                std::array<qint64, 4> groupSums{};
                orbplanes::diffuseBlocks(dots, chains, screen.bSerpentine, raster,
                                         groupSums.data());
                for (size_t p = 0; p < 4; ++p)
                    sums[p] += groupSums[p];
            }
        }, 1);
    } else {
        orbForBands(image.iHeight, image.iWidth, halftone);
    }
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

} // namespace kelp::vex::orb
