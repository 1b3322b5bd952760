#include "OrbDiffusion.h"

#include "OrbDiffusionKernels.h"

#include <algorithm>
#include <vector>

namespace kelp::vex::orb::orbplanes {

// Error diffusion without serpentine rows, of a page's rows as they come, top to bottom: the
// rows of a block in groups of WAVE_ROWS, each row WAVE_LAG dots behind the row above it, so a
// dot's error from above is complete when the dot is reached (the dot above-right is done two
// steps before). The rows of a group then run side by side as the blocks of Diffusion do, but
// with no more than a group's rows held: one row of error (shared by the group's rows, each
// writing where the row below has read) and, when a group's rows come in more than one piece,
// those of its rows that came first. The same integer sums dot by dot as Diffusion, so the
// same dots.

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

// The steps from .. to of a group's rows side by side (every row on the row): at step i row k is
// at dot i - k * WAVE_LAG. error: four a dot, indexed x + 1; laid[k]: row k's dots, a byte a dot.
using WaveSteps = void (*)(const uchar *const *dots, uchar *const *laid, qint16 *error, int from,
                           int to, WaveState *state, qint64 *sums);
// Every step of a group's rows of width dots side by side, the steps at both ends included.
using WaveRow = void (*)(const uchar *const *dots, uchar *const *laid, qint16 *error, int width,
                         qint64 *sums);

// A form of the group's rows side by side: the steps where every row is on the row, or every
// step of the group (neither: dot by dot).
struct WaveForm {
    WaveSteps fnSteps = nullptr;
    WaveRow fnRow = nullptr;
};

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

#if defined(KELP_ORB_WAVE_AVX2)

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
    // What each row left below its dot at each of the last WAVE_SLACK steps (the last step's
    // first): the row below reads the oldest at this step. The last row's go to error as it
    // leaves them.
    __m256i before[WAVE_SLACK][2];
    for (int j = 0; j < WAVE_SLACK; ++j) {
        for (int r = 0; r < 2; ++r) {
            alignas(32) qint16 lanes[16] = {};
            for (int lane = 0; lane < 16 && 4 * r + lane / 4 < WAVE_ROWS - 1; ++lane)
                lanes[lane] =
                    error[qint64(from - 1 - j - (4 * r + lane / 4) * WAVE_LAG) * 4 + lane % 4];
            before[j][r] = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes));
        }
    }
    // The values added up in 16 bits for up to 128 steps (two registers a step), then in 32.
    __m256i values = zero, rowValues = zero;
    for (int i = from; i < to; ++i) {
        if (((i - from) & 127) == 0) {
            rowValues = addedByPlaneAvx2(rowValues, values);
            values = zero;
        }
        __m256i dot[2];
        // Each row's error from above: the row above's of WAVE_SLACK steps before, a row along
        // (the first row's from the group above, in error).
        const __m256i along[2] = {
            _mm256_permute4x64_epi64(before[WAVE_SLACK - 1][0], _MM_SHUFFLE(2, 1, 0, 3)),
            _mm256_permute4x64_epi64(before[WAVE_SLACK - 1][1], _MM_SHUFFLE(2, 1, 0, 3))};
        for (int j = WAVE_SLACK - 1; j > 0; --j) {
            before[j][0] = before[j - 1][0];
            before[j][1] = before[j - 1][1];
        }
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
            dot[r] = diffuseDotAvx2(v, aboveOf[r], ahead[r], behind[r], diagonal[r], before[0][r]);
        }
        // The last row's error goes to the group below.
        _mm_storeh_pd(
            reinterpret_cast<double *>(error + qint64(i - (WAVE_ROWS - 1) * WAVE_LAG) * 4),
            _mm_castsi128_pd(_mm256_extracti128_si256(before[0][1], 1)));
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
    // The other rows' error of the last steps, where the steps after these read it.
    for (int j = 0; j < WAVE_SLACK; ++j) {
        for (int r = 0; r < 2; ++r) {
            alignas(32) qint16 lanes[16];
            _mm256_store_si256(reinterpret_cast<__m256i *>(lanes), before[j][r]);
            for (int lane = 0; lane < 16 && 4 * r + lane / 4 < WAVE_ROWS - 1; ++lane)
                error[qint64(to - 1 - j - (4 * r + lane / 4) * WAVE_LAG) * 4 + lane % 4] =
                    lanes[lane];
        }
    }
    for (int r = 0; r < 2; ++r) {
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aAhead + 16 * r), ahead[r]);
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aBehind + 16 * r), behind[r]);
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes.aDiagonal + 16 * r), diagonal[r]);
    }
    lanes.into(state);
}
#endif

