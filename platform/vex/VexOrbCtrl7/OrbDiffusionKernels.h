// Inside the RIP engine stand-in: the register kernels error diffusion's row families share (one
// dot's Floyd-Steinberg step, the values added up by plane) and the group of rows they run on.
// For the diffusion's own sources only.
#pragma once

#include "OrbDotRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kelp::vex::orb::orbplanes {

// The rows of a group that run side by side, each WAVE_LAG dots behind the row above it: the
// error a row leaves below a dot is whole a step before the row below reaches it (two would
// do), so the row below reads it a step later than it could, while the row's own next dot is
// worked out.
constexpr int WAVE_ROWS = 8;
constexpr int WAVE_LAG = 3;
// The steps between a row's leaving the error below a dot and the row below's reading it.
constexpr int WAVE_SLACK = WAVE_LAG - 1;
// Steps at the start (and end) of a group where not every row is on the row.
constexpr int WAVE_LEAD = (WAVE_ROWS - 1) * WAVE_LAG;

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

#if defined(KELP_ORB_WAVE_AVX2)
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
#endif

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

} // namespace kelp::vex::orb::orbplanes
