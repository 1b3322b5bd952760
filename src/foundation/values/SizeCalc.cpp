/*
 * Converts between millimetres, inches, dots and resolutions, and writes lengths as short decimal
 * texts. The scalar forms hold the formulas; the point, size and rectangle forms apply them field
 * by field, and the forms with a DimDouble resolution unpack it and pass its two values on. dot is
 * realDot with the fraction cut off. The text functions end in the lengthText helpers, which
 * return the shortest text or build one from the digits of the scaled value. No state is kept
 * between calls.
 */
#include "foundation/values/SizeCalc.h"

#include "foundation/values/DimDouble.h"
#include "foundation/lang/JavaMath.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kelp::foundation {

namespace {

// Unwraps a required number. The message names the absent argument; when a caller passes two
// absent ones, C++ leaves open which is reported, because the evaluation order of arguments is not
// fixed.
double need(std::optional<double> value, const char *what)
{
    if (!value)
        throw std::invalid_argument(what);
    return *value;
}

// The decimal digits of a whole double, exactly (to_chars prints the binary value).
QString exactDigits(double whole)
{
    // The largest finite double has 309 digits before the point, so 400 characters hold any finite
    // value.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole,
                                   std::chars_format::fixed, 0).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

// Text of a length with at most `decimals` decimals; see roundMmStr.
QString lengthText(double value, int decimals)
{
    Q_ASSERT(decimals >= 0);
    // Q_ASSERT is compiled out of release builds, so the clamp keeps a negative count out of the
    // string arithmetic below.
    decimals = std::max(decimals, 0);
    const QString shortest = JavaNumber::toString(value);
    const qsizetype point = shortest.indexOf(QLatin1Char('.'));
    // Counts all characters after the point, an exponent included: 1e7 is "1.0E7" in Java, which
    // counts 3, so with two decimals it goes on and becomes "10000000.00". A text without a point
    // counts 0 and is returned as it is.
    const qsizetype fractionLength = point < 0 ? 0 : shortest.size() - point - 1;
    if (decimals >= fractionLength)
        return shortest;

    // Java cuts value * 10^n + 0.5 to a 32-bit int, which wraps large lengths into a wrong text
    // (1e12 with two decimals became "21474836.47"); the exact digits of the cut double never
    // overflow. From 2^53 on a double has no fraction, and scaling it would only add the
    // product's rounding error, so its own digits get n zeros. Negative values are written as
    // the sign and the rounded magnitude, where Java's sign among the digits gave texts such as
    // "-.11".
    const double magnitude = std::fabs(value);
    QString digits;
    bool zero = false;
    if (magnitude >= 0x1p53) {
        digits = exactDigits(magnitude) + QString(decimals, QLatin1Char('0'));
    } else {
        // 12.347 with two decimals gives 1235 here and "12.35" below. Halves move away from zero
        // because the magnitude is rounded: -2.5 with no decimals becomes "-3", while roundDecimal
        // gives -2.
        const double scaled = std::trunc(magnitude * std::pow(10.0, decimals) + 0.5);
        digits = exactDigits(scaled);
        // Remembered so that -0.001 with two decimals reads "0.00" and not "-0.00".
        zero = scaled == 0;
    }
    QString text;
    if (decimals < digits.size()) {
        text = digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
    } else {
        // Too few digits for a whole part: "5" with two decimals is padded to "0.05", and "11"
        // becomes "0.11" without padding.
        text = QStringLiteral("0.") + QString(decimals - digits.size(), QLatin1Char('0')) + digits;
    }
    // With no decimals the first branch ran, since there is at least one digit, and left a
    // trailing point such as "3.".
    if (decimals == 0)
        text.truncate(text.indexOf(QLatin1Char('.')));
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return text;
}

// The text forms: empty stays empty, a text that is not a number comes back unchanged.
template <class Convert>
QString lengthText(const QString &mm, int decimals, Convert convert)
{
    if (mm.isEmpty())
        return mm;
    const std::optional<double> value = JavaNumber::parseDouble(mm);
    if (!value)
        return mm;
    // The number is written anew, so "12" comes back as "12.0" when decimals is 1 or more and as
    // "12" when it is 0.
    return lengthText(convert(*value), decimals);
}

} // namespace

double SizeCalc::roundDecimal(double value, int decimals)
{
    // With one decimal, 1.25 becomes 12.5, 13 and then 1.3, while -1.25 becomes -12.5, -12 and
    // then -1.2.
    const double p = std::pow(10.0, decimals);
    return static_cast<double>(JavaMath::round(value * p)) / p;
}

double SizeCalc::convInchToMmR(double inch, int decimals)
{
    // Rounding follows the conversion, so decimals counts places of the millimetre result: 0.333
    // inch with one decimal is 8.4582, then 8.5.
    return roundDecimal(inch * MM_PER_INCH, decimals);
}

double SizeCalc::convMmToInchR(double mm, int decimals)
{
    return roundDecimal(mm / MM_PER_INCH, decimals);
}

QString SizeCalc::roundMmStr(double mm, int decimals)
{
    return lengthText(mm, decimals);
}

QString SizeCalc::roundMmStr(const QString &mm, int decimals)
{
    return lengthText(mm, decimals, [](double v) { return v; });
}

QString SizeCalc::convMmToInchStr(double mm, int decimals)
{
    return lengthText(mm / MM_PER_INCH, decimals);
}

QString SizeCalc::convMmToInchStr(const QString &mm, int decimals)
{
    return lengthText(mm, decimals, [](double v) { return v / MM_PER_INCH; });
}

