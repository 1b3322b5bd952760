// Packed colours and preview pixel records: the half-up rounding tables, the record decodes and
// the conversions between KCMY and display RGB.
#include "jobstore/BmfUtil.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kelp::jobstore {
namespace {

constexpr std::int32_t kcmy(int k, int c, int m, int y)
{
    // The shifts are done unsigned because K from 128 up reaches the sign bit; kcmy(255, 0, 0, 0)
    // is a negative number.
    return std::int32_t(std::uint32_t(k) << 24 | std::uint32_t(c) << 16 | std::uint32_t(m) << 8
                        | std::uint32_t(y));
}
constexpr std::int32_t rgb(int r, int g, int b)
{
    return r << 16 | g << 8 | b;
}

TEST(BmfUtilTest, PercentAndInkValueRoundHalfUp)
{
    // 1% of 255 is 2.55 and gives 3, 50% is 127.5 and gives 128, 99% is 252.45 and gives 252.
    const int toValue[][2] = {{0, 0}, {1, 3}, {10, 26}, {50, 128}, {99, 252}, {100, 255}};
    for (const auto &row : toValue) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(BmfUtil::PerToValue(row[0]), row[1]);
    }
    // The way back is coarser: 1 is 0.39% and vanishes, while 254 is 99.6% and already reads 100.
    const int toPer[][2] = {{0, 0}, {1, 0}, {2, 1}, {64, 25}, {128, 50}, {254, 100}, {255, 100}};
    for (const auto &row : toPer) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(BmfUtil::ValueToPer(row[0]), row[1]);
    }
    // Whole packed colours convert channel by channel, K at the top included.
    EXPECT_EQ(BmfUtil::PerToKcmy(kcmy(100, 0, 0, 0)), kcmy(255, 0, 0, 0));
    EXPECT_EQ(BmfUtil::KcmyToPer(kcmy(255, 128, 64, 2)), kcmy(100, 50, 25, 1));
}

TEST(BmfUtilTest, KcmyAndRgbConvertWithoutUndercolourRemoval)
{
    struct Case {
        const char *name;
        std::int32_t kcmy;
        std::int32_t rgb;
    };
    // Red is 255 less the sum of K and C, held at 0: 200 + 100 passes 255 and gives 0, while green
    // and blue lose only K, 255 - 200 = 55.
    const Case toRgb[] = {{"CyanOnly", kcmy(0, 255, 0, 0), rgb(0, 255, 255)},
                          {"SumIsClampedAt255", kcmy(200, 100, 0, 0), rgb(0, 55, 55)},
                          {"NoInkIsWhite", 0, rgb(255, 255, 255)}};
    for (const Case &c : toRgb) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BmfUtil::KcmyToRgb(c.kcmy), c.rgb);
    }
    EXPECT_EQ(BmfUtil::RgbToKcmy(rgb(255, 255, 255)), 0);
    EXPECT_EQ(BmfUtil::RgbToKcmy(rgb(0, 0, 0)), kcmy(255, 255, 255, 255));
    // K is counted twice on the way back, so gray does not survive the round trip.
    EXPECT_EQ(BmfUtil::RgbToKcmy(rgb(128, 128, 128)), kcmy(127, 127, 127, 127));
    // Each channel comes back as 255 - (127 + 127) = 1.
    EXPECT_EQ(BmfUtil::KcmyToRgb(BmfUtil::RgbToKcmy(rgb(128, 128, 128))), rgb(1, 1, 1));
}

TEST(BmfUtilTest, RecordsDecodeByTheirFirstColourBit)
{
    struct Case {
        const char *name;
        uchar record[6];
        int space;
        bool raster;
        std::int32_t kcmy;
        std::int32_t rgb;
    };
    // The colour bits are tried as CMYK 0x40, RGB 0x20, gray 0x10, and 0x80 marks raster. Gray
    // goes into K, so 55 shows as 255 - 55 = 200. The 9s and the 99 sit in bytes that the record's
    // kind does not use and must not show in the result.
    const Case cases[] = {
        {"CmykVector", {0x40, 0, 10, 20, 30, 40}, BmfUtil::CS_CMYK, false, kcmy(10, 20, 30, 40),
         rgb(225, 215, 205)},
        {"RgbRaster", {0xA0, 0, 99, 255, 0, 0}, BmfUtil::CS_RGB, true, kcmy(0, 0, 255, 255),
         rgb(255, 0, 0)},
        {"GrayIsBlackInk", {0x10, 0, 55, 0, 0, 0}, BmfUtil::CS_GRAY, false, kcmy(55, 0, 0, 0),
         rgb(200, 200, 200)},
        {"WhiteGray", {0x90, 0, 0, 9, 9, 9}, BmfUtil::CS_GRAY, true, 0, rgb(255, 255, 255)},
        {"Background", {0x00, 0, 9, 9, 9, 9}, BmfUtil::CS_NONE, false, 0, rgb(255, 255, 255)},
        {"AllBitsCountAsCmyk", {0x70, 0, 0, 255, 0, 0}, BmfUtil::CS_CMYK, false,
         kcmy(0, 255, 0, 0), rgb(0, 255, 255)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(6, '\0');
        bytes.prepend(QByteArray(reinterpret_cast<const char *>(c.record), 6));  // offset 0
        EXPECT_EQ(BmfUtil::getColorSpace(bytes, 0), c.space);
        EXPECT_EQ(BmfUtil::isRaster(bytes, 0), c.raster);
        // Vector is simply the absence of the raster bit, so background counts as vector too.
        EXPECT_EQ(BmfUtil::isVector(bytes, 0), !c.raster);
        EXPECT_EQ(BmfUtil::BmfToKcmy(bytes, 0), c.kcmy);
        EXPECT_EQ(BmfUtil::BmfToRgb(bytes, 0), c.rgb);
        // The same record further on reads alike.
        QByteArray later = QByteArray(6, '\0') + QByteArray(reinterpret_cast<const char *>(c.record), 6);
        // The offset counts bytes, not records: the second record starts at 6.
        EXPECT_EQ(BmfUtil::BmfToKcmy(later, 6), c.kcmy);
    }
}

TEST(BmfUtilTest, SpotIndexTakesTwelveBitsWithoutTheRasterBit)
{
    // 0x8F 0xFF gives 0xFFF = 4095 from the low four bits of the first byte and the whole second
    // byte; the upper four bits hold the raster and colour marks.
    const QByteArray full("\x8F\xFF\0\0\0\0", 6);
    EXPECT_EQ(BmfUtil::getSpotIndex(full, 0), 4095);
    const QByteArray five("\x40\x05\0\0\0\0", 6);
    EXPECT_EQ(BmfUtil::getSpotIndex(five, 0), 5);
}

} // namespace
} // namespace kelp::jobstore
