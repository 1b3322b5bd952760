/*
 * Formats a message pattern with numbered arguments by the rules of java.text.MessageFormat, in a
 * given locale. compile() splits the pattern into one literal text and a list of arguments, each
 * with an offset into that text and a ready sub-format; formatMessage() walks the list and splices
 * in the values. A chosen choice text that holds a brace goes through both steps again with the
 * same arguments. Compiled patterns are shared as const objects through a mutex-guarded cache,
 * which formatUncached() bypasses. Failures travel up as an invalid Compiled or nullopt, and the
 * public calls then answer with the pattern itself.
 */
#include "foundation/lang/JavaMessageFormat.h"

#include "foundation/lang/JavaDateFormat.h"
#include "foundation/lang/JavaDecimalFormat.h"
#include "foundation/lang/JavaMath.h"
#include "foundation/lang/JavaNumber.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::foundation {

namespace {

// java.text.ChoiceFormat: ascending limits, each with the text chosen from that limit up.
struct ChoiceFormat {
    // Parallel to i_aTexts: parse() appends to both together and keeps the limits strictly
    // ascending, which the scan in format() relies on.
    std::vector<double> i_aLimits;
    QStringList i_aTexts;

    // ChoiceFormat.applyPattern; nullopt where Java throws.
    static std::optional<ChoiceFormat> parse(const QString &pattern)
    {
        ChoiceFormat choice;
        QString segments[2];
        // Selects the segment being filled: 0 collects a limit, 1 its text. A limit sign switches
        // to 1 and | back to 0, so "0#none|1#one" gives the limits 0 and 1 with the texts "none"
        // and "one".
        int part = 0;
        double startValue = 0;
        // NaN makes the ascending check below false for the first limit, so even -∞ may open the
        // list.
        double oldStartValue = std::numeric_limits<double>::quiet_NaN();
        bool inQuote = false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (c == u'\'') {
                // A doubled quote is one literal quote, inside a quoted run or outside. A single
                // one is dropped and toggles quoting, which lets a text hold | or #: "0#a'|'b"
                // gives "a|b".
                if (i + 1 < pattern.size() && pattern[i + 1] == c) {
                    segments[part] += c;
                    ++i;
                } else {
                    inQuote = !inQuote;
                }
            } else if (inQuote) {
                segments[part] += c;
            } else if (c == u'<' || c == u'#' || c == u'\u2264') {
                // Also stops an unquoted limit sign within a text: the limit segment was cleared
                // when the text began, so "0#a#b" is rejected.
                if (segments[0].isEmpty())
                    return std::nullopt;
                if (segments[0] == u"\u221E") {
                    startValue = std::numeric_limits<double>::infinity();
                } else if (segments[0] == u"-\u221E") {
                    startValue = -std::numeric_limits<double>::infinity();
                } else {
                    const std::optional<double> parsed = JavaNumber::parseDouble(segments[0]);
                    if (!parsed)
                        return std::nullopt;
                    startValue = *parsed;
                }
                // "1<" means strictly above 1, stored as the next double up so that format() can
                // compare with >= throughout. Infinities stay as they are; a step up from -∞ would
                // land on the lowest finite double.
                if (c == u'<' && !std::isinf(startValue))
                    startValue =
                        std::nextafter(startValue, std::numeric_limits<double>::infinity());
                // Equal limits are refused as well: "1#a|1#b" fails, while "1#a|1<b" passes
                // because its second limit already lies one step higher.
                if (startValue <= oldStartValue)
                    return std::nullopt;
                segments[0].clear();
                part = 1;
            } else if (c == u'|') {
                choice.i_aLimits.push_back(startValue);
                choice.i_aTexts.append(segments[1]);
                oldStartValue = startValue;
                segments[1].clear();
                part = 0;
            } else {
                segments[part] += c;
            }
        }
        // The last choice usually has no | after it and is stored here; after a trailing | part is
        // 0 and the choice is already in the lists.
        if (part == 1) {
            choice.i_aLimits.push_back(startValue);
            choice.i_aTexts.append(segments[1]);
        }
        return choice;
    }

