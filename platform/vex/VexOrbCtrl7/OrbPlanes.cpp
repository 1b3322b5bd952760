#include "OrbPlanes.h"

#include "OrbBands.h"
#include "OrbCmykImage.h"
#include "OrbPageBuffers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <array>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// Dots given as bytes (0 none, 0xFF a dot) packed into a halftone row (padding bits 0).
void packDots(const uchar *dots, int width, uchar *out)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const unsigned bits = unsigned(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(dots + x))));
        out[x / 8] = REVERSED[bits & 0xFFu];
        out[x / 8 + 1] = REVERSED[bits >> 8];
    }
#endif
    for (; x < width; x += 8) {
        uchar byte = 0;
        for (int bit = 0; bit < 8 && x + bit < width; ++bit)
            byte |= uchar(dots[x + bit] & (0x80 >> bit));
        out[x / 8] = byte;
    }
}

// Dots of C, M, Y, K one after another split into one row of each plane.
void splitRow(const uchar *dots, int width, uchar *c, uchar *m, uchar *y, uchar *k)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const auto *in = reinterpret_cast<const __m128i *>(dots + qint64(x) * 4);
        const __m128i v0 = _mm_loadu_si128(in), v1 = _mm_loadu_si128(in + 1);
        const __m128i v2 = _mm_loadu_si128(in + 2), v3 = _mm_loadu_si128(in + 3);
        // Three rounds of interleaving sort the 16 dots' bytes by ink.
        const __m128i t0 = _mm_unpacklo_epi8(v0, v1), t1 = _mm_unpackhi_epi8(v0, v1);
        const __m128i t2 = _mm_unpacklo_epi8(v2, v3), t3 = _mm_unpackhi_epi8(v2, v3);
        const __m128i u0 = _mm_unpacklo_epi8(t0, t1), u1 = _mm_unpackhi_epi8(t0, t1);
        const __m128i u2 = _mm_unpacklo_epi8(t2, t3), u3 = _mm_unpackhi_epi8(t2, t3);
        const __m128i w0 = _mm_unpacklo_epi8(u0, u1), w1 = _mm_unpackhi_epi8(u0, u1);
        const __m128i w2 = _mm_unpacklo_epi8(u2, u3), w3 = _mm_unpackhi_epi8(u2, u3);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c + x), _mm_unpacklo_epi64(w0, w2));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m + x), _mm_unpackhi_epi64(w0, w2));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(y + x), _mm_unpacklo_epi64(w1, w3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(k + x), _mm_unpackhi_epi64(w1, w3));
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