#if defined(KELP_ORB_WAVE_AVX2)

// One step of the group's eight rows in one 512-bit register (row k's four planes in 16-bit lanes
// 4k .. 4k + 3): v the rows' values at the step, added to values; before what each row left below
// its dot at each of the last WAVE_SLACK steps (the row below reads the oldest this step);
// firstAbove the first row's error from above (the group above's, four planes); lastBelow where
// the last row's error below its last dot goes (nullptr before that row is on the row). Only the
// rows whose lanes are on lay dots and leave error: a row before its first dot or past its last
// keeps no error of its own, and past its last dot leaves below it what it had left below that
// dot. Answers the rows' dots, row k's in bits 4k .. 4k + 3.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline unsigned
waveStepAvx512(__m512i v, const qint16 *firstAbove, qint16 *lastBelow, __mmask32 on,
               __m512i &ahead, __m512i &behind, __m512i &diagonal,
               __m512i (&before)[WAVE_SLACK], __m512i &values)
{
    values = _mm512_add_epi16(values, v);
    // Each row's error from above: the row above's of WAVE_SLACK steps before, a row along; the
    // first row's from the group above, in error.
    // (The forms that set every lane through a mask: GCC's own leave a register undefined.)
    const __m512i above = _mm512_maskz_alignr_epi64(
        0xFF, before[WAVE_SLACK - 1],
        _mm512_maskz_broadcastq_epi64(
            0xFF, _mm_loadl_epi64(reinterpret_cast<const __m128i *>(firstAbove))),
        7);
    // The dot is laid where v plus a sixteenth of t (rounded toward zero) passes 127, that is
    // where t passes 16 (128 - v) - 1, less 15 from 128 up (a sixteenth of a negative t rounds
    // up): that limit is known from v alone, so the dot and the value less the dot do not wait
    // on the sixteenth, which the error then only adds to.
    const __m512i sixteenths = _mm512_sub_epi16(_mm512_set1_epi16(2047), _mm512_slli_epi16(v, 4));
    const __m512i limit =
        _mm512_mask_sub_epi16(sixteenths, _mm512_test_epi16_mask(v, _mm512_set1_epi16(128)),
                              sixteenths, _mm512_set1_epi16(15));
    const __m512i t = _mm512_add_epi16(above, ahead);
    const __mmask32 dot = _mm512_mask_cmpgt_epi16_mask(on, t, limit);
    // v less 255 where the dot is laid, v where not.
    const __m512i left = _mm512_mask_sub_epi16(v, dot, v, _mm512_set1_epi16(255));
    const __m512i e = _mm512_maskz_add_epi16(
        on, left,
        _mm512_srai_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(_mm512_srai_epi16(t, 15), 12)), 4));
    ahead = _mm512_sub_epi16(_mm512_slli_epi16(e, 3), e);
    for (int j = WAVE_SLACK - 1; j > 0; --j)
        before[j] = before[j - 1];
    const __m512i twice = _mm512_add_epi16(e, e), thrice = _mm512_add_epi16(twice, e);
    before[0] = _mm512_add_epi16(behind, thrice);
    behind = _mm512_add_epi16(diagonal, _mm512_add_epi16(thrice, twice));
    diagonal = e;
    // The last row's error goes to the group below.
    if (lastBelow)
        _mm_storeh_pd(reinterpret_cast<double *>(lastBelow),
                      _mm_castsi128_pd(_mm512_maskz_extracti32x4_epi32(0xF, before[0], 3)));
    return _cvtmask32_u32(dot);
}

