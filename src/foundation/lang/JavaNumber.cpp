#include "foundation/lang/JavaNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kelp::foundation {

namespace {

// Java's layout of the shortest digits: plain notation for 1e-3 <= |v| < 1e7, otherwise
// d.dddE<exp>; always at least one digit after the point.
template <typename Real>
QString javaText(Real value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific);
    std::string sci(buffer, result.ptr);  // "-1.2345e+07"
    if (sci.find('.') == std::string::npos) {
        // Java writes at least two digits and then takes the two-digit decimal closest to the
        // value (5e-324 is written 4.9E-324), not the one-digit shortest padded with a zero.
        result = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific, 1);
        sci.assign(buffer, result.ptr);
        const auto dot = sci.find('.');
        if (sci[dot + 1] == '0')
            sci.erase(dot, 2);
    }
    const bool negative = sci.front() == '-';
    if (negative)
        sci.erase(0, 1);
    const auto ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (sci[i] != '.')
            digits += sci[i];
    }

    std::string text;
    const Real magnitude = std::fabs(value);
    if (magnitude >= Real(1e-3) && magnitude < Real(1e7)) {
        if (exponent >= 0) {
            const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                text = digits + std::string(intLen - digits.size(), '0') + ".0";
            } else {
                text = digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        text = digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0") + "E"
               + std::to_string(exponent);
    }
    if (negative)
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.c_str());
}

} // namespace

QString JavaNumber::toString(double value)
{
    return javaText(value);
}

QString JavaNumber::toString(float value)
{
    return javaText(value);
}

std::optional<double> JavaNumber::parseDouble(const QString &text)
{
    // Java trims every character up to and including the blank.
    int begin = 0;
    int end = static_cast<int>(text.size());
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    QString body = text.mid(begin, end - begin);
    if (body.isEmpty())
        return std::nullopt;

    bool negative = false;
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-'))) {
        negative = body.startsWith(QLatin1Char('-'));
        body.remove(0, 1);
    }
    if (body == QLatin1String("NaN"))
        return std::nan("");
    if (body == QLatin1String("Infinity"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    const QChar last = body.isEmpty() ? QChar() : body.back();
    if (last == QLatin1Char('d') || last == QLatin1Char('D') || last == QLatin1Char('f')
        || last == QLatin1Char('F'))
        body.chop(1);
    if (body.isEmpty())
        return std::nullopt;
    // Only digits, one point and an exponent: from_chars would also take "inf", "nan" and hex.
    for (const QChar c : body) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || u == '.' || u == 'e' || u == 'E' || u == '+'
                        || u == '-';
        if (!ok)
            return std::nullopt;
    }
    const QByteArray latin = body.toLatin1();
    if (latin == "." || latin.startsWith(".e") || latin.startsWith(".E"))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                        value, std::chars_format::general);
    if (result.ptr != latin.constData() + latin.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Java rounds overflow to infinity and underflow to zero instead of failing.
        value = std::strtod(latin.constData(), nullptr);
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace kelp::foundation