// One row of Floyd-Steinberg error diffusion (threshold 128) of four planes at once, left to
// right or (Back) right to left, for each of K rows apart (rows of different blocks, all at the
// same place in their blocks). dots: a row's values, C, M, Y, K a dot; above: the error each
// value gets from the rows above, below: the error for the row below (both four a dot, indexed
// x + 1, their ends padding); laid: a byte a value, 0 or 0xFF. The error a dot passes on (7/16
// ahead, 3/16 behind below, 5/16 below, 1/16 ahead below) is added up in registers, the four
// planes side by side in one register's lanes: the same integer sums dot by dot as one plane at
// a time, without a branch. Each dot waits on the one before it in its row, so the K rows go
// side by side.
template <bool Back, int K>
void diffuseQuads(const uchar *const *rowDots, int width, const qint32 *const *rowAbove,
                  qint32 *const *rowBelow, uchar *const *rowLaid)
{
    constexpr int step = Back ? -1 : 1;
    // The rows' places in locals: the byte writes could otherwise alias the lists.
    const uchar *dots[K];
    const qint32 *above[K];
    qint32 *below[K];
    uchar *laid[K];
    for (int k = 0; k < K; ++k) {
        dots[k] = rowDots[k];
        above[k] = rowAbove[k];
        below[k] = rowBelow[k];
        laid[k] = rowLaid[k];
    }
    int x = Back ? width - 1 : 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255), half = _mm_set1_epi32(127);
    __m128i ahead[K];     // 7/16 of the last dot's error, for this dot
    __m128i behind[K];    // what the dot below the last one has so far (its 3/16 to come)
    __m128i diagonal[K];  // the last dot's error, 1/16 of which goes below this dot
    for (int k = 0; k < K; ++k)
        ahead[k] = behind[k] = diagonal[k] = zero;
    for (int i = 0; i < width; ++i, x += step) {
        for (int k = 0; k < K; ++k) {
            int word;
            std::memcpy(&word, dots[k] + qint64(x) * 4, 4);
            const __m128i v =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
            __m128i error = _mm_add_epi32(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(above[k] + qint64(x + 1) * 4)),
                ahead[k]);
            // Divided by 16, rounded toward zero.
            error = _mm_srai_epi32(
                _mm_add_epi32(error, _mm_srli_epi32(_mm_srai_epi32(error, 31), 28)), 4);
            const __m128i value = _mm_add_epi32(v, error);
            const __m128i dot = _mm_or_si128(
                _mm_cmpeq_epi32(v, full),
                _mm_andnot_si128(_mm_cmpeq_epi32(v, zero), _mm_cmpgt_epi32(value, half)));
            const __m128i e = _mm_sub_epi32(value, _mm_and_si128(dot, full));
            const int bytes = _mm_cvtsi128_si32(_mm_packs_epi16(_mm_packs_epi32(dot, zero), zero));
            std::memcpy(laid[k] + qint64(x) * 4, &bytes, 4);
            ahead[k] = _mm_sub_epi32(_mm_slli_epi32(e, 3), e);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(below[k] + qint64(x - step + 1) * 4),
                             _mm_add_epi32(behind[k], _mm_add_epi32(_mm_add_epi32(e, e), e)));
            behind[k] = _mm_add_epi32(diagonal[k], _mm_add_epi32(_mm_slli_epi32(e, 2), e));
            diagonal[k] = e;
        }
    }
    for (int k = 0; k < K; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(below[k] + qint64(x - step + 1) * 4),
                         behind[k]);
#else
    int ahead[K][4] = {}, behind[K][4] = {}, diagonal[K][4] = {};
    for (int i = 0; i < width; ++i, x += step) {
        for (int k = 0; k < K; ++k) {
            for (int p = 0; p < 4; ++p) {
                const int v = dots[k][qint64(x) * 4 + p];
                const int value = v + (above[k][qint64(x + 1) * 4 + p] + ahead[k][p]) / 16;
                const int dot = int(v == 255) | (int(v != 0) & int(value >= 128));
                const int e = value - (255 & -dot);
                laid[k][qint64(x) * 4 + p] = uchar(-dot);
                ahead[k][p] = e * 7;
                below[k][qint64(x - step + 1) * 4 + p] = behind[k][p] + e * 3;
                behind[k][p] = diagonal[k][p] + e * 5;
                diagonal[k][p] = e;
            }
        }
    }
    for (int k = 0; k < K; ++k)
        for (int p = 0; p < 4; ++p)
            below[k][qint64(x - step + 1) * 4 + p] = behind[k][p];
#endif
}

// The sum of a row's values.
qint64 valueSum(const uchar *in, int width)
{
    qint64 sum = 0;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; x + 16 <= width; x += 16)
        sums = _mm_add_epi64(
            sums, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x)), zero));
    sum = _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
#endif
    for (; x < width; ++x)
        sum += in[x];
    return sum;
}

// The error diffusion of up to four planes side by side, row after row; the error starts afresh
// at each block's first row, so the blocks may be worked on apart and give the same dots. Its
// buffers are a few rows' worth, reused from row to row.
class Diffusion {
public:
    static constexpr int PLANES_MAX = 4;