// Rows 2 half and 2 half + 1 of eight steps' dots by row (eight bytes a row, from i) laid.
template <int half>
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void
layRowPairAvx512(__m512i byRow, qint64 i, uchar *const (&laid)[WAVE_ROWS])
{
    const __m128i pair = _mm512_maskz_extracti32x4_epi32(0xF, byRow, half);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(laid[2 * half] + i - 2 * half * WAVE_LAG), pair);
    _mm_storeh_pd(reinterpret_cast<double *>(laid[2 * half + 1] + i - (2 * half + 1) * WAVE_LAG),
                  _mm_castsi128_pd(pair));
}

// The dots of eight steps from i laid at once, eight bytes a row: bits[s] step i + s's dots (row
// k's in bits 4k .. 4k + 3); order picks byte 8k + s, row k's at step s, out of the steps' dots
// (the odd rows' out of them shifted down a nibble).
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void
layEightStepsAvx512(const unsigned (&bits)[8], qint64 i, __m512i order,
                    uchar *const (&laid)[WAVE_ROWS])
{
    const __m256i steps = _mm256_setr_epi32(int(bits[0]), int(bits[1]), int(bits[2]), int(bits[3]),
                                            int(bits[4]), int(bits[5]), int(bits[6]), int(bits[7]));
    const __m512i even = _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(), steps, 0);
    const __m512i byRow =
        _mm512_maskz_permutex2var_epi8(~0ULL, even, order, _mm512_srli_epi16(even, 4));
    layRowPairAvx512<0>(byRow, i, laid);
    layRowPairAvx512<1>(byRow, i, laid);
    layRowPairAvx512<2>(byRow, i, laid);
    layRowPairAvx512<3>(byRow, i, laid);
}

// The values added up in 16-bit lanes added into the 32-bit sums, each 128-bit lane's four by
// plane; values starts again from 0.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void
addedValuesAvx512(__m512i &sums, __m512i &values)
{
    const __m512i zero = _mm512_setzero_si512();
    sums = _mm512_add_epi32(sums, _mm512_add_epi32(_mm512_unpacklo_epi16(values, zero),
                                                   _mm512_unpackhi_epi16(values, zero)));
    values = zero;
}

// Step i of a group's rows of width dots a dot at a time: only the rows on the row are read, laid
// and on; the first row's error from above is 0 past the row's end.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void
waveOneStepAvx512(const uchar *const (&dots)[WAVE_ROWS], uchar *const (&laid)[WAVE_ROWS],
                  qint16 *error, int width, int i, __m512i &ahead, __m512i &behind,
                  __m512i &diagonal, __m512i (&before)[WAVE_SLACK], __m512i &values)
{
    alignas(8) static const qint16 c_noError[4] = {};
    alignas(32) quint32 dot[8] = {};
    __mmask32 on = 0;
    for (int k = 0; k < WAVE_ROWS; ++k) {
        const int x = i - k * WAVE_LAG;
        if (x >= 0 && x < width) {
            dot[k] = quint32(load4(dots[k] + qint64(x) * 4));
            on |= __mmask32(0xFu << (4 * k));
        }
    }
    const int last = i - WAVE_LEAD;
    const unsigned bits = waveStepAvx512(
        _mm512_cvtepu8_epi16(_mm256_load_si256(reinterpret_cast<const __m256i *>(dot))),
        i < width ? error + qint64(i + 1) * 4 : c_noError,
        last >= 0 ? error + qint64(last) * 4 : nullptr, on, ahead, behind, diagonal, before,
        values);
    for (int k = 0; k < WAVE_ROWS; ++k) {
        const int x = i - k * WAVE_LAG;
        if (x >= 0 && x < width)
            laid[k][x] = uchar(bits >> (4 * k));
    }
}

