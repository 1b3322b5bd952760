// Decoding of the six-byte pixel records of the engine's preview pages and the conversions
// between packed KCMY colours, percentages and display RGB. Static and pure; any thread.
//
// Packed KCMY: K bits 24-31, C 16-23, M 8-15, Y 0-7 (K taken out unsigned, so K >= 128 makes
// the integer negative). Packed RGB: R 16-23, G 8-15, B 0-7. Record byte 0: bit 7 raster
// object, bit 6 CMYK, bit 5 RGB, bit 4 gray, bits 0-3 the spot index's high bits; byte 1 the
// spot index's low bits; bytes 2-5 K C M Y (CMYK), gray as black ink in byte 2, R G B in 3-5.
#pragma once

#include <QtCore/QByteArray>

#include <cstdint>

namespace kelp::jobstore {

class BmfUtil {
public:
    // Colour space codes of getColorSpace.
    static constexpr int CS_GRAY = 1;
    static constexpr int CS_RGB = 3;
    static constexpr int CS_CMYK = 4;
    static constexpr int CS_NONE = 15;
    static constexpr int RECORD_SIZE = 6;

    // Half-up rounding of per x 255 / 100 and value x 100 / 255.
    static int PerToValue(int per);
    static int _PerToValue(int per) { return PerToValue(per); }
    static int ValueToPer(int value);
    static int _ValueToPer(int value) { return ValueToPer(value); }
    static std::int32_t PerToKcmy(std::int32_t packed);
    static std::int32_t KcmyToPer(std::int32_t packed);
    // C = 255 - R, M = 255 - G, Y = 255 - B, K = min(C, M, Y); C, M, Y are not reduced by K.
    static std::int32_t RgbToKcmy(std::int32_t rgb);
    // R = 255 - min(255, C + K) and so on.
    static std::int32_t KcmyToRgb(std::int32_t kcmy);

    // Record readers; off is the record's byte offset (6 x pixel index).
    static bool isRaster(const uchar *record, qsizetype off);
    static bool isVector(const uchar *record, qsizetype off);
    static int getColorSpace(const uchar *record, qsizetype off);
    static int getSpotIndex(const uchar *record, qsizetype off);
    static std::int32_t BmfToKcmy(const uchar *record, qsizetype off);
    static std::int32_t BmfToRgb(const uchar *record, qsizetype off);

    static bool isRaster(const QByteArray &record, qsizetype off) { return isRaster(_bytes(record), off); }
    static bool isVector(const QByteArray &record, qsizetype off) { return isVector(_bytes(record), off); }
    static int getColorSpace(const QByteArray &record, qsizetype off)
    {
        return getColorSpace(_bytes(record), off);
    }
    static int getSpotIndex(const QByteArray &record, qsizetype off)
    {
        return getSpotIndex(_bytes(record), off);
    }
    static std::int32_t BmfToKcmy(const QByteArray &record, qsizetype off)
    {
        return BmfToKcmy(_bytes(record), off);
    }
    static std::int32_t BmfToRgb(const QByteArray &record, qsizetype off)
    {
        return BmfToRgb(_bytes(record), off);
    }

private:
    static const uchar *_bytes(const QByteArray &record)
    {
        return reinterpret_cast<const uchar *>(record.constData());
    }
};

} // namespace kelp::jobstore
