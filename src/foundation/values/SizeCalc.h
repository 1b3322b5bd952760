// Arithmetic between millimetres, inches, device dots and resolutions (dots per inch), rounding
// of lengths and their short texts. Stateless; any thread.
//
// One inch is exactly 25.4 mm. In the two-dimensional forms the horizontal (scan) resolution
// applies to x and width, the vertical (feed) resolution to y and height; a DimDouble resolution
// carries the horizontal one as its width. The forms taking std::optional throw
// std::invalid_argument for an absent number, as the boxed numbers of the callers did.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class QPoint;
class QRect;
class QSize;

namespace kelp::foundation {

class DimDouble;
class PtDouble;
class RectDouble;

class SizeCalc {
public:
    static constexpr double MM_PER_INCH = 25.4;

    // round(value * 10^n) / 10^n with Java's Math.round: halves go toward positive infinity.
    static double roundDecimal(double value, int decimals);
    static double convInchToMmR(double inch, int decimals);
    static double convMmToInchR(double mm, int decimals);

    // The length with at most n decimals: Java's shortest text when it already has no more than
    // n decimals (12.5 stays "12.5", 12.0 stays "12.0"), else cut to n decimals after adding
    // half a unit of the last one; n = 0 gives no point. The text forms answer an empty text
    // with an empty text and a text that is not a number with itself.
    static QString roundMmStr(double mm, int decimals);
    static QString roundMmStr(const QString &mm, int decimals);
    static QString convMmToInchStr(double mm, int decimals);
    static QString convMmToInchStr(const QString &mm, int decimals);

    // dots / dpi * 25.4
    static double mm(double dots, double dpi);
    static double mm(std::optional<double> dots, std::optional<double> dpi);
    static PtDouble mm(const QPoint &dots, double dpiX, double dpiY);
    static PtDouble mm(const QPoint &dots, const DimDouble &dpi);
    static DimDouble mm(const QSize &dots, double dpiX, double dpiY);
    static DimDouble mm(const QSize &dots, const DimDouble &dpi);
    static RectDouble mm(const QRect &dots, double dpiX, double dpiY);
    static RectDouble mm(const QRect &dots, const DimDouble &dpi);

    // dpi * mm / 25.4, fractional dots.
    static double realDot(double mm, double dpi);
    static double realDot(std::optional<double> mm, std::optional<double> dpi);
    static PtDouble realDot(const PtDouble &mm, double dpiX, double dpiY);
    static PtDouble realDot(const PtDouble &mm, const DimDouble &dpi);
    static DimDouble realDot(const DimDouble &mm, double dpiX, double dpiY);
    static DimDouble realDot(const DimDouble &mm, const DimDouble &dpi);
    static RectDouble realDot(const RectDouble &mm, double dpiX, double dpiY);
    static RectDouble realDot(const RectDouble &mm, const DimDouble &dpi);

    // realDot cut toward zero to 32 bits like Java's (int): saturated, NaN 0. Each field of a
    // point, size or rectangle is cut on its own.
    static std::int32_t dot(double mm, double dpi);
    static std::int32_t dot(std::optional<double> mm, std::optional<double> dpi);
    static QPoint dot(const PtDouble &mm, double dpiX, double dpiY);
    static QPoint dot(const PtDouble &mm, const DimDouble &dpi);
    static QSize dot(const DimDouble &mm, double dpiX, double dpiY);
    static QSize dot(const DimDouble &mm, const DimDouble &dpi);
    static QRect dot(const RectDouble &mm, double dpiX, double dpiY);
    static QRect dot(const RectDouble &mm, const DimDouble &dpi);

    // dots / mm * 25.4
    static double dpi(double dots, double mm);
    static double dpi(std::optional<double> dots, std::optional<double> mm);
};

} // namespace kelp::foundation
