#include "foundation/lang/JavaDecimalFormat.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace kelp::foundation {

namespace {

icu::Locale decimalIcuLocale(const QLocale &locale)
{
    // Java has no "C" locale; its root locale formats like English.
    const QString name = locale.name();
    if (name == QLatin1String("C"))
        return icu::Locale("en", "US");
    return icu::Locale(name.toLatin1().constData());
}

QString decimalFromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

struct Scientific {
    std::string i_sDigits; // significant digits, no trailing zeros (except a lone "0")
    int i_iExponent = 0;   // value = d.ddd x 10^i_iExponent
};

Scientific splitScientific(const char *begin, const char *end)
{
    Scientific result;
    const char *p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            result.i_sDigits += *p;
    }
    if (p != end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, result.i_iExponent);
    while (result.i_sDigits.size() > 1 && result.i_sDigits.back() == '0')
        result.i_sDigits.pop_back();
    return result;
}

// Sign of (exact - shortest): -1, 0 or 1. glibc prints the exact binary expansion when asked
// for enough digits; the bound on the digit count keeps the common cases short.
int compareExact(double magnitude, const Scientific &shortest)
{
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    // magnitude = m * 2^q with m < 2^53; the exact expansion has at most this many digits.
    const int q = binaryExponent - 53;
    const int bound =
        q >= 0 ? 17 + static_cast<int>(q * 0.30103) + 2 : 17 + static_cast<int>(-q * 0.69898) + 2;
    const int precision = std::min(bound, 780);
    std::string buffer(static_cast<std::size_t>(precision) + 32, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, magnitude);
    const Scientific exact = splitScientific(buffer.data(), buffer.data() + length);
    if (exact.i_iExponent != shortest.i_iExponent)
        return exact.i_iExponent < shortest.i_iExponent ? -1 : 1;
    std::string digits = exact.i_sDigits;
    if (digits.size() < shortest.i_sDigits.size())
        digits.resize(shortest.i_sDigits.size(), '0');
    const int prefix = digits.compare(0, shortest.i_sDigits.size(), shortest.i_sDigits);
    if (prefix != 0)
        return prefix < 0 ? -1 : 1;
    // Trailing zeros are gone, so any further exact digit makes the exact value larger.
    return digits.size() > shortest.i_sDigits.size() ? 1 : 0;
}

// insignificantDigitsForPow2 of Java's FloatingDecimal.
int insignificantDigitsForPow2(int p2)
{
    static constexpr int c_aTable[] = {
        0,  0,  0,  0,  1,  1,  1,  2,  2,  2,  3,  3,  3,  3,  4,  4,  4,  5,  5,  5,  6,  6,
        6,  6,  7,  7,  7,  8,  8,  8,  9,  9,  9,  9,  10, 10, 10, 11, 11, 11, 12, 12, 12, 12,
        13, 13, 13, 14, 14, 14, 15, 15, 15, 15, 16, 16, 16, 17, 17, 17, 18, 18, 18, 19};
    return p2 > 1 && p2 < static_cast<int>(std::size(c_aTable)) ? c_aTable[p2] : 0;
}

// The digits Java's DigitList starts from (those of Double.toString) and where the exact
// binary value lies relative to them: -1 below, 0 equal, 1 above.
struct JavaDigits {
    Scientific i_oDigits;
    int i_iSide = 0;
};

// Whole decimal numbers as digit strings without leading zeros ("" is 0).
std::string stripLeadingZeros(const char *begin, const char *end)
{
    while (begin != end && *begin == '0')
        ++begin;
    return std::string(begin, end);
}

