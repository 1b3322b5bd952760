#include "OrbDiffusion.h"

#include "OrbDiffusionKernels.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace kelp::vex::orb::orbplanes {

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
    static constexpr int PLANES_MAX = DIFFUSION_PLANES;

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

} // namespace kelp::vex::orb::orbplanes
