/*
 * Reads colour, spot index and object kind out of preview records and converts between ink values,
 * percentages and display colours. The colour readers pick the bytes that belong to the record's
 * colour space, then use the same packing and conversion helpers as the packed-colour methods.
 * Nothing is stored and no bounds are checked, so callers must supply a whole record at the
 * offset.
 */
#include "jobstore/BmfUtil.h"

#include <algorithm>
#include <cmath>

namespace kelp::jobstore {

namespace {
namespace bmfutil {

// Ties go up: 50 percent is 127.5 and becomes 128, while 128 is about 50.2 percent and returns to
// 50.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

std::uint32_t channel(std::int32_t packed, int shift)
{
    return (std::uint32_t(packed) >> shift) & 0xFF;
}

template <class F>
std::int32_t eachChannel(std::int32_t packed, F convert)
{
    // Percentages must stay within 0 to 100: 101 converts to 258, and the mask, which keeps it out
    // of the neighbouring channel, leaves 2.
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0})
        out |= (std::uint32_t(convert(int(channel(packed, shift)))) & 0xFF) << shift;
    return std::int32_t(out);
}

std::int32_t packKcmy(int k, int c, int m, int y)
{
    return std::int32_t(std::uint32_t(k) << 24 | std::uint32_t(c) << 16 | std::uint32_t(m) << 8
                        | std::uint32_t(y));
}

std::int32_t packRgb(int r, int g, int b)
{
    return std::int32_t(r << 16 | g << 8 | b);
}

} // namespace bmfutil
} // namespace

int BmfUtil::PerToValue(int per)
{
    return bmfutil::roundHalfUp(per * 255.0 / 100.0);
}

int BmfUtil::ValueToPer(int value)
{
    return bmfutil::roundHalfUp(value * 100.0 / 255.0);
}

std::int32_t BmfUtil::PerToKcmy(std::int32_t packed)
{
    return bmfutil::eachChannel(packed, &BmfUtil::PerToValue);
}

std::int32_t BmfUtil::KcmyToPer(std::int32_t packed)
{
    return bmfutil::eachChannel(packed, &BmfUtil::ValueToPer);
}

std::int32_t BmfUtil::RgbToKcmy(std::int32_t rgb)
{
    const int c = 255 - int(bmfutil::channel(rgb, 16));
    const int m = 255 - int(bmfutil::channel(rgb, 8));
    const int y = 255 - int(bmfutil::channel(rgb, 0));
    // RGB 100, 150, 200 gives C 155, M 105, Y 55 and K 55. KcmyToRgb adds K to each ink and
    // answers 45, 95, 145, so the two are not inverses.
    return bmfutil::packKcmy(std::min({c, m, y}), c, m, y);
}

std::int32_t BmfUtil::KcmyToRgb(std::int32_t kcmy)
{
    const int k = int(bmfutil::channel(kcmy, 24));
    const int c = int(bmfutil::channel(kcmy, 16));
    const int m = int(bmfutil::channel(kcmy, 8));
    const int y = int(bmfutil::channel(kcmy, 0));
    return bmfutil::packRgb(255 - std::min(255, c + k), 255 - std::min(255, m + k),
                            255 - std::min(255, y + k));
}

bool BmfUtil::isRaster(const uchar *record, qsizetype off)
{
    return (record[off] & 0x80) != 0;
}

bool BmfUtil::isVector(const uchar *record, qsizetype off)
{
    return (record[off] & 0x80) == 0;
}

int BmfUtil::getColorSpace(const uchar *record, qsizetype off)
{
    const uchar flags = record[off];
    // When several bits are set the first test wins: CMYK, then RGB, then gray.
    if (flags & 0x40)
        return CS_CMYK;
    if (flags & 0x20)
        return CS_RGB;
    if (flags & 0x10)
        return CS_GRAY;
    return CS_NONE;
}

int BmfUtil::getSpotIndex(const uchar *record, qsizetype off)
{
    // A low nibble of 1 and a second byte of 44 give 256 + 44 = 300; the largest index is 4095.
    return (record[off] & 0x0F) * 256 + record[off + 1];
}

std::int32_t BmfUtil::BmfToKcmy(const uchar *record, qsizetype off)
{
    const uchar *r = record + off;
    switch (getColorSpace(record, off)) {
    case CS_CMYK:
        return bmfutil::packKcmy(r[2], r[3], r[4], r[5]);
    case CS_RGB:
        return RgbToKcmy(bmfutil::packRgb(r[3], r[4], r[5]));
    case CS_GRAY:
        return bmfutil::packKcmy(r[2], 0, 0, 0);
    default:
        return 0;
    }
}

std::int32_t BmfUtil::BmfToRgb(const uchar *record, qsizetype off)
{
    const uchar *r = record + off;
    switch (getColorSpace(record, off)) {
    case CS_CMYK:
        return KcmyToRgb(bmfutil::packKcmy(r[2], r[3], r[4], r[5]));
    case CS_RGB:
        return bmfutil::packRgb(r[3], r[4], r[5]);
    case CS_GRAY: {
        const int v = 255 - r[2];
        return bmfutil::packRgb(v, v, v);
    }
    default:
        // White, matching the zero ink that BmfToKcmy answers for such a record.
        return bmfutil::packRgb(255, 255, 255);
    }
}

} // namespace kelp::jobstore