    explicit Diffusion(int width)
        : i_iWidth(std::max(width, 0)), i_above((size_t(i_iWidth) + 2) * 4, 0),
          i_below((size_t(i_iWidth) + 2) * 4, 0), i_dots(size_t(i_iWidth) * 4 + 64, 0),
          i_laid(size_t(i_iWidth) * 4 + 64, 0), i_planes(size_t(i_iWidth + 16) * 4, 0)
    {
    }
    Diffusion(const Diffusion &) = delete;
    Diffusion &operator=(const Diffusion &) = delete;

    // Row y of planes in[0 .. count) (at most four) into out[p] (every byte written); sums[p]
    // gets its values.
    void rows(const uchar *const *in, int count, int y, bool serpentine, uchar *const *out,
              qint64 *sums)
    {
        const uchar *planes[4] = {};
        for (int p = 0; p < count && p < 4; ++p)
            planes[p] = in[p];
        joinRow(planes, i_iWidth, i_dots.data());
        _line(i_dots.data(), y, serpentine, count, out);
        for (int p = 0; p < count && p < 4; ++p)
            sums[p] += valueSum(in[p], i_iWidth);
    }

    // Row y of C, M, Y, K given dot by dot into out[0..3]; sums[p] gets each plane's values.
    void rowOfDots(const uchar *dots, int y, bool serpentine, uchar *const *out, qint64 *sums)
    {
        _line(dots, y, serpentine, 4, out);
        _sums(dots, sums);
    }

    // Rows of two diffusions of the same width at once, rows at the same place in their blocks
    // (yA and yB 64 rows apart, or any multiple): as a.rowOfDots and b.rowOfDots one after the
    // other.
    static void rowsOfDots(Diffusion &a, const uchar *dotsA, int yA, uchar *const *outA,
                           qint64 *sumsA, Diffusion &b, const uchar *dotsB, int yB,
                           uchar *const *outB, qint64 *sumsB, bool serpentine)
    {
        const bool back = a._begin(yA, serpentine);
        b._begin(yB, serpentine);
        const uchar *dots[2] = {dotsA, dotsB};
        const qint32 *above[2] = {a.i_above.data(), b.i_above.data()};
        qint32 *below[2] = {a.i_below.data(), b.i_below.data()};
        uchar *laid[2] = {a.i_laid.data(), b.i_laid.data()};
        if (back)
            diffuseQuads<true, 2>(dots, a.i_iWidth, above, below, laid);
        else
            diffuseQuads<false, 2>(dots, a.i_iWidth, above, below, laid);
        a._end(4, outA);
        b._end(4, outB);
        a._sums(dotsA, sumsA);
        b._sums(dotsB, sumsB);
    }

private:
    // The error afresh at a block's first row; answers whether the row runs right to left.
    bool _begin(int y, bool serpentine)
    {
        const int inBlock = y % ORB_DIFFUSION_ROWS;
        if (inBlock == 0)
            std::fill(i_above.begin(), i_above.end(), 0);
        return serpentine && (inBlock & 1);
    }
    // The row's dots packed into the planes' rows; its error becomes the next row's.
    void _end(int count, uchar *const *out)
    {
        std::swap(i_above, i_below);
        uchar *plane[4];
        for (int p = 0; p < 4; ++p)
            plane[p] = i_planes.data() + size_t(p) * size_t(i_iWidth + 16);
        splitRow(i_laid.data(), i_iWidth, plane[0], plane[1], plane[2], plane[3]);
        for (int p = 0; p < count && p < 4; ++p)
            packDots(plane[p], i_iWidth, out[p]);
    }
    void _line(const uchar *dots, int y, bool serpentine, int count, uchar *const *out)
    {
        const qint32 *above[1] = {i_above.data()};
        qint32 *below[1] = {i_below.data()};
        uchar *laid[1] = {i_laid.data()};
        if (_begin(y, serpentine))
            diffuseQuads<true, 1>(&dots, i_iWidth, above, below, laid);
        else
            diffuseQuads<false, 1>(&dots, i_iWidth, above, below, laid);
        _end(count, out);
    }
    void _sums(const uchar *dots, qint64 *sums)
    {
        uchar *plane[4];
        for (int p = 0; p < 4; ++p)
            plane[p] = i_planes.data() + size_t(p) * size_t(i_iWidth + 16);
        splitRow(dots, i_iWidth, plane[0], plane[1], plane[2], plane[3]);
        for (int p = 0; p < 4; ++p)
            sums[p] += valueSum(plane[p], i_iWidth);
    }

