// The check a raster records of its planes: the processor's CRC-32C path against the byte-wise
// table, across the lengths where its three-stream blocks begin and end, and taken in parts.
#include "vex/VexRaster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kelp::vex {
namespace {

TEST(RasterCheckTest, FastCheckMatchesTheByteWiseOneAtEveryLengthAndSplit)
{
    std::vector<uchar> bytes((1 << 20) + 77);
    std::mt19937 random(1234);
    for (uchar &b : bytes)
        b = uchar(random());
    constexpr qint64 block = 3 * 8192;
    for (const qint64 size : {qint64(0), qint64(1), qint64(7), qint64(8), qint64(9),
                              block - 1, block, block + 1, block + 8, 2 * block - 3,
                              5 * block + 13, qint64(256 << 10), qint64(bytes.size())}) {
        SCOPED_TRACE(size);
        const quint32 expected = vexCrc32cPortable(0, bytes.data(), size);
        EXPECT_EQ(vexCrc32c(0, bytes.data(), size), expected);
        // Taken in two parts, the second continuing the first's check, as pieces of a file are.
        for (const qint64 split : {size / 3, size - size / 5}) {
            const quint32 first = vexCrc32c(0, bytes.data(), split);
            EXPECT_EQ(vexCrc32c(first, bytes.data() + split, size - split), expected) << split;
        }
    }
    // A known value of CRC-32C: "123456789".
    const char *nine = "123456789";
    EXPECT_EQ(vexCrc32c(0, reinterpret_cast<const uchar *>(nine), 9), 0xE3069283u);
}

} // namespace
} // namespace kelp::vex
