#include "OrbDotRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kelp::vex::orb::orbplanes {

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

// A row's dots as laid while diffused: a byte a dot, bit p set where plane p has a dot (the
// high bits may hold another row's), packed into the rows of planes out[0..3].
void packLaid(const uchar *laid, int width, uchar *const *out)
{
    // The planes' rows held apart from out: a byte written to a row could be out itself, so
    // the compiler would read out[p] again after every write.
    uchar *const o[4] = {out[0], out[1], out[2], out[3]};
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(laid + x));
        for (int p = 0; p < 4; ++p) {
            // Bit p of each byte to its top bit (a 16-bit shift: the low byte's bits reach the
            // high byte's low bits only).
            const unsigned bits = unsigned(_mm_movemask_epi8(_mm_sll_epi16(v, _mm_cvtsi32_si128(7 - p))));
            o[p][x / 8] = REVERSED[bits & 0xFFu];
            o[p][x / 8 + 1] = REVERSED[bits >> 8];
        }
    }
#endif
    for (; x < width; x += 8) {
        for (int p = 0; p < 4; ++p) {
            uchar byte = 0;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit)
                if (laid[x + bit] & (1u << p))
                    byte |= uchar(0x80 >> bit);
            o[p][x / 8] = byte;
        }
    }
}

#if defined(KELP_ORB_WAVE_AVX2)
// The rest of a row from x on, where fewer dots are left than a step of the wide forms takes.
void packLaidFrom(const uchar *laid, int width, int x, uchar *const *out)
{
    if (x >= width)
        return;
    uchar *rest[4];
    for (int p = 0; p < 4; ++p)
        rest[p] = out[p] + x / 8;
    packLaid(laid + x, width - x, rest);
}

// The bits of plane p of 64 laid dots: bit p of each byte to its top bit (a 16-bit shift: the
// low byte's bits reach the high byte's low bits only).
__attribute__((target("avx2"))) inline quint64 laidBitsAvx2(__m256i low, __m256i high, int p)
{
    const __m128i shift = _mm_cvtsi32_si128(7 - p);
    return quint64(quint32(_mm256_movemask_epi8(_mm256_sll_epi16(low, shift))))
        | quint64(quint32(_mm256_movemask_epi8(_mm256_sll_epi16(high, shift)))) << 32;
}

// packLaid with 256-bit registers: 64 dots at a time, the bytes of each 8 dots put in the other
// order so that each plane's bits come out in the halftone's order, 8 bytes a plane at once.
__attribute__((target("avx2"))) void packLaidAvx2(const uchar *laid, int width, uchar *const *out)
{
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    // Each plane's row in a variable of its own, kept in a register (see packLaid).
    uchar *const c = out[0], *const m = out[1], *const y = out[2], *const k = out[3];
    int x = 0;
    for (; x + 64 <= width; x += 64) {
        const auto *in = reinterpret_cast<const __m256i *>(laid + x);
        const __m256i low = _mm256_shuffle_epi8(_mm256_loadu_si256(in), reverse);
        const __m256i high = _mm256_shuffle_epi8(_mm256_loadu_si256(in + 1), reverse);
        const quint64 bits[4] = {laidBitsAvx2(low, high, 0), laidBitsAvx2(low, high, 1),
                                 laidBitsAvx2(low, high, 2), laidBitsAvx2(low, high, 3)};
        std::memcpy(c + x / 8, &bits[0], 8);
        std::memcpy(m + x / 8, &bits[1], 8);
        std::memcpy(y + x / 8, &bits[2], 8);
        std::memcpy(k + x / 8, &bits[3], 8);
    }
    packLaidFrom(laid, width, x, out);
}

// packLaid with 512-bit registers: 64 dots at a time, each plane's bits tested out of them at
// once (the bytes of each 8 dots in the other order, as above).
__attribute__((target("avx512f,avx512bw"))) void packLaidAvx512(const uchar *laid, int width,
                                                                uchar *const *out)
{
    const __m512i reverse = _mm512_set1_epi64(qint64(0x0001020304050607LL));
    const __m512i lanes = _mm512_set_epi64(0x0808080808080808LL, 0, 0x0808080808080808LL, 0,
                                           0x0808080808080808LL, 0, 0x0808080808080808LL, 0);
    // Each 128-bit lane's second 8 bytes reversed within themselves.
    const __m512i order = _mm512_add_epi8(reverse, lanes);
    uchar *const c = out[0], *const m = out[1], *const y = out[2], *const k = out[3];
    int x = 0;
    for (; x + 64 <= width; x += 64) {
        const __m512i v = _mm512_shuffle_epi8(_mm512_loadu_si512(laid + x), order);
        const quint64 bits[4] = {_mm512_test_epi8_mask(v, _mm512_set1_epi8(1)),
                                 _mm512_test_epi8_mask(v, _mm512_set1_epi8(2)),
                                 _mm512_test_epi8_mask(v, _mm512_set1_epi8(4)),
                                 _mm512_test_epi8_mask(v, _mm512_set1_epi8(8))};
        std::memcpy(c + x / 8, &bits[0], 8);
        std::memcpy(m + x / 8, &bits[1], 8);
        std::memcpy(y + x / 8, &bits[2], 8);
        std::memcpy(k + x / 8, &bits[3], 8);
    }
    packLaidFrom(laid, width, x, out);
}
#endif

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

// Whether the processor has 512-bit registers with byte operations.
bool packAvx512()
{
#if defined(KELP_ORB_WAVE_AVX2)
    static const bool c_avx512 =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return c_avx512;
#else
    return false;
#endif
}

// Whether the processor has 512-bit registers with byte operations and byte permutes.
bool waveAvx512()
{
#if defined(KELP_ORB_WAVE_AVX2)
    static const bool c_avx512 = packAvx512() && __builtin_cpu_supports("avx512vbmi");
    return c_avx512;
#else
    return false;
#endif
}

// Packs laid rows as this processor does it best.
WavePack wavePack()
{
    static const WavePack c_pack = wavePacks().back();
    return c_pack;
}

// Every form of packing laid rows this processor can run, the plainest first.
std::vector<WavePack> wavePacks()
{
    std::vector<WavePack> packs{packLaid};
#if defined(KELP_ORB_WAVE_AVX2)
    if (waveAvx2())
        packs.push_back(packLaidAvx2);
    if (packAvx512())
        packs.push_back(packLaidAvx512);
#endif
    return packs;
}

} // namespace kelp::vex::orb::orbplanes