// The eight rows side by side in one 512-bit register (row k in lanes 4k .. 4k + 3), on
// processors that have them: half the instructions of the 256-bit form a step, and a shorter
// wait from one dot to the next (see waveStepAvx512). Each row's dots are read 16 bytes (four
// steps) at a time and spread over the four steps' registers by one byte permute a step; the
// dots are laid eight steps at a time, eight bytes a row. The steps where not every row is on
// the row (the group's first and last WAVE_LEAD) run in the register too, the rows off the row
// masked, so a group's rows go from their first dot to their last without leaving it.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
waveRowAvx512(const uchar *const *rowDots, uchar *const *rowLaid, qint16 *error, int width,
              qint64 *sums)
{
    static_assert(WAVE_ROWS == 8);
    const WaveRows rows(rowDots, rowLaid);
    const auto &dots = rows.dots;
    const auto &laid = rows.laid;
    const __m512i zero = _mm512_setzero_si512();
    __m512i ahead = zero, behind = zero, diagonal = zero;
    // What each row left below its dot at each of the last WAVE_SLACK steps (the last step's
    // first): the row below reads the oldest at this step. The last row's go to error as it
    // leaves them.
    __m512i before[WAVE_SLACK];
    for (__m512i &left : before)
        left = zero;
    // The values added up in 16 bits for up to 128 steps, then in 32.
    __m512i values = zero, rowValues = zero;
    // Step s's bytes of each row's 16 (rows 0 to 3 in the first register, 4 to 7 in the
    // second) as 16-bit lanes, row after row: byte 2 (4k + p) is plane p of row k, the bytes
    // between them 0.
    __m512i pick[4];
    for (int s = 0; s < 4; ++s) {
        alignas(64) uchar index[64] = {};
        for (int lane = 0; lane < 32; ++lane)
            index[2 * lane] = uchar(16 * (lane / 4) + 4 * s + lane % 4);
        pick[s] = _mm512_load_si512(index);
    }
    // Byte 8k + s of eight steps' dots (the odd rows' out of them shifted down a nibble): row
    // k's at step s.
    __m512i byRow;
    {
        alignas(64) uchar index[64];
        for (int k = 0; k < WAVE_ROWS; ++k)
            for (int s = 0; s < 8; ++s)
                index[8 * k + s] = uchar((k % 2) * 64 + 4 * s + k / 2);
        byRow = _mm512_load_si512(index);
    }
    int i = 0;
    for (; i < WAVE_LEAD; ++i)
        waveOneStepAvx512(dots, laid, error, width, i, ahead, behind, diagonal, before, values);
    // Eight steps at a time while the first row's 32 bytes lie within its row, each row's 16
    // bytes read four steps at a time.
    for (int counted = 0; i + 8 <= width; i += 8, counted += 8) {
        if ((counted & 127) == 0)
            addedValuesAvx512(rowValues, values);
        unsigned bits[8];
        for (int four = 0; four < 8; four += 4) {
            const auto fourDots = [&](int k) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                    dots[k] + (qint64(i) + four - k * WAVE_LAG) * 4));
            };
            __m512i low = _mm512_zextsi128_si512(fourDots(0));
            low = _mm512_inserti32x4(low, fourDots(1), 1);
            low = _mm512_inserti32x4(low, fourDots(2), 2);
            low = _mm512_inserti32x4(low, fourDots(3), 3);
            __m512i high = _mm512_zextsi128_si512(fourDots(4));
            high = _mm512_inserti32x4(high, fourDots(5), 1);
            high = _mm512_inserti32x4(high, fourDots(6), 2);
            high = _mm512_inserti32x4(high, fourDots(7), 3);