    // nullopt for a pattern without choices (Java fails with an index error there).
    std::optional<QString> format(double number) const
    {
        if (i_aLimits.empty())
            return std::nullopt;
        // Counts the limits the number reaches, then steps back one. With limits 0, 1 and just
        // above 1, the number 1 stops at i = 2 and takes text 1, while 5 runs to i = 3 and takes
        // text 2. A number below the first limit, or NaN, leaves i at 0 and gets the first text.
        std::size_t i = 0;
        while (i < i_aLimits.size() && number >= i_aLimits[i])
            ++i;
        return i_aTexts[static_cast<qsizetype>(i == 0 ? 0 : i - 1)];
    }
};

enum class ArgKind { Plain, Number, Date, Choice };

// One braced argument of the pattern. formatArgument() dereferences the sub-format that i_eKind
// names without a check, so the kind and its matching member must be set together.
struct Argument {
    qsizetype i_iOffset = 0; // where the text goes in the literal text
    // Not negative, as makeFormat() checks, but it may lie past the end of the caller's list;
    // formatMessage() handles that case.
    int i_iIndex = 0;
    ArgKind i_eKind = ArgKind::Plain;
    std::optional<JavaDecimalFormat> i_oNumber;
    std::optional<JavaDateFormat> i_oDate;
    ChoiceFormat i_oChoice;
};

// i_bValid is set last, so a pattern that fails midway can leave arguments behind; test the flag
// before using the rest.
struct Compiled {
    bool i_bValid = false;
    QLocale i_oLocale;
    QString i_sLiteral;
    std::vector<Argument> i_aArguments;
    // What a plain {n} uses for a number or a date, built only when the pattern has one.
    std::optional<JavaDecimalFormat> i_oPlainNumber;
    std::optional<JavaDateFormat> i_oPlainDate;
};

// MessageFormat.findKeyword: exact first, then trimmed and lower-cased.
int findKeyword(const QString &text, std::initializer_list<const char16_t *> keywords)
{
    // The result is a position in the keyword list, or -1. Callers switch on it or index an array
    // with it, so reordering a list changes what their cases mean.
    int index = 0;
    for (const char16_t *keyword : keywords) {
        if (text == QStringView(keyword))
            return index;
        ++index;
    }
    // Second chance for loose spelling: " Number " matches "number" here.
    const QString lower = text.trimmed().toLower();
    index = 0;
    for (const char16_t *keyword : keywords) {
        if (lower == QStringView(keyword))
            return index;
        ++index;
    }
    return -1;
}

// Integer.parseInt of an argument number: an optional sign and decimal digits only.
std::optional<int> parseArgumentNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    // Checked by hand so that only ASCII digits pass; toInt() is then left to reject values beyond
    // the int range, such as 99999999999.
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// MessageFormat.makeFormat; false where Java throws IllegalArgumentException.
bool makeFormat(Compiled &compiled, const QString segments[4])
{
    // "-1" parses as a number but is refused here, because the index later addresses the argument
    // list directly.
    const std::optional<int> index = parseArgumentNumber(segments[1]);
    if (!index || *index < 0)
        return false;
    Argument argument;
    // The length of the literal text so far is where the value belongs: 3 for "Hi {0}!". It has to
    // be read before compile() appends more literal text.
    argument.i_iOffset = segments[0].size();
    argument.i_iIndex = *index;
    const QString &modifier = segments[3];
    // Indexed by the position findKeyword() returns for the style keywords below, so both orders
    // must agree: "long" is 3 and selects Long.
    const JavaDateFormat::Style dateStyles[] = {
        JavaDateFormat::Style::Medium, JavaDateFormat::Style::Short, JavaDateFormat::Style::Medium,
        JavaDateFormat::Style::Long, JavaDateFormat::Style::Full};
    if (!segments[2].isEmpty()) {
        const int type = findKeyword(segments[2], {u"", u"number", u"date", u"time", u"choice"});
        switch (type) {
        case 0: // "{0,}" is "{0}"
            break;
        case 1:
            argument.i_eKind = ArgKind::Number;
            switch (findKeyword(modifier, {u"", u"currency", u"percent", u"integer"})) {
            case 0:
                argument.i_oNumber = JavaDecimalFormat::numberInstance(compiled.i_oLocale);
                break;
            case 1:
                argument.i_oNumber = JavaDecimalFormat::currencyInstance(compiled.i_oLocale);
                break;
            case 2:
                argument.i_oNumber = JavaDecimalFormat::percentInstance(compiled.i_oLocale);
                break;
            case 3:
                argument.i_oNumber = JavaDecimalFormat::integerInstance(compiled.i_oLocale);
                break;
            default:
                // Any other modifier is itself a number pattern, handed over with its quotes
                // intact.
                argument.i_oNumber = JavaDecimalFormat(modifier, compiled.i_oLocale);
                break;
            }
            if (!argument.i_oNumber->isValid())
                return false;
            break;
        case 2:
        case 3: {
            argument.i_eKind = ArgKind::Date;
            const bool isDate = type == 2;
            const int style = findKeyword(modifier, {u"", u"short", u"medium", u"long", u"full"});
            if (style >= 0) {
                argument.i_oDate =
                    isDate ? JavaDateFormat::dateInstance(dateStyles[style], compiled.i_oLocale)
                           : JavaDateFormat::timeInstance(dateStyles[style], compiled.i_oLocale);
            } else {
                argument.i_oDate = JavaDateFormat(modifier, compiled.i_oLocale);
            }
            if (!argument.i_oDate->isValid())
                return false;
            break;
        }
        case 4: {
            argument.i_eKind = ArgKind::Choice;
            std::optional<ChoiceFormat> choice = ChoiceFormat::parse(modifier);
            if (!choice)
                return false;
            argument.i_oChoice = std::move(*choice);
            break;
        }
        default:
            return false; // Java: "unknown format type"
        }
    }
    compiled.i_aArguments.push_back(std::move(argument));
    return true;
}