double SizeCalc::mm(double dots, double dpi)
{
    // 600 dots at 300 dpi are 50.8 mm. A zero resolution gives infinity or NaN and does not throw.
    return dots / dpi * MM_PER_INCH;
}

double SizeCalc::mm(std::optional<double> dots, std::optional<double> dpi)
{
    // need returns plain doubles, so this call picks the scalar overload and does not recurse.
    return mm(need(dots, "SizeCalc::mm: no dots"), need(dpi, "SizeCalc::mm: no resolution"));
}

PtDouble SizeCalc::mm(const QPoint &dots, double dpiX, double dpiY)
{
    return PtDouble(mm(dots.x(), dpiX), mm(dots.y(), dpiY));
}

PtDouble SizeCalc::mm(const QPoint &dots, const DimDouble &dpi)
{
    return mm(dots, dpi.getWidth(), dpi.getHeight());
}

DimDouble SizeCalc::mm(const QSize &dots, double dpiX, double dpiY)
{
    return DimDouble(mm(dots.width(), dpiX), mm(dots.height(), dpiY));
}

DimDouble SizeCalc::mm(const QSize &dots, const DimDouble &dpi)
{
    return mm(dots, dpi.getWidth(), dpi.getHeight());
}

RectDouble SizeCalc::mm(const QRect &dots, double dpiX, double dpiY)
{
    return RectDouble(mm(dots.x(), dpiX), mm(dots.y(), dpiY), mm(dots.width(), dpiX),
                      mm(dots.height(), dpiY));
}

RectDouble SizeCalc::mm(const QRect &dots, const DimDouble &dpi)
{
    return mm(dots, dpi.getWidth(), dpi.getHeight());
}

double SizeCalc::realDot(double mm, double dpi)
{
    return dpi * mm / MM_PER_INCH;
}

double SizeCalc::realDot(std::optional<double> mm, std::optional<double> dpi)
{
    return realDot(need(mm, "SizeCalc::realDot: no length"),
                   need(dpi, "SizeCalc::realDot: no resolution"));
}

PtDouble SizeCalc::realDot(const PtDouble &mm, double dpiX, double dpiY)
{
    return PtDouble(realDot(mm.getX(), dpiX), realDot(mm.getY(), dpiY));
}

PtDouble SizeCalc::realDot(const PtDouble &mm, const DimDouble &dpi)
{
    return realDot(mm, dpi.getWidth(), dpi.getHeight());
}

DimDouble SizeCalc::realDot(const DimDouble &mm, double dpiX, double dpiY)
{
    return DimDouble(realDot(mm.getWidth(), dpiX), realDot(mm.getHeight(), dpiY));
}

DimDouble SizeCalc::realDot(const DimDouble &mm, const DimDouble &dpi)
{
    return realDot(mm, dpi.getWidth(), dpi.getHeight());
}

RectDouble SizeCalc::realDot(const RectDouble &mm, double dpiX, double dpiY)
{
    return RectDouble(realDot(mm.getX(), dpiX), realDot(mm.getY(), dpiY),
                      realDot(mm.getWidth(), dpiX), realDot(mm.getHeight(), dpiY));
}

RectDouble SizeCalc::realDot(const RectDouble &mm, const DimDouble &dpi)
{
    return realDot(mm, dpi.getWidth(), dpi.getHeight());
}

std::int32_t SizeCalc::dot(double mm, double dpi)
{
    // The fraction is dropped, not rounded: 1 mm at 300 dpi is 11.81 dots and gives 11, and -1 mm
    // gives -11.
    return JavaMath::toInt(realDot(mm, dpi));
}

std::int32_t SizeCalc::dot(std::optional<double> mm, std::optional<double> dpi)
{
    return dot(need(mm, "SizeCalc::dot: no length"), need(dpi, "SizeCalc::dot: no resolution"));
}

QPoint SizeCalc::dot(const PtDouble &mm, double dpiX, double dpiY)
{
    return QPoint(dot(mm.getX(), dpiX), dot(mm.getY(), dpiY));
}

QPoint SizeCalc::dot(const PtDouble &mm, const DimDouble &dpi)
{
    return dot(mm, dpi.getWidth(), dpi.getHeight());
}

QSize SizeCalc::dot(const DimDouble &mm, double dpiX, double dpiY)
{
    return QSize(dot(mm.getWidth(), dpiX), dot(mm.getHeight(), dpiY));
}

QSize SizeCalc::dot(const DimDouble &mm, const DimDouble &dpi)
{
    return dot(mm, dpi.getWidth(), dpi.getHeight());
}

QRect SizeCalc::dot(const RectDouble &mm, double dpiX, double dpiY)
{
    // Cutting origin and size separately can move the far edge: x and width of 1 mm at 300 dpi
    // give 11 + 11 = 22, while 2 mm cut at once gives 23.
    return QRect(dot(mm.getX(), dpiX), dot(mm.getY(), dpiY), dot(mm.getWidth(), dpiX),
                 dot(mm.getHeight(), dpiY));
}

QRect SizeCalc::dot(const RectDouble &mm, const DimDouble &dpi)
{
    return dot(mm, dpi.getWidth(), dpi.getHeight());
}

double SizeCalc::dpi(double dots, double mm)
{
    // Inverse of mm for a known length: 600 dots over 50.8 mm are 300 dpi. A zero length gives
    // infinity or NaN.
    return dots / mm * MM_PER_INCH;
}

double SizeCalc::dpi(std::optional<double> dots, std::optional<double> mm)
{
    return dpi(need(dots, "SizeCalc::dpi: no dots"), need(mm, "SizeCalc::dpi: no length"));
}

} // namespace kelp::foundation