int compareWhole(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string addWhole(const std::string &a, const std::string &b)
{
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

std::string exactWhole(double wholeValue)
{
    // glibc prints a whole double exactly.
    std::string buffer(400, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.0f", wholeValue);
    return stripLeadingZeros(buffer.data(), buffer.data() + length);
}

// The digits the Java 17 runtime's Double.toString gives a double of 2^63 or more (all whole
// numbers), which DecimalFormat starts from. They are not always the shortest: the runtime
// emits digits until the rest lies strictly within half a unit of the last place on either
// side, so 1.0E23 (exactly 99999999999999991611392, whose upper half-unit bound is exactly
// 10^23) comes out as 9.999999999999999E22. At least two digits are taken, and the last is
// rounded up when the rest exceeds half of it (half-even on a tie).
JavaDigits javaLargeWholeDigits(double magnitude, int binaryExponent)
{
    const std::string exact = exactWhole(magnitude);
    // Half a unit in the last place; below a power of two the gap is half as wide.
    const bool powerOfTwo = std::ldexp(1.0, binaryExponent) == magnitude;
    const std::string halfUnit = exactWhole(std::ldexp(1.0, binaryExponent - 53 - (powerOfTwo ? 1 : 0)));
    const int decimalExponent = static_cast<int>(exact.size()) - 1;

    std::string digits(1, exact[0]);
    std::string rest;
    std::string scale; // 10^(digits still to come)
    bool low = false;
    bool high = false;
    for (std::size_t next = 1; next < exact.size() && !low && !high; ++next) {
        digits += exact[next];
        rest = stripLeadingZeros(exact.data() + next + 1, exact.data() + exact.size());
        scale = "1" + std::string(exact.size() - next - 1, '0');
        low = compareWhole(rest, halfUnit) < 0;
        high = compareWhole(addWhole(rest, halfUnit), scale) > 0;
    }
    bool roundUp = high;
    if (high && low) {
        const int twice = compareWhole(addWhole(rest, rest), scale);
        roundUp = twice > 0 || (twice == 0 && (digits.back() - '0') % 2 != 0);
    }
    int exponent = decimalExponent;
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    JavaDigits result;
    result.i_oDigits = {digits, exponent};
    // DigitList trusts a round-up, treats a remainder as "above" and a clean end as exact.
    result.i_iSide = roundUp ? -1 : (rest.empty() ? 0 : 1);
    return result;
}

JavaDigits javaDigits(double magnitude)
{
    JavaDigits result;
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    --binaryExponent; // magnitude = 1.f x 2^binaryExponent
    if (magnitude == std::trunc(magnitude) && binaryExponent < 63) {
        // FloatingDecimal writes whole numbers below 2^63 from the integer itself, rounding
        // away (half up) the digits below the 53 significant bits, and reports the result as
        // neither exact nor rounded up: DigitList then rounds a trailing 5 up.
        auto value = static_cast<std::int64_t>(magnitude);
        int exponent = 0;
        const int drop =
            binaryExponent > 53 ? insignificantDigitsForPow2(binaryExponent - 53 - 1) : 0;
        if (drop > 0) {
            // Where no digit is dropped none is rounded either: 1.0E17 stays itself.
            std::int64_t pow10 = 1;
            for (int i = 0; i < drop; ++i)
                pow10 *= 10;
            const std::int64_t residue = value % pow10;
            value /= pow10;
            exponent += drop;
            if (residue >= pow10 / 2)
                ++value;
        }
        std::string digits = std::to_string(value);
        exponent += static_cast<int>(digits.size()) - 1;
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        result.i_oDigits = {digits, exponent};
        result.i_iSide = 1;
        return result;
    }
    if (binaryExponent >= 63)
        return javaLargeWholeDigits(magnitude, binaryExponent);
    char buffer[64];
    const auto converted =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    result.i_oDigits = splitScientific(buffer, converted.ptr);
    result.i_iSide = compareExact(magnitude, result.i_oDigits);
    return result;
}

// Java's number layouts (grouping by three, no exponent, 0 to 3 fraction digits or a currency
// with 2) take NumberFormat's fast path for a direct format(double) call.
bool takesFastPath(const icu::DecimalFormat &format)
{
    icu::UnicodeString pattern;
    format.toPattern(pattern);
    const bool currency = pattern.indexOf(char16_t(0x00A4)) >= 0;
    const int minFraction = format.getMinimumFractionDigits();
    const int maxFraction = format.getMaximumFractionDigits();
    return format.isGroupingUsed() && format.getGroupingSize() == 3 &&
           format.getMultiplier() == 1 && !format.isDecimalSeparatorAlwaysShown() &&
           !format.isScientificNotation() && format.getMinimumIntegerDigits() == 1 &&
           format.getMaximumIntegerDigits() >= 10 &&
           (currency ? minFraction == 2 && maxFraction == 2 : minFraction == 0 && maxFraction == 3);
}

// The decimal text ICU must round to give Java's result. Java's DecimalFormat works on the
// digits of Double.toString and consults the exact binary value only to break a tie at their
// last digit: 0.35 ("0.35", exactly 0.34999...) gives "0.3" with "0.0", while 0.1 with twenty
// fraction digits gives "0.10000000000000000000". Nudging those digits by one unit far below
// any digit a pattern can show reproduces both rules in ICU's HALF_EVEN rounding.
// generalPath: Java's DigitList route, which keeps the ".0" of "5.0E-4" while deciding whether
// 0.0005 rounds to 0.001, sees a digit after the 5 and rounds down. NumberFormat's fast path
// and exact rounding round it up.
std::string javaDecimalText(double value, const icu::DecimalFormat &format, bool generalPath)
{
    // Java multiplies (percent, per mille) in double arithmetic before taking the digits;
    // the product is handed back to ICU divided by the same power of ten.
    const int multiplier = format.getMultiplier();
    int shift = 0;
    if (multiplier != 1) {
        value *= multiplier;
        for (int m = multiplier; m % 10 == 0 && m > 1; m /= 10)
            ++shift;
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return negative ? "-0" : "0";
    JavaDigits java = javaDigits(magnitude);
    Scientific &digits = java.i_oDigits;
    if (generalPath && !format.isScientificNotation() && digits.i_sDigits == "5" &&
        digits.i_iExponent <= -4 &&
        -(digits.i_iExponent + 1) == format.getMaximumFractionDigits()) {
        java.i_iSide = -1;
    }
    if (java.i_iSide != 0) {
        // The nudge goes past the digits and past the 340th fraction digit, Java's limit.
        const int total =
            std::max(static_cast<int>(digits.i_sDigits.size()) + 20, digits.i_iExponent + 1 + 360);
        const std::size_t pad = static_cast<std::size_t>(total) - digits.i_sDigits.size() - 1;
        if (java.i_iSide > 0) {
            digits.i_sDigits.append(pad, '0');
            digits.i_sDigits += '1';
        } else {
            // The digits never end in 0, so the last one can go down by one.
            digits.i_sDigits.back() = static_cast<char>(digits.i_sDigits.back() - 1);
            digits.i_sDigits.append(pad + 1, '9');
        }
    }
    std::string text = negative ? "-" : "";
    text += digits.i_sDigits[0];
    if (digits.i_sDigits.size() > 1) {
        text += '.';
        text.append(digits.i_sDigits, 1, std::string::npos);
    }
    text += 'E';
    text += std::to_string(digits.i_iExponent - shift);
    return text;
}

using IcuFactory = icu::NumberFormat *(*)(const icu::Locale &, UErrorCode &);

// Java's NumberFormat factories, which all round HALF_EVEN. ICU builds a locale's format from
// its data on every request, which is slow, so each factory's format for a locale is built once
// and handed out as copies.
std::unique_ptr<icu::DecimalFormat> makeInstance(IcuFactory factory, const QLocale &locale)
{
    static std::mutex c_oLock;
    static std::map<std::pair<IcuFactory, QString>, std::unique_ptr<icu::DecimalFormat>> c_mBuilt;
    std::scoped_lock lock(c_oLock);
    std::unique_ptr<icu::DecimalFormat> &built = c_mBuilt[{factory, locale.name()}];
    if (!built) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(factory(decimalIcuLocale(locale), status));
        auto *decimal = dynamic_cast<icu::DecimalFormat *>(format.get());
        if (U_FAILURE(status) || decimal == nullptr)
            return nullptr;
        format.release();
        decimal->setRoundingMode(icu::DecimalFormat::kRoundHalfEven);
        built.reset(decimal);
    }
    return std::unique_ptr<icu::DecimalFormat>(built->clone());
}

} // namespace

struct JavaDecimalFormat::Impl {
    std::unique_ptr<icu::DecimalFormat> i_pFormat; // null: a pattern Java rejects
    bool i_bFastPath = false;

    void refresh() { i_bFastPath = i_pFormat && takesFastPath(*i_pFormat); }
};

JavaDecimalFormat::JavaDecimalFormat(std::unique_ptr<Impl> impl) : i_pImpl(std::move(impl))
{
    i_pImpl->refresh();
}

JavaDecimalFormat::JavaDecimalFormat(const QString &pattern, const QLocale &locale)
    : i_pImpl(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(decimalIcuLocale(locale), status);
    if (U_FAILURE(status))
        return;
    auto format = std::make_unique<icu::DecimalFormat>(toIcu(pattern), symbols.release(), status);
    if (U_FAILURE(status))
        return;
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfEven);
    // Java groups by the last group of the pattern only ("#,##,###" groups by three); ICU would
    // take the group before it as a second size.
    format->setSecondaryGroupingSize(0);
    // A currency pattern keeps its own fraction digits in Java ("\u00a4#,##0.00" shows yen with
    // two); ICU takes the currency's. The pattern without its signs tells how many it asks for.
    const icu::UnicodeString icuPattern = toIcu(pattern);
    if (icuPattern.indexOf(char16_t(0x00A4)) >= 0) {
        icu::UnicodeString plain(icuPattern);
        plain.findAndReplace(icu::UnicodeString(char16_t(0x00A4)), icu::UnicodeString());
        auto plainSymbols =
            std::make_unique<icu::DecimalFormatSymbols>(decimalIcuLocale(locale), status);
        const icu::DecimalFormat probe(plain, plainSymbols.release(), status);
        if (U_FAILURE(status))
            return;
        format->setMinimumFractionDigits(probe.getMinimumFractionDigits());
        format->setMaximumFractionDigits(probe.getMaximumFractionDigits());
    }
    // With an exponent and a repeating integer range ("##0.##E0"), Java keeps up to
    // maximum integer + maximum fraction significant digits (12345 is "12.345E3"); ICU keeps
    // minimum integer + maximum fraction ("12.3E3").
    const int maxInteger = format->getMaximumIntegerDigits();
    const int minInteger = format->getMinimumIntegerDigits();
    if (format->isScientificNotation() && maxInteger > 1 && maxInteger > minInteger) {
        format->setSignificantDigitsUsed(true);
        format->setMaximumSignificantDigits(maxInteger + format->getMaximumFractionDigits());
        format->setMinimumSignificantDigits(
            std::max(1, minInteger + format->getMinimumFractionDigits()));
    }
    i_pImpl->i_pFormat = std::move(format);
    i_pImpl->refresh();
}

JavaDecimalFormat JavaDecimalFormat::numberInstance(const QLocale &locale)
{
    auto impl = std::make_unique<Impl>();
    impl->i_pFormat = makeInstance(&icu::NumberFormat::createInstance, locale);
    return JavaDecimalFormat(std::move(impl));
}

JavaDecimalFormat JavaDecimalFormat::integerInstance(const QLocale &locale)
{
    auto impl = std::make_unique<Impl>();
    impl->i_pFormat = makeInstance(&icu::NumberFormat::createInstance, locale);
    if (impl->i_pFormat) {
        impl->i_pFormat->setMaximumFractionDigits(0);
        impl->i_pFormat->setDecimalSeparatorAlwaysShown(false);
        impl->i_pFormat->setParseIntegerOnly(true);
    }
    return JavaDecimalFormat(std::move(impl));
}

JavaDecimalFormat JavaDecimalFormat::percentInstance(const QLocale &locale)
{
    auto impl = std::make_unique<Impl>();
    impl->i_pFormat = makeInstance(&icu::NumberFormat::createPercentInstance, locale);
    return JavaDecimalFormat(std::move(impl));
}

JavaDecimalFormat JavaDecimalFormat::currencyInstance(const QLocale &locale)
{
    auto impl = std::make_unique<Impl>();
    impl->i_pFormat = makeInstance(&icu::NumberFormat::createCurrencyInstance, locale);
    return JavaDecimalFormat(std::move(impl));
}

JavaDecimalFormat::JavaDecimalFormat(const JavaDecimalFormat &other)
    : i_pImpl(std::make_unique<Impl>())
{
    if (other.i_pImpl && other.i_pImpl->i_pFormat)
        i_pImpl->i_pFormat.reset(other.i_pImpl->i_pFormat->clone());
    i_pImpl->refresh();
}

JavaDecimalFormat &JavaDecimalFormat::operator=(const JavaDecimalFormat &other)
{
    if (this != &other)
        *this = JavaDecimalFormat(other);
    return *this;
}

JavaDecimalFormat::JavaDecimalFormat(JavaDecimalFormat &&other) noexcept = default;
JavaDecimalFormat &JavaDecimalFormat::operator=(JavaDecimalFormat &&other) noexcept = default;
JavaDecimalFormat::~JavaDecimalFormat() = default;

bool JavaDecimalFormat::isValid() const
{
    return i_pImpl && i_pImpl->i_pFormat;
}

QString JavaDecimalFormat::toPattern() const
{
    if (!isValid())
        return {};
    icu::UnicodeString pattern;
    i_pImpl->i_pFormat->toPattern(pattern);
    return decimalFromIcu(pattern);
}

void JavaDecimalFormat::setMinimumFractionDigits(int digits)
{
    if (!isValid())
        return;
    i_pImpl->i_pFormat->setMinimumFractionDigits(std::max(0, digits));
    i_pImpl->refresh();
}

void JavaDecimalFormat::setMaximumFractionDigits(int digits)
{
    if (!isValid())
        return;
    i_pImpl->i_pFormat->setMaximumFractionDigits(std::max(0, digits));
    i_pImpl->refresh();
}

void JavaDecimalFormat::setGroupingUsed(bool used)
{
    if (!isValid())
        return;
    i_pImpl->i_pFormat->setGroupingUsed(used);
    i_pImpl->refresh();
}

int JavaDecimalFormat::getMinimumFractionDigits() const
{
    return isValid() ? i_pImpl->i_pFormat->getMinimumFractionDigits() : 0;
}

int JavaDecimalFormat::getMaximumFractionDigits() const
{
    return isValid() ? i_pImpl->i_pFormat->getMaximumFractionDigits() : 0;
}

bool JavaDecimalFormat::isGroupingUsed() const
{
    return isValid() && i_pImpl->i_pFormat->isGroupingUsed();
}

// Formatting goes through the DecimalFormat's immutable number formatter, which ICU allows on
// several threads at once (the DecimalFormat object itself is not synchronised).
QString JavaDecimalFormat::format(double value) const
{
    return _formatDouble(value, false);
}

QString JavaDecimalFormat::formatAsObject(double value) const
{
    return _formatDouble(value, true);
}

QString JavaDecimalFormat::_formatDouble(double value, bool generalPath) const
{
    if (!isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::LocalizedNumberFormatter *formatter =
        i_pImpl->i_pFormat->toNumberFormatter(status);
    if (U_FAILURE(status) || formatter == nullptr)
        return {};
    icu::UnicodeString text;
    if (std::isfinite(value)) {
        const std::string decimal =
            javaDecimalText(value, *i_pImpl->i_pFormat, generalPath || !i_pImpl->i_bFastPath);
        text = formatter->formatDecimal(icu::StringPiece(decimal), status).toString(status);
    } else {
        text = formatter->formatDouble(value, status).toString(status);
    }
    return U_SUCCESS(status) ? decimalFromIcu(text) : QString();
}

QString JavaDecimalFormat::_formatLong(std::int64_t value) const
{
    if (!isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::LocalizedNumberFormatter *formatter =
        i_pImpl->i_pFormat->toNumberFormatter(status);
    if (U_FAILURE(status) || formatter == nullptr)
        return {};
    const icu::UnicodeString text = formatter->formatInt(value, status).toString(status);
    return U_SUCCESS(status) ? decimalFromIcu(text) : QString();
}

} // namespace kelp::foundation