// MessageFormat.applyPattern: outside braces a single ' toggles quoting and '' is one quote;
// inside braces quotes are kept for the sub-format, which reads them itself.
std::shared_ptr<const Compiled> compile(const QString &pattern, const QLocale &locale)
{
    auto compiled = std::make_shared<Compiled>();
    compiled->i_oLocale = locale;
    enum { Raw = 0, Index = 1, Type = 2, Modifier = 3 };
    QString segments[4];
    int part = Raw;
    // One flag serves literal text and arguments: an argument can neither open nor close while it
    // is set, so it is false at each crossing.
    bool inQuote = false;
    int braceStack = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (part == Raw) {
            if (c == u'\'') {
                if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                    segments[part] += c;
                    ++i;
                } else {
                    inQuote = !inQuote;
                }
            } else if (c == u'{' && !inQuote) {
                part = Index;
            } else {
                segments[part] += c;
            }
            continue;
        }
        // Quoted commas and braces do not structure the argument, and both quote characters are
        // copied along for the sub-format.
        if (inQuote) {
            segments[part] += c;
            if (c == u'\'')
                inQuote = false;
            continue;
        }
        switch (c.unicode()) {
        case u',':
            // Only the first two commas separate parts; later ones belong to the modifier, so
            // "{0,number,#,##0.00}" yields "#,##0.00".
            if (part < Modifier)
                ++part;
            else
                segments[part] += c;
            break;
        case u'{':
            // Inner braces are counted so that the argument ends at its own brace: in
            // "{0,choice,0#none|1#{1}}" the pair around 1 stays in the modifier.
            ++braceStack;
            segments[part] += c;
            break;
        case u'}':
            if (braceStack == 0) {
                part = Raw;
                if (!makeFormat(*compiled, segments))
                    return compiled;
                // The literal segment is not cleared: it gathers the text of the whole pattern,
                // and the stored offsets point into it.
                segments[Index].clear();
                segments[Type].clear();
                segments[Modifier].clear();
            } else {
                --braceStack;
                segments[part] += c;
            }
            break;
        case u' ':
            // Leading blanks of the type are dropped: "{0, number}".
            if (part != Type || !segments[Type].isEmpty())
                segments[part] += c;
            break;
        case u'\'':
            inQuote = true;
            segments[part] += c;
            break;
        default:
            segments[part] += c;
            break;
        }
    }
    if (braceStack == 0 && part != Raw)
        return compiled; // Java: "Unmatched braces in the pattern."
    compiled->i_sLiteral = segments[Raw];
    // The first plain argument causes both default formats to be built, since the value's type is
    // known only when formatting. formatArgument() dereferences them for plain arguments without a
    // check.
    for (const Argument &argument : compiled->i_aArguments) {
        if (argument.i_eKind != ArgKind::Plain)
            continue;
        compiled->i_oPlainNumber = JavaDecimalFormat::numberInstance(locale);
        compiled->i_oPlainDate = JavaDateFormat::dateTimeInstance(
            JavaDateFormat::Style::Short, JavaDateFormat::Style::Short, locale);
        break;
    }
    compiled->i_bValid = true;
    return compiled;
}

