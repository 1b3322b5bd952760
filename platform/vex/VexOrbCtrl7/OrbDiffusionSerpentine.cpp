#include "OrbDiffusion.h"

#include "OrbDiffusionKernels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kelp::vex::orb::orbplanes {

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

class SerpentineDiffusion final : public RowsDiffusion {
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
    void rows(const uchar *dots, int firstRow, int count, VexRaster &into, qint64 *sums) override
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
    void finish(VexRaster &into, qint64 *sums) override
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

std::unique_ptr<RowsDiffusion> serpentineDiffusion(int width)
{
    return std::make_unique<SerpentineDiffusion>(width);
}

} // namespace kelp::vex::orb::orbplanes