#pragma GCC unroll 4
            for (int s = 0; s < 4; ++s) {
                const qint64 step = qint64(i) + four + s;
                bits[four + s] = waveStepAvx512(
                    _mm512_maskz_permutex2var_epi8(0x5555555555555555ULL, low, pick[s], high),
                    error + (step + 1) * 4, error + (step - WAVE_LEAD) * 4, ~__mmask32(0), ahead,
                    behind, diagonal, before, values);
            }
        }
        layEightStepsAvx512(bits, i, byRow, laid);
    }
    // The last steps a dot at a time, the rows leaving the row one by one.
    addedValuesAvx512(rowValues, values);
    for (; i <= width + WAVE_LEAD; ++i)
        waveOneStepAvx512(dots, laid, error, width, i, ahead, behind, diagonal, before, values);
    addedValuesAvx512(rowValues, values);
    alignas(64) quint32 planeValues[16];
    _mm512_store_si512(planeValues, rowValues);
    for (int lane = 0; lane < 16; ++lane)
        sums[lane % 4] += planeValues[lane];
}
#endif

// Every form of the group's rows side by side this processor runs, dot by dot first.
std::vector<WaveForm> waveStepForms()
{
    std::vector<WaveForm> forms{WaveForm()};
#if defined(__SSE2__)
    forms.push_back({waveStepsSse2, nullptr});
#endif
#if defined(KELP_ORB_WAVE_AVX2)
    if (waveAvx2())
        forms.push_back({waveStepsAvx2, nullptr});
    if (waveAvx512())
        forms.push_back({nullptr, waveRowAvx512});
#endif
    return forms;
}

// The group's rows side by side as this processor does them best.
WaveForm waveForm()
{
    static const WaveForm c_form = waveStepForms().back();
    return c_form;
}

class RowDiffusion final : public RowsDiffusion {
public:
    RowDiffusion(int width, WaveForm form)
        : i_iWidth(std::max(width, 0)),
          i_error((size_t(i_iWidth) + 2) * 4, 0),
          i_held(size_t(i_iWidth) * 4 * WAVE_ROWS + 64),
          i_laid(size_t(i_iWidth) * WAVE_ROWS + 64, 0),
          i_none(size_t(i_iWidth) * 4 + 64, 0),
          i_oForm(form),
          i_fnPack(wavePack())
    {
    }
    RowDiffusion(const RowDiffusion &) = delete;
    RowDiffusion &operator=(const RowDiffusion &) = delete;

    // Rows of the page (C, M, Y, K a dot, whole rows) in order, into the 4 planes of into;
    // sums[0..3] gets each plane's values.
    void rows(const uchar *dots, int firstRow, int count, VexRaster &into, qint64 *sums) override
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
    void finish(VexRaster &into, qint64 *sums) override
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
        if (width > WAVE_LEAD && i_oForm.fnRow) {
            i_oForm.fnRow(dots, laid, i_error.data(), width, sums);
        } else if (width <= WAVE_LEAD || !i_oForm.fnSteps) {
            steps(0, width + WAVE_LEAD + 1, dots, laid, state, sums);
        } else {
            steps(0, WAVE_LEAD, dots, laid, state, sums);
            i_oForm.fnSteps(dots, laid, i_error.data(), WAVE_LEAD, width, state, sums);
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
    WaveForm i_oForm;
    WavePack i_fnPack;
    int i_iFirst = 0;
    int i_iHeld = 0;
};

std::unique_ptr<RowsDiffusion> waveDiffusion(int width)
{
    return std::make_unique<RowDiffusion>(width, waveForm());
}

int waveForms()
{
    return int(waveStepForms().size());
}

std::unique_ptr<RowsDiffusion> waveDiffusion(int width, int form)
{
    const std::vector<WaveForm> forms = waveStepForms();
    return std::make_unique<RowDiffusion>(
        width, forms.at(size_t(std::clamp(form, 0, int(forms.size()) - 1))));
}

} // namespace kelp::vex::orb::orbplanes
