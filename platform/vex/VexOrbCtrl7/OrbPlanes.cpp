#include "OrbPlanes.h"

#include "OrbBands.h"
#include "OrbCmykImage.h"
#include "OrbPageBuffers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelp::vex::orb {

namespace {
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

// The limit of each dot of row y of a plate for the screen (ordered 16 x 16 or AM).
void screenLimits(const OrbScreen &screen, int ink, double scanDpi, double feedDpi, int y,
                  int width, uchar *limits)
{
    if (screen.eKind == OrbScreen::Kind::Ordered16) {
        const std::array<uchar, 16> &row = limits16()[size_t(y % 16)];
        for (int x = 0; x < width; ++x)
            limits[x] = row[size_t(x % 16)];
        return;
    }
    // Clustered dots: the dot's place in its screen cell (u, v each -0.5..0.5) gives its
    // threshold, lowest at the cell's centre, so a growing value grows one dot per cell.
    const double radians = screen.angleOf(ink) * 3.14159265358979323846 / 180.0;
    const double lpi = std::max(1.0, screen.dLpi);
    const double c = std::cos(radians) * lpi, s = std::sin(radians) * lpi;
    const double fy = y / std::max(1.0, feedDpi);
    for (int x = 0; x < width; ++x) {
        const double fx = x / std::max(1.0, scanDpi);
        const double u0 = fx * c + fy * s, v0 = -fx * s + fy * c;
        const double u = u0 - std::floor(u0) - 0.5, v = v0 - std::floor(v0) - 0.5;
        double t = 0;
        switch (screen.iShape) {
        case 1: t = std::abs(u) + std::abs(v); break;
        case 2: t = 2 * std::abs(v); break;
        default: t = 2 * (u * u + v * v); break;
        }
        limits[x] = uchar(std::clamp(int(t * 255), 0, 254));
    }
}

// Error diffusion of rows from..to of one plane (Floyd-Steinberg); answers the values' sum.
qint64 diffuseRows(const VexRaster &source, VexRaster &into, int plane, int from, int to,
                   bool serpentine)
{
    const int width = source.iWidth;
    std::vector<int> error(size_t(width) + 2, 0), next(size_t(width) + 2, 0);
    qint64 sum = 0;
    for (int y = from; y < to; ++y) {
        const uchar *in = source.row(plane, y);
        uchar *out = into.row(plane, y);
        std::memset(out, 0, size_t(into.rowBytes()));
        std::fill(next.begin(), next.end(), 0);
        const bool back = serpentine && ((y - from) & 1);
        const int step = back ? -1 : 1;
        for (int i = 0; i < width; ++i) {
            const int x = back ? width - 1 - i : i;
            sum += in[x];
            const int value = in[x] + error[size_t(x) + 1] / 16;
            const bool dot = in[x] == 255 || (in[x] != 0 && value >= 128);
            if (dot)
                out[x / 8] |= uchar(0x80 >> (x % 8));
            const int e = value - (dot ? 255 : 0);
            error[size_t(x + step) + 1] += e * 7;
            next[size_t(x - step) + 1] += e * 3;
            next[size_t(x) + 1] += e * 5;
            next[size_t(x + step) + 1] += e;
        }
        std::swap(error, next);
    }
    return sum;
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
        const int blocks = (height + ORB_DIFFUSION_ROWS - 1) / ORB_DIFFUSION_ROWS;
        orbForBands(planes * blocks, qint64(width) * ORB_DIFFUSION_ROWS, [&](int from, int to) {
            for (int item = from; item < to; ++item) {
                const int p = item / blocks, block = item % blocks;
                const int first = block * ORB_DIFFUSION_ROWS;
                sums[size_t(p)] += diffuseRows(source, raster, p, first,
                                               std::min(height, first + ORB_DIFFUSION_ROWS),
                                               screen.bSerpentine);
            }
        });
    } else {
        orbForBands(planes * height, width, [&](int from, int to) {
            std::vector<uchar> limits(size_t(width) + 16);
            for (int row = from; row < to; ++row) {
                const int p = row / height, y = row % height;
                screenLimits(screen, uchar(source.inks.at(p)), source.dScanDpi, source.dFeedDpi, y,
                             width, limits.data());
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
} // namespace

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

VexRaster orbHalftonedProcess(const OrbCmykImage &image, int page, std::vector<qint64> *inkSums)
{
    VexRaster raster = orbRasterFor(image, QByteArray("\x01\x02\x03\x04", 4), page);
    raster.iBits = 1;
    // Every byte of every row is written below, its padding bits 0.
    raster.data = OrbPageBuffers::take(raster.planeBytes() * raster.planes());
    std::array<std::atomic<qint64>, 4> sums{};
    orbForBands(image.iHeight, image.iWidth, [&](int from, int to) {
        std::array<qint64, 4> sum{};
        orbHalftoneProcessRows(image.at(0, from), from, to - from, raster, sum.data());
        for (size_t p = 0; p < 4; ++p)
            sums[p] += sum[p];
    });
    if (inkSums) {
        inkSums->clear();
        for (const std::atomic<qint64> &sum : sums)
            inkSums->push_back(sum.load());
    }
    return raster;
}

void orbHalftoneProcessRows(const uchar *dots, int firstRow, int rows, VexRaster &into,
                            qint64 *inkSums)
{
    const int width = into.iWidth;
    if (width <= 0 || rows <= 0)
        return;
    // A row of each plane at a time: a few KiB that stay in the core's cache.
    std::vector<uchar> planes(size_t(width) * 4);
    uchar *plane[4] = {planes.data(), planes.data() + width, planes.data() + 2 * qint64(width),
                       planes.data() + 3 * qint64(width)};
    for (int row = 0; row < rows; ++row) {
        const int y = firstRow + row;
        orbplanes::splitRow(dots + qint64(row) * width * 4, width, plane[0], plane[1], plane[2],
                            plane[3]);
        for (int p = 0; p < 4; ++p)
            inkSums[p] += orbplanes::halftoneRow(plane[p], width,
                                                 orbplanes::LIMITS[size_t(y % 8)].data(),
                                                 into.row(p, y));
    }
}

} // namespace kelp::vex::orb
