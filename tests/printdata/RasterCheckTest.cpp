// The check a raster records of its planes: the processor's CRC-32C forms against the byte-wise
// table, across the lengths where their blocks and steps begin and end, and taken in parts.
#include "vex/VexRaster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kelp::vex {
namespace {

// The processor's forms this machine offers, each against the byte-wise table.
struct CheckForm {
    const char *name;
    quint32 (*check)(quint32, const uchar *, qint64);
};

std::vector<CheckForm> fastForms()
{
    std::vector<CheckForm> forms{{"chosen", vexCrc32c}};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("sse4.2"))
        forms.push_back({"three streams", vexCrc32cSse42});
#endif
#if defined(KELP_VEX_CRC32C_FOLD)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq"))
        forms.push_back({"folding", vexCrc32cFold});
#endif
    return forms;
}

TEST(RasterCheckTest, FastCheckMatchesTheByteWiseOneAtEveryLengthAndSplit)
{
    std::vector<uchar> bytes((1 << 20) + 77);
    std::mt19937 random(1234);
    for (uchar &b : bytes)
        b = uchar(random());
    constexpr qint64 block = 3 * 8192;
    // The folding form's 256-byte steps begin at 1024 bytes.
    constexpr qint64 step = 256;
    for (const CheckForm &form : fastForms()) {
        SCOPED_TRACE(form.name);
        for (const qint64 size : {qint64(0), qint64(1), qint64(7), qint64(8), qint64(9),
                                  4 * step - 1, 4 * step, 4 * step + 1, 5 * step - 1,
                                  5 * step + 3, block - 1, block, block + 1, block + 8,
                                  2 * block - 3, 5 * block + 13, qint64(256 << 10),
                                  qint64(bytes.size())}) {
            SCOPED_TRACE(size);
            const quint32 expected = vexCrc32cPortable(0, bytes.data(), size);
            EXPECT_EQ(form.check(0, bytes.data(), size), expected);
            // Taken in two parts, the second continuing the first's check, as pieces of a file
            // are.
            for (const qint64 split : {size / 3, size - size / 5}) {
                const quint32 first = form.check(0, bytes.data(), split);
                EXPECT_EQ(form.check(first, bytes.data() + split, size - split), expected)
                    << split;
            }
        }
        // A known value of CRC-32C: "123456789".
        const char *nine = "123456789";
        EXPECT_EQ(form.check(0, reinterpret_cast<const uchar *>(nine), 9), 0xE3069283u);
    }
}

} // namespace
} // namespace kelp::vex