QString cacheKey(const QString &pattern, const QLocale &locale)
{
    // The NUL marks where the locale name ends, so a name and a pattern cannot run together into
    // the key of another pair.
    return locale.name() + QChar(0) + pattern;
}

// Patterns come from code and localisation tables, so the cache stays small; the bound only
// guards against a caller that builds patterns from data.
std::shared_ptr<const Compiled> compileCached(const QString &pattern, const QLocale &locale)
{
    static std::mutex c_oLock;
    static QHash<QString, std::shared_ptr<const Compiled>> c_mCache;
    constexpr qsizetype maxEntries = 2048;
    const QString key = cacheKey(pattern, locale);
    {
        std::scoped_lock lock(c_oLock);
        const auto found = c_mCache.constFind(key);
        if (found != c_mCache.constEnd())
            return found.value();
    }
    // Compiled without the lock, so a slow pattern does not hold up other threads. Two threads may
    // compile the same pattern at once; the later insert replaces the earlier, and each keeps a
    // usable object.
    std::shared_ptr<const Compiled> compiled = compile(pattern, locale);
    std::scoped_lock lock(c_oLock);
    // Dropping entries is harmless to running calls, which hold their own shared_ptr. Invalid
    // patterns are cached too, so they are not parsed anew each time.
    if (c_mCache.size() >= maxEntries)
        c_mCache.clear();
    c_mCache.insert(key, compiled);
    return compiled;
}

// What Java sees of an argument: Number (long or double), Date, String or something else.
enum class ValueKind { Null, Long, Double, Date, Text };

// Types not listed, QDate and bool among them, count as Text; a number, date or choice argument
// then fails on them, while a plain one prints them.
ValueKind kindOf(const QVariant &value)
{
    if (!value.isValid())
        return ValueKind::Null;
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        return ValueKind::Null;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ValueKind::Long;
    case QMetaType::ULongLong:
        // Values from 2^63 up do not fit toLongLong(), so they are formatted as doubles, with a
        // double's precision.
        return value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())
                   ? ValueKind::Double
                   : ValueKind::Long;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Double;
    case QMetaType::QDateTime:
        // An invalid QDateTime is treated like a missing value and prints "null".
        return value.toDateTime().isValid() ? ValueKind::Date : ValueKind::Null;
    default:
        return ValueKind::Text;
    }
}

using Format = std::optional<QString>; // nullopt: Java throws IllegalArgumentException

// Declared ahead because formatArgument() calls it for nested choice texts, and it calls
// formatArgument() in turn.
Format formatMessage(const Compiled &compiled, const QVariantList &arguments, bool cached);

Format formatNumber(const JavaDecimalFormat &format, const QVariant &value, ValueKind kind)
{
    // Integers keep their own route because a double cannot hold every value above 2^53.
    if (kind == ValueKind::Long)
        return format.format(value.toLongLong());
    if (kind == ValueKind::Double)
        return format.formatAsObject(value.toDouble());
    return std::nullopt; // "Cannot format given Object as a Number"
}

Format formatDate(const JavaDateFormat &format, const QVariant &value, ValueKind kind)
{
    // DateFormat.format(Object) takes a Number as milliseconds since the epoch.
    switch (kind) {
    case ValueKind::Date:
        return format.format(value.toDateTime());
    case ValueKind::Long:
        return format.format(QDateTime::fromMSecsSinceEpoch(value.toLongLong()));
    case ValueKind::Double:
        // toLong() cuts the fraction and saturates, so NaN becomes 0, the epoch, and a huge value
        // avoids the undefined behaviour of a plain cast.
        return format.format(QDateTime::fromMSecsSinceEpoch(JavaMath::toLong(value.toDouble())));
    default:
        return std::nullopt;
    }
}

