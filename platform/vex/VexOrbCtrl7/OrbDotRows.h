// Inside the RIP engine stand-in: a page's rows moved between the layouts the halftone works in
// (C, M, Y, K a dot, one row a plane, a bit a dot). Pure functions of their input.
#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
// The processor may have 256-bit integer registers: the kernels that use them are built.
#define KELP_ORB_WAVE_AVX2 1
#endif

namespace kelp::vex::orb::orbplanes {

// The bits of a byte in the other order (the halftone's leftmost dot is bit 7).
inline constexpr std::array<uchar, 256> REVERSED = [] {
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

// Dots given as bytes (0 none, 0xFF a dot), C, M, Y, K a dot, packed into the halftone rows of
// planes out[0 .. count) (padding bits 0).
void packDots(const uchar *dots, int width, uchar *const *out, int count);

// Dots of C, M, Y, K one after another split into one row of each plane.
void splitRow(const uchar *dots, int width, uchar *c, uchar *m, uchar *y, uchar *k);

// One row of each of four planes laid out as C, M, Y, K one after another (a plane given as
// nullptr reads as 0).
void joinRow(const uchar *const *planes, int width, uchar *dots);

// A row's dots as laid while diffused: a byte a dot, bit p set where plane p has a dot (the
// high bits may hold another row's), packed into the rows of planes out[0..3].
void packLaid(const uchar *laid, int width, uchar *const *out);

using WavePack = void (*)(const uchar *laid, int width, uchar *const *out);

// Whether the processor has 256-bit integer registers.
bool waveAvx2();

// Whether the processor has 512-bit registers with byte operations.
bool packAvx512();

// Whether the processor has 512-bit registers with byte operations and byte permutes.
bool waveAvx512();

// Packs laid rows as this processor does it best.
WavePack wavePack();

// Every form of packing laid rows this processor can run, the plainest first (each gives the
// same bytes as packLaid).
std::vector<WavePack> wavePacks();

} // namespace kelp::vex::orb::orbplanes