    int i_iWidth;
    std::vector<qint32> i_above;
    std::vector<qint32> i_below;
    std::vector<uchar> i_dots;    // the row's values, four a dot
    std::vector<uchar> i_laid;    // the row's dots, four a dot
    std::vector<uchar> i_planes;  // a row of each plane
};

// Error diffusion of rows from..to (from a block's first row) of planes first .. first + count
// (at most four) side by side; sums gets each plane's values added up.
void diffuseRows(const VexRaster &source, VexRaster &into, int first, int count, int from, int to,
                 bool serpentine, qint64 *sums)
{
    Diffusion diffusion(source.iWidth);
    const uchar *in[Diffusion::PLANES_MAX] = {};
    uchar *out[Diffusion::PLANES_MAX] = {};
    for (int y = from; y < to; ++y) {
        for (int p = 0; p < count; ++p) {
            in[p] = source.row(first + p, y);
            out[p] = into.row(first + p, y);
        }
        diffusion.rows(in, count, y, serpentine, out, sums);
    }
}

// A block of error diffusion's rows given dot by dot (C, M, Y, K a dot, the rows one after
// another).
struct DotsBlock {
    int iFirst = 0;  // its first row, a block's first row
    int iRows = 0;
    const uchar *pDots = nullptr;
};

// The blocks a and b (none when b has no rows) of the 4 planes of into diffused, two rows side
// by side where both blocks have one; sums gets each plane's values added up.
void diffuseBlocks(const DotsBlock &a, const DotsBlock &b, bool serpentine, VexRaster &into,
                   qint64 *sums)
{
    const int width = into.iWidth;
    const size_t stride = size_t(std::max(width, 0)) * 4;
    Diffusion first(width), second(width);
    const auto outOf = [&into](int y, uchar **out) {
        for (int p = 0; p < 4; ++p)
            out[p] = into.row(p, y);
    };
    for (int row = 0; row < std::max(a.iRows, b.iRows); ++row) {
        uchar *outA[4], *outB[4];
        const uchar *dotsA = a.pDots + size_t(row) * stride;
        const uchar *dotsB = b.pDots ? b.pDots + size_t(row) * stride : nullptr;
        if (row < a.iRows)
            outOf(a.iFirst + row, outA);
        if (row < b.iRows)
            outOf(b.iFirst + row, outB);
        if (row < a.iRows && row < b.iRows)
            Diffusion::rowsOfDots(first, dotsA, a.iFirst + row, outA, sums, second, dotsB,
                                  b.iFirst + row, outB, sums, serpentine);
        else if (row < a.iRows)
            first.rowOfDots(dotsA, a.iFirst + row, serpentine, outA, sums);
        else
            second.rowOfDots(dotsB, b.iFirst + row, serpentine, outB, sums);
    }
}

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
        // Work items: a block of rows of up to four planes, diffused side by side.
        const int blocks = (height + ORB_DIFFUSION_ROWS - 1) / ORB_DIFFUSION_ROWS;
        const int groups = (planes + Diffusion::PLANES_MAX - 1) / Diffusion::PLANES_MAX;
        orbForBands(groups * blocks, qint64(width) * ORB_DIFFUSION_ROWS * Diffusion::PLANES_MAX,
                    [&](int from, int to) {
            for (int item = from; item < to; ++item) {
                const int group = item / blocks, block = item % blocks;
                const int first = group * Diffusion::PLANES_MAX;
                const int count = std::min(Diffusion::PLANES_MAX, planes - first);
                const int row = block * ORB_DIFFUSION_ROWS;
                qint64 blockSums[Diffusion::PLANES_MAX] = {};
                diffuseRows(source, raster, first, count, row,
                            std::min(height, row + ORB_DIFFUSION_ROWS), screen.bSerpentine,
                            blockSums);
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
    std::unique_ptr<orbplanes::Diffusion> pDiffusion;
    std::vector<uchar> planes;  // a row of each plane
    std::vector<uchar> limits;  // a row of a plane's limits

    // In the background: the rows of the block in hand, and the blocks in work (each with its
    // rows, given back when done).
    bool bBackground = false;
    std::vector<uchar> block;
    int iBlockFirst = -1;
    int iBlockRows = 0;
    // A whole block waiting for the next, the two to be diffused side by side.
    std::vector<uchar> waiting;
    int iWaitingFirst = -1;
    int iWaitingRows = 0;
    struct Done {
        std::array<qint64, 4> aSums{};
        std::vector<uchar> rows, more;
    };
    std::deque<std::future<Done>> working;
    std::vector<std::vector<uchar>> spare;

    // The oldest block in work done and its sums taken.
    void collectOldest()
    {
        Done done = working.front().get();
        working.pop_front();
        for (size_t p = 0; p < 4; ++p)
            aSums[p] += done.aSums[p];
        // Their rows' buffers serve the next blocks (kept at their size: no new memory to fault
        // in, no bytes to clear).
        spare.push_back(std::move(done.rows));
        spare.push_back(std::move(done.more));
    }
    // The block in hand waits for the next one; two waiting blocks (or the last one, at
    // theEnd) go to work on another thread, side by side.
    void launchBlock(bool theEnd = false)
    {
        if (iBlockRows > 0) {
            if (iWaitingRows == 0) {
                std::swap(waiting, block);
                iWaitingFirst = iBlockFirst;
                iWaitingRows = iBlockRows;
                iBlockFirst = -1;
                iBlockRows = 0;
                block = takeSpare();
                if (!theEnd)
                    return;
            }
        }
        if (iWaitingRows == 0)
            return;
        const size_t workers = std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
        while (working.size() >= workers)
            collectOldest();
        std::vector<uchar> rows = std::move(waiting), more = std::move(block);
        const orbplanes::DotsBlock one{iWaitingFirst, iWaitingRows, nullptr};
        const orbplanes::DotsBlock two{iBlockFirst, iBlockRows, nullptr};
        waiting = takeSpare();
        block = takeSpare();
        iWaitingFirst = iBlockFirst = -1;
        iWaitingRows = iBlockRows = 0;
        const bool serpentine = oScreen.bSerpentine;
        VexRaster *into = pInto;
        working.push_back(std::async(
            std::launch::async,
            [=, rows = std::move(rows), more = std::move(more)]() mutable {
                orbplanes::DotsBlock a = one, b = two;
                a.pDots = rows.data();
                b.pDots = b.iRows > 0 ? more.data() : nullptr;
                Done done;
                orbplanes::diffuseBlocks(a, b, serpentine, *into, done.aSums.data());
                done.rows = std::move(rows);
                done.more = std::move(more);
                return done;
            }));
    }
    std::vector<uchar> takeSpare()
    {
        if (spare.empty()) {
            std::scoped_lock guard(pool().oLock);
            if (pool().kept.empty())
                return {};
            std::vector<uchar> bytes = std::move(pool().kept.back());
            pool().kept.pop_back();
            return bytes;
        }
        std::vector<uchar> bytes = std::move(spare.back());
        spare.pop_back();
        return bytes;
    }

    // The blocks' buffers kept for the next pages and RIPs (a few rows of a page each; fresh
    // ones would cost a page fault every 4 KiB and their clearing).
    struct Pool {
        std::mutex oLock;
        std::vector<std::vector<uchar>> kept;
    };
    static Pool &pool()
    {
        static Pool c_oPool;
        return c_oPool;
    }
    ~Private()
    {
        std::scoped_lock guard(pool().oLock);
        const size_t most = 2 * size_t(std::clamp(std::thread::hardware_concurrency(), 1u, 64u)) + 2;
        for (std::vector<uchar> &bytes : spare)
            if (bytes.capacity() > 0 && pool().kept.size() < most)
                pool().kept.push_back(std::move(bytes));
    }
};

OrbRowHalftone::OrbRowHalftone(const OrbScreen &screen, VexRaster &into, bool background)
    : d(new Private)
{
    d->oScreen = screen;
    d->pInto = &into;
    d->iWidth = std::max(into.iWidth, 0);
    if (screen.eKind == OrbScreen::Kind::ErrorDiffusion) {
        d->bBackground = background;
        if (!background)
            d->pDiffusion = std::make_unique<orbplanes::Diffusion>(d->iWidth);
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
    d->launchBlock(true);
    while (!d->working.empty())
        d->collectOldest();
}

void OrbRowHalftone::rows(const uchar *dots, int firstRow, int rows)
{
    const int width = d->iWidth;
    if (width <= 0 || rows <= 0)
        return;
    const size_t rowBytes = size_t(width) * 4;
    if (d->bBackground) {
        // Error diffusion's blocks are worked on apart: each goes to another thread once its
        // rows are in hand (a copy: the caller's rows are gone after the call).
        for (int row = 0; row < rows; ++row) {
            const int y = firstRow + row;
            if (d->iBlockRows > 0 && y % ORB_DIFFUSION_ROWS == 0)
                d->launchBlock();
            if (d->iBlockRows == 0) {
                d->iBlockFirst = y;
                d->block.resize(rowBytes * ORB_DIFFUSION_ROWS);
            }
            std::memcpy(d->block.data() + size_t(d->iBlockRows) * rowBytes,
                        dots + size_t(row) * rowBytes, rowBytes);
            ++d->iBlockRows;
        }
        return;
    }
    VexRaster &into = *d->pInto;
    for (int row = 0; row < rows; ++row) {
        const int y = firstRow + row;
        const uchar *rowDots = dots + size_t(row) * rowBytes;
        uchar *out[4] = {into.row(0, y), into.row(1, y), into.row(2, y), into.row(3, y)};
        if (d->pDiffusion) {
            d->pDiffusion->rowOfDots(rowDots, y, d->oScreen.bSerpentine, out, d->aSums.data());
            continue;
        }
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
        // Error diffusion goes block by block, each block from its first row, two blocks side
        // by side.
        const int blocks = (image.iHeight + ORB_DIFFUSION_ROWS - 1) / ORB_DIFFUSION_ROWS;
        const auto blockAt = [&image](int block) {
            orbplanes::DotsBlock dots;
            dots.iFirst = block * ORB_DIFFUSION_ROWS;
            dots.iRows = std::clamp(image.iHeight - dots.iFirst, 0, ORB_DIFFUSION_ROWS);
            dots.pDots = dots.iRows > 0 ? image.at(0, dots.iFirst) : nullptr;
            return dots;
        };
        orbForBands((blocks + 1) / 2, qint64(image.iWidth) * ORB_DIFFUSION_ROWS * 8,
                    [&](int from, int to) {
            for (int pair = from; pair < to; ++pair) {
                std::array<qint64, 4> pairSums{};
                orbplanes::diffuseBlocks(blockAt(2 * pair), blockAt(2 * pair + 1),
                                         screen.bSerpentine, raster, pairSums.data());
                for (size_t p = 0; p < 4; ++p)
                    sums[p] += pairSums[p];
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