// Expects a valid Compiled and an index inside the list; formatMessage() checks both before
// calling.
Format formatArgument(const Compiled &compiled, const Argument &argument,
                      const QVariantList &arguments, bool cached)
{
    const QVariant &value = arguments[argument.i_iIndex];
    const ValueKind kind = kindOf(value);
    // Tested before the argument's kind, so a null prints "null" even for a number or date
    // argument instead of failing the message.
    if (kind == ValueKind::Null)
        return QStringLiteral("null");
    switch (argument.i_eKind) {
    case ArgKind::Number:
        return formatNumber(*argument.i_oNumber, value, kind);
    case ArgKind::Date:
        return formatDate(*argument.i_oDate, value, kind);
    case ArgKind::Choice: {
        if (kind != ValueKind::Long && kind != ValueKind::Double)
            return std::nullopt;
        const std::optional<QString> text = argument.i_oChoice.format(value.toDouble());
        // Text without an opening brace is final and is not read as a pattern again, so quotes
        // left in it stay.
        if (!text || !text->contains(u'{'))
            return text;
        // A chosen text with braces is itself a message over the same arguments.
        const std::shared_ptr<const Compiled> nested =
            cached ? compileCached(*text, compiled.i_oLocale) : compile(*text, compiled.i_oLocale);
        // The recursion ends because a chosen text is always shorter than the pattern it was cut
        // from. A failure inside fails the outer message too.
        return formatMessage(*nested, arguments, cached);
    }
    case ArgKind::Plain:
        break;
    }
    switch (kind) {
    case ValueKind::Long:
    case ValueKind::Double:
        return formatNumber(*compiled.i_oPlainNumber, value, kind);
    case ValueKind::Date:
        return formatDate(*compiled.i_oPlainDate, value, kind);
    default:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return value.toString();
    }
}

Format formatMessage(const Compiled &compiled, const QVariantList &arguments, bool cached)
{
    if (!compiled.i_bValid)
        return std::nullopt;
    QString result;
    qsizetype last = 0;
    // Offsets ascend in pattern order, so each step copies the literal text between two arguments.
    // "Hi {0}, {1}!" has the literal "Hi , !" and offsets 3 and 5: "Hi ", value, ", ", value, and
    // "!" from the tail copy.
    for (const Argument &argument : compiled.i_aArguments) {
        result += QStringView(compiled.i_sLiteral).mid(last, argument.i_iOffset - last);
        last = argument.i_iOffset;
        // An argument the caller did not supply is no error: its bare placeholder is printed,
        // without type or modifier, so "{1,number}" shows as "{1}".
        if (argument.i_iIndex >= arguments.size()) {
            result += u'{' + QString::number(argument.i_iIndex) + u'}';
            continue;
        }
        const Format text = formatArgument(compiled, argument, arguments, cached);
        // One value that cannot be formatted discards the whole message, including what was
        // already built.
        if (!text)
            return std::nullopt;
        result += *text;
    }
    result += QStringView(compiled.i_sLiteral).mid(last);
    return result;
}

} // namespace

// Uses the default locale in force at the time of the call.
QString JavaMessageFormat::format(const QString &pattern, const QVariantList &arguments)
{
    return format(pattern, arguments, QLocale());
}

// Where Java throws IllegalArgumentException (a malformed pattern, an argument its format
// cannot take) the caller gets the pattern back unchanged rather than an empty text.
QString JavaMessageFormat::format(const QString &pattern, const QVariantList &arguments,
                                  const QLocale &locale)
{
    // This shared_ptr keeps the compiled pattern alive while formatting, even if another thread
    // empties the cache meanwhile.
    const std::shared_ptr<const Compiled> compiled = compileCached(pattern, locale);
    return formatMessage(*compiled, arguments, true).value_or(pattern);
}

// Same result rules as format(), but compiled anew on each call. The false passed on keeps nested
// choice texts out of the cache as well.
QString JavaMessageFormat::formatUncached(const QString &pattern, const QVariantList &arguments,
                                          const QLocale &locale)
{
    const std::shared_ptr<const Compiled> compiled = compile(pattern, locale);
    return formatMessage(*compiled, arguments, false).value_or(pattern);
}

} // namespace kelp::foundation
