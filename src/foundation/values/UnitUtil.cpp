/*
 * Formats lengths, areas, sizes, temperatures, counts and times as localized texts of a number and
 * its unit. Values are scaled first, then written by decimalText or as a whole number, and
 * withUnit appends the unit text looked up by key. The length, thickness, area and media methods
 * ask the environment for the unit on each call, so they follow a changed setting. Thickness and
 * media methods hand exceptions to SimpleExceptionHandler; the others let them pass to the caller.
 */
#include "foundation/values/UnitUtil.h"

#include "foundation/lang/AbMethodControlException.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/lang/JavaMath.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/SizeCalc.h"

#include <QtCore/QLocale>
#include <QtCore/QVariant>

#include <stdexcept>

namespace kelp::foundation {

namespace {

// Codes compared with getLengthUnit(); another value reaches the default branches, which give a
// null or an empty text depending on the method.
constexpr int UNIT_MM = 0;
constexpr int UNIT_INCH = 1;
constexpr double SQUARE_FEET_PER_SQUARE_METRE = 10.763910416709722;

int lengthUnit()
{
    const IfAppEnv *env = IfAppEnv::get();
    // Without an environment, lengths are shown in millimetres.
    return env ? env->getLengthUnit() : UNIT_MM;
}

// The empty text, as opposed to the null text some operations answer for an unknown unit.
QString emptyText()
{
    return QStringLiteral("");
}

QString literal(const char *key)
{
    return LiteralLocalizer::getString(QString::fromLatin1(key));
}

// The default locale's number format with grouping, between minDigits and maxDigits decimals.
QString decimalText(double value, int minDigits, int maxDigits)
{
    const QLocale locale;
    // toString rounds to maxDigits; the rest of the function removes surplus trailing zeros. With
    // 0 to 2 decimals, 12.5 goes from "12.50" to "12.5".
    QString text = locale.toString(value, 'f', maxDigits);
    if (minDigits >= maxDigits)
        return text;
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    const qsizetype pointAt = text.lastIndexOf(point);
    if (pointAt < 0)
        return text;
    qsizetype end = text.size();
    // Zeros are removed no further back than this, which protects the minDigits decimals and the
    // whole part.
    const qsizetype minEnd = pointAt + point.size() + minDigits;
    while (end > minEnd && QStringView(text).first(end).endsWith(zero))
        end -= zero.size();
    // If all decimals went, the bare point goes too: "12.00" becomes "12", not "12.".
    if (end == pointAt + point.size())
        end = pointAt;
    text.truncate(end);
    return text;
}

QString withUnit(const QVariant &number, const char *unitKey)
{
    return JavaMessageFormat::format(QStringLiteral("{0} {1}"), {number, literal(unitKey)});
}

QString withUnit(const QString &number, const char *unitKey)
{
    // The explicit QVariant selects the other overload; passing the QString on unchanged would
    // call this function again.
    return withUnit(QVariant(number), unitKey);
}

QString wholeWithUnit(std::int64_t number, const char *unitKey)
{
    // std::int64_t is long on some platforms, and QVariant has no constructor for long; the cast
    // picks the 64-bit one.
    return withUnit(QVariant(static_cast<qlonglong>(number)), unitKey);
}

// cut(x) / 10 with one decimal kept: the tenths are cut, not rounded.
double cutToTenths(double value)
{
    // 12.39 gives 123 and then 12.3, so formatting with one decimal afterwards has nothing left to
    // round up.
    return static_cast<double>(JavaMath::toLong(value * 10)) / 10;
}

QString feetText(std::int64_t mm)
{
    // Millimetres to inches, then 12 inches to the foot: 10000 mm is 32.808 and shows 32.8.
    const double feet = mm / SizeCalc::MM_PER_INCH / 12;
    if (feet < 1000)
        return withUnit(decimalText(cutToTenths(feet), 1, 1), "u015");
    // From 1000 feet on the decimal is dropped. The cut comes first because decimalText would
    // round.
    return withUnit(decimalText(static_cast<double>(JavaMath::toLong(feet)), 0, 0), "u015");
}

} // namespace

QString UnitUtil::getLengthString(double mm)
{
    switch (lengthUnit()) {
    case UNIT_MM:
        return withUnit(decimalText(mm, 0, 2), "u011");
    case UNIT_INCH:
        return withUnit(decimalText(mm / SizeCalc::MM_PER_INCH, 0, 2), "u014");
    default:
        return QString();
    }
}

QString UnitUtil::getThicknessString(float mm)
{
    QString result = emptyText();
    try {
        switch (lengthUnit()) {
        case UNIT_MM:
            result = withUnit(decimalText(mm, 1, 1), "u011");
            break;
        case UNIT_INCH:
            // Inch mode shows thousandths of an inch, cut to tenths: 0.25 mm is 9.84 and shows
            // 9.8. Millimetres above are rounded instead.
            result = withUnit(decimalText(cutToTenths(mm / SizeCalc::MM_PER_INCH * 1000), 1, 1),
                              "u019");
            break;
        default:
            break;
        }
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QString UnitUtil::getAreaSizeString(double squareMetres)
{
    switch (lengthUnit()) {
    case UNIT_MM:
        return withUnit(decimalText(squareMetres, 0, 2), "u141");
    case UNIT_INCH:
        return withUnit(decimalText(squareMetres * SQUARE_FEET_PER_SQUARE_METRE, 0, 2), "u142");
    default:
        return QString();
    }
}

QString UnitUtil::getMediaLengthString(std::int64_t mm)
{
    QString result = emptyText();
    try {
        if (mm == -1) {
            // The text must be set before skip(), which leaves the try block by exception;
            // otherwise the switch below would replace it with a converted -1.
            result = literal("v003");
            ExceptionUtil::skip();
        }
        switch (lengthUnit()) {
        case UNIT_MM:
            // Below 100 m two rounded decimals are shown, so 99999 mm reads 100.00; from 100 m on
            // one decimal is cut, so 123456 mm reads 123.4.
            if (mm < 100000)
                result = withUnit(decimalText(mm / 1000.0, 2, 2), "u013");
            else
                result = withUnit(decimalText(cutToTenths(mm / 1000.0), 1, 1), "u013");
            break;
        case UNIT_INCH:
            result = feetText(mm);
            break;
        default:
            break;
        }
    } catch (const ProcessSkipException &) {
        // -1: the "no value" text is already in place.
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QString UnitUtil::getMediaResidualString(std::int64_t mm)
{
    QString result = emptyText();
    try {
        if (mm == -1) {
            result = literal("v003");
            ExceptionUtil::skip();
        }
        switch (lengthUnit()) {
        case UNIT_MM:
            // Integer division drops the started metre: 12999 mm shows 12. Without the check
            // above, -1 would show as 0.
            result = wholeWithUnit(mm / 1000, "u013");
            break;
        case UNIT_INCH:
            result = feetText(mm);
            break;
        default:
            break;
        }
    } catch (const ProcessSkipException &) {
        // -1: the "no value" text is already in place.
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QString UnitUtil::getFileSizeString(std::optional<std::int64_t> bytes)
{
    if (!bytes)
        return emptyText();
    const double kb = *bytes / 1024.0;
    const double mb = kb / 1024;
    const double gb = mb / 1024;
    // The unit is chosen before rounding, so one byte less than 1024 * 1024 still uses the smaller
    // unit and rounds up to 1024.00.
    if (mb < 1)
        return withUnit(decimalText(kb, 2, 2), "u032");
    if (gb < 1)
        return withUnit(decimalText(mb, 2, 2), "u033");
    return withUnit(decimalText(gb, 2, 2), "u034");
}

QString UnitUtil::getMemSizeString(std::optional<std::int64_t> bytes)
{
    if (!bytes)
        return emptyText();
    const double mb = *bytes / 1024.0 / 1024;
    const double gb = mb / 1024;
    // There is no smaller unit here: 50 * 1024 bytes show as 0.0.
    if (gb < 1)
        return withUnit(decimalText(mb, 1, 1), "u033");
    return withUnit(decimalText(gb, 1, 1), "u034");
}

QString UnitUtil::getInkUsedString(std::int64_t thousandths)
{
    return withUnit(decimalText(thousandths / 1000.0, 3, 3), "u136");
}

QString UnitUtil::getHeaterTempretureString(std::int32_t celsius)
{
    // Zero is replaced by a fixed text; negative values are shown as numbers.
    if (celsius == 0)
        return literal("s041");
    return wholeWithUnit(celsius, "u021");
}

QString UnitUtil::getTimesString(std::int64_t count)
{
    return wholeWithUnit(count, "u071");
}

QString UnitUtil::getPassedTimeString(std::int64_t seconds)
{
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60;
    const double days = hours / 24;
    // The largest unit that reaches 1 is used: 90 seconds show as 1.5 minutes. Rounding comes
    // later, so 3599 seconds show as 60 minutes, not 1 hour.
    if (minutes < 1)
        return wholeWithUnit(seconds, "u053");
    if (hours < 1)
        return withUnit(decimalText(minutes, 0, 1), "u052");
    if (days < 1)
        return withUnit(decimalText(hours, 0, 1), "u051");
    return withUnit(decimalText(days, 0, 1), "u054");
}

QString UnitUtil::getTimeString(std::optional<std::int64_t> ms)
{
    if (!ms)
        throw std::invalid_argument("UnitUtil::getTimeString: no duration");
    const std::int64_t tenths = getShownTenths(*ms);
    // Below 10 seconds one decimal is shown. Negative durations skip this form and end as whole
    // seconds: -5000 ms gives -5.
    if (*ms >= 0 && tenths < 100)
        return withUnit(decimalText(static_cast<double>(tenths) / 10, 1, 1), "u053");
    // From 100 tenths on getShownTenths returns multiples of 10, so nothing is lost here. 93784000
    // ms splits into 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t s = tenths / 10;
    const std::int64_t seconds = s % 60;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t days = s / 86400;
    const QString part = QStringLiteral("{0} {1} ");
    QString text;
    if (days > 0)
        text += JavaMessageFormat::format(part, {qlonglong(days), literal("u054")});
    if (hours > 0)
        text += JavaMessageFormat::format(part, {qlonglong(hours), literal("u051")});
    if (minutes > 0)
        text += JavaMessageFormat::format(part, {qlonglong(minutes), literal("u052")});
    // Zero days, hours and minutes are left out, but seconds are written even when 0. The
    // pattern's trailing space separates the parts.
    text += wholeWithUnit(seconds, "u053");
    return text;
}

std::int64_t UnitUtil::getShownTenths(std::int64_t ms)
{
    if (ms < 0)
        return ms / 100;
    const std::int64_t tenths = (ms + 50) / 100;
    // 9949 ms gives 99 tenths, while 9950 reaches 100 and is rounded to whole seconds. That
    // rounding starts again from ms: 10499 gives 100, where rounding its 105 tenths once more
    // would give 110.
    return tenths < 100 ? tenths : (ms + 500) / 1000 * 10;
}

} // namespace kelp::foundation
