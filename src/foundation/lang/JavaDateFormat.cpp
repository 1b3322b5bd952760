/*
 * Formats instants as text by Java pattern letters. The constructor fetches the locale's symbols
 * from a shared cache and cuts the pattern into a list of fields once; format() then walks that
 * list. The static factories first pick a pattern, from a built-in table for the locales it lists
 * and otherwise from ICU with foreign letters mapped, and then use the same constructor. Week
 * numbers are computed here on Julian days from the locale's week rules. The symbol cache is the
 * one piece of shared mutable state, and a mutex guards it.
 */
#include "foundation/lang/JavaDateFormat.h"

#include <QtCore/QTimeZone>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>

namespace kelp::foundation {

// Filled once by loadSymbols() and then shared read-only between formats. Names that ICU does not
// deliver stay empty, and the week rules keep the defaults given here.
struct JavaDateFormat::Symbols {
    std::array<QString, 12> i_aMonths;
    std::array<QString, 12> i_aShortMonths;
    std::array<QString, 8> i_aWeekdays; // [1] Sunday .. [7] Saturday, as Java
    std::array<QString, 8> i_aShortWeekdays;
    std::array<QString, 2> i_aAmPm;
    std::array<QString, 2> i_aEras;
    int i_iFirstDayOfWeek = 1; // 1 Sunday .. 7 Saturday
    int i_iMinimalDaysInFirstWeek = 1;
};

namespace {

// DateFormat patterns of the pre-CLDR Java runtime (java.locale.providers=COMPAT), which the
// stored logs and lists were written with. Index: FULL, LONG, MEDIUM, SHORT.
struct CompatLocale {
    const char *i_sName;
    std::array<const char *, 4> i_aDate;
    std::array<const char *, 4> i_aTime;
    bool i_bNumericShortMonths; // ja: "MMM" is the month number
};

const CompatLocale c_aCompatLocales[] = {
    {"en_US",
     {"EEEE, MMMM d, yyyy", "MMMM d, yyyy", "MMM d, yyyy", "M/d/yy"},
     {"h:mm:ss a z", "h:mm:ss a z", "h:mm:ss a", "h:mm a"},
     false},
    {"ja_JP",
     {"yyyy'\u5e74'M'\u6708'd'\u65e5'", "yyyy/MM/dd", "yyyy/MM/dd", "yy/MM/dd"},
     {"H'\u6642'mm'\u5206'ss'\u79d2' z", "H:mm:ss z", "H:mm:ss", "H:mm"},
     true},
};

// Java's root locale and Qt's "C" locale format like English.
QString localeName(const QLocale &locale)
{
    const QString name = locale.name();
    return name == QLatin1String("C") ? QStringLiteral("en_US") : name;
}

// Matches the whole name, so en_GB does not take the en_US row; nullptr sends the caller to ICU.
const CompatLocale *findCompat(const QLocale &locale)
{
    const QString name = localeName(locale);
    for (const CompatLocale &compat : c_aCompatLocales) {
        if (name == QLatin1String(compat.i_sName))
            return &compat;
    }
    return nullptr;
}

// Both sides hold UTF-16, so the buffer is copied unit by unit. The length must be passed because
// getBuffer() does not promise a terminating null.
QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::Locale toIcuLocale(const QLocale &locale)
{
    return icu::Locale(localeName(locale).toLatin1().constData());
}

// The letters that _compile() accepts and javaizeIcuPattern() leaves alone. A letter added here
// also needs a case in format(), or it prints nothing.
constexpr QStringView c_sPatternChars = u"GyMdkHmsSEDFwWahKzZYuXL";

// QChar::isLetter() would not do here: it also accepts characters such as U+5E74 in the Japanese
// patterns, which must pass as literals even when unquoted.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// ICU's CLDR patterns use a few letters SimpleDateFormat does not know; map them to the
// nearest Java letter so a fallback pattern stays valid.
QString javaizeIcuPattern(const QString &pattern)
{
    QString result;
    bool inQuote = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            // A doubled quote flips the flag twice and so leaves the state as it was; the quotes
            // themselves are copied for _compile() to read.
            inQuote = !inQuote;
        } else if (!inQuote && isAsciiLetter(c) && !c_sPatternChars.contains(c)) {
            switch (c.unicode()) {
            case u'c':
            case u'e':
                c = u'E';
                break;
            case u'B':
            case u'b':
                c = u'a';
                break;
            case u'v':
            case u'V':
            case u'O':
                c = u'z';
                break;
            case u'r':
            case u'U':
                c = u'y';
                break;
            case u'x':
                c = u'X';
                break;
            default:
                // Continues the for loop, not the switch, so a letter with no Java counterpart is
                // dropped from the pattern.
                continue;
            }
        }
        result += c;
    }
    return result;
}

QString icuPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                   const QLocale &locale)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, toIcuLocale(locale)));
    // toPattern() exists on SimpleDateFormat alone. A null result of the factory ends here too, as
    // the cast of null is null; the empty pattern then compiles to a valid format that prints
    // nothing.
    auto *simple = dynamic_cast<icu::SimpleDateFormat *>(format.get());
    if (simple == nullptr)
        return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return javaizeIcuPattern(fromIcu(pattern));
}

// The cast works because Style and ICU's EStyle both number full, long, medium and short from 0 to
// 3; renumbering Style would silently pick other styles.
icu::DateFormat::EStyle icuStyle(JavaDateFormat::Style style)
{
    return static_cast<icu::DateFormat::EStyle>(static_cast<int>(style));
}

std::shared_ptr<const JavaDateFormat::Symbols> loadSymbols(const QLocale &locale)
{
    auto symbols = std::make_shared<JavaDateFormat::Symbols>();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = toIcuLocale(locale);
    icu::DateFormatSymbols icuSymbols(icuLocale, status);
    if (U_SUCCESS(status)) {
        // The getters report the length through their argument, so each call must come
        // before its count is read.
        auto copy = [](const icu::UnicodeString *from, int32_t count, auto &to) {
            // Bounded by both sizes, as ICU may report more or fewer names than the array holds.
            for (int32_t i = 0; i < count && i < static_cast<int32_t>(to.size()); ++i)
                to[static_cast<std::size_t>(i)] = fromIcu(from[i]);
        };
        int32_t count = 0;
        const icu::UnicodeString *names = icuSymbols.getMonths(count);
        copy(names, count, symbols->i_aMonths);
        names = icuSymbols.getShortMonths(count);
        copy(names, count, symbols->i_aShortMonths);
        names = icuSymbols.getWeekdays(count);
        copy(names, count, symbols->i_aWeekdays);
        names = icuSymbols.getShortWeekdays(count);
        copy(names, count, symbols->i_aShortWeekdays);
        names = icuSymbols.getAmPmStrings(count);
        copy(names, count, symbols->i_aAmPm);
        names = icuSymbols.getEras(count);
        copy(names, count, symbols->i_aEras);
    }
    // Must follow the copy of ICU's names, which it overwrites: March becomes "3" for "MMM".
    if (const CompatLocale *compat = findCompat(locale); compat && compat->i_bNumericShortMonths) {
        for (int i = 0; i < 12; ++i)
            symbols->i_aShortMonths[static_cast<std::size_t>(i)] = QString::number(i + 1);
    }
    // ICU calls return at once when handed a failed status, so an error from the symbols would
    // otherwise stop the calendar from being made as well.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuLocale, status));
    if (U_SUCCESS(status)) {
        symbols->i_iFirstDayOfWeek = calendar->getFirstDayOfWeek(status);
        symbols->i_iMinimalDaysInFirstWeek = calendar->getMinimalDaysInFirstWeek();
    }
    return symbols;
}

// The symbols never change for a locale; a log line per call must not rebuild them.
std::shared_ptr<const JavaDateFormat::Symbols> symbolsFor(const QLocale &locale)
{
    static std::mutex c_oLock;
    static std::map<QString, std::shared_ptr<const JavaDateFormat::Symbols>> c_mSymbols;
    const QString name = localeName(locale);
    std::scoped_lock lock(c_oLock);
    // Keyed by the mapped name, so the "C" locale and en_US share one entry. The lock is held
    // while loading, so two threads asking for a new locale build it once.
    auto &slot = c_mSymbols[name];
    if (!slot)
        slot = loadSymbols(locale);
    return slot;
}

// Day-of-week arithmetic on Julian day numbers, Java's numbering: 1 Sunday .. 7 Saturday.
int javaDayOfWeek(qint64 julianDay)
{
    // Julian day 0 was a Monday: (0 + 1) % 7 + 1 = 2.
    return static_cast<int>((julianDay + 1) % 7) + 1;
}

qint64 dayOnOrBefore(qint64 julianDay, int dayOfWeek)
{
    // Adding 7 keeps the remainder from going negative. From a Wednesday (4) back to Sunday (1) is
    // (4 - 1 + 7) % 7 = 3 days; a day that already matches stays.
    return julianDay - (javaDayOfWeek(julianDay) - dayOfWeek + 7) % 7;
}

// GregorianCalendar.getWeekNumber: the week of `day` in the period starting at `periodStart`.
int weekNumber(qint64 periodStart, qint64 day, const JavaDateFormat::Symbols &symbols)
{
    // The first week start inside the period, 0 to 6 days after its first day.
    qint64 firstWeekStart = dayOnOrBefore(periodStart + 6, symbols.i_iFirstDayOfWeek);
    // The gap is the number of days ahead of that week start. When there are enough of them they
    // form week 1 themselves. 1 January 2021 was a Friday: with Sunday and 1 day, the gap to 3
    // January is 2, so week 1 starts on 27 December; with Monday and 4 days, the gap of 3 is too
    // short and week 1 starts on 4 January.
    if (firstWeekStart - periodStart >= symbols.i_iMinimalDaysInFirstWeek)
        firstWeekStart -= 7;
    const qint64 normalized = day - firstWeekStart;
    // Rounds down for negative values, where plain division rounds towards zero: one day before
    // the first week gives (-1 - 6) / 7 = -1 and so week 0, not week 1.
    const qint64 week = normalized >= 0 ? normalized / 7 : (normalized - 6) / 7;
    return static_cast<int>(week + 1);
}

struct WeekOfYear {
    int week;
    int year;
};

// Java's WEEK_OF_YEAR and week year: the days before the first week belong to the last week
// of the year before, and the last days of December may already be week 1.
WeekOfYear weekOfYear(const QDate &date, const JavaDateFormat::Symbols &symbols)
{
    const qint64 day = date.toJulianDay();
    const qint64 jan1 = QDate(date.year(), 1, 1).toJulianDay();
    int week = weekNumber(jan1, day, symbols);
    int year = date.year();
    // Week 0 means the date precedes this year's first week. It then shares the week of 31
    // December, so that day is numbered within the previous year: with Monday and 4 days, 1
    // January 2021 is week 53 of 2020.
    if (week == 0) {
        const qint64 previousJan1 = QDate(date.year() - 1, 1, 1).toJulianDay();
        week = weekNumber(previousJan1, jan1 - 1, symbols);
        --year;
    } else if (week >= 52) {
        const qint64 nextJan1 = QDate(date.year() + 1, 1, 1).toJulianDay();
        const qint64 nextWeekStart = dayOnOrBefore(nextJan1 + 6, symbols.i_iFirstDayOfWeek);
        // Next year's week 1 reaches back into December only if enough January days lie before its
        // first full week. With Monday and 4 days, 2025 has 5 such days before 6 January, so 30
        // December 2024 onwards is week 1 of 2025.
        if (nextWeekStart - nextJan1 >= symbols.i_iMinimalDaysInFirstWeek &&
            day >= nextWeekStart - 7) {
            week = 1;
            ++year;
        }
    }
    return {week, year};
}

QString longZoneName(const QDateTime &local, const QLocale &locale)
{
    // The system zone is also the one toLocalTime() converts to in format(), so the name fits the
    // printed time. The daylight flag selects between the standard and the summer name.
    const QByteArray id = QTimeZone::systemTimeZoneId();
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
    icu::UnicodeString name;
    zone->getDisplayName(local.isDaylightTime(), icu::TimeZone::LONG, toIcuLocale(locale), name);
    return fromIcu(name);
}

// The sign comes before the padding and does not count as a digit: -5 with three digits is "-005".
void appendNumber(QString &out, qint64 value, int minDigits)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (value < 0)
        out += u'-';
    if (digits.size() < minDigits)
        out += QString(minDigits - digits.size(), u'0');
    out += digits;
}

} // namespace

// The pattern and the empty field list must be in place before _compile() runs; i_bValid is false
// until it reaches its end.
JavaDateFormat::JavaDateFormat(const QString &pattern, const QLocale &locale)
    : i_sPattern(pattern), i_oLocale(locale), i_pSymbols(symbolsFor(locale))
{
    _compile();
}

// SimpleDateFormat.compile: runs of one letter are fields, '' is a quote inside or outside a
// quoted section, any other character is literal.
void JavaDateFormat::_compile()
{
    QString literal;
    bool inQuote = false;
    // A null letter marks a field as literal text. Empty text adds no field, so adjacent letter
    // runs leave nothing between them.
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            i_aFields.push_back({QChar(), 0, literal});
        literal.clear();
    };
    const qsizetype length = i_sPattern.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = i_sPattern[i];
        if (c == u'\'') {
            // Tested before the quote state is toggled, so a doubled quote gives one quote
            // character both inside and outside a section: 'o''clock' yields o'clock.
            if (i + 1 < length && i_sPattern[i + 1] == u'\'') {
                literal += c;
                ++i;
            } else {
                inQuote = !inQuote;
            }
            continue;
        }
        if (inQuote || !isAsciiLetter(c)) {
            literal += c;
            continue;
        }
        // An early return may leave fields behind, but i_bValid stays false and format() checks it
        // before reading them.
        if (!c_sPatternChars.contains(c))
            return; // Java: "Illegal pattern character"
        qsizetype end = i + 1;
        while (end < length && i_sPattern[end] == c)
            ++end;
        const int count = static_cast<int>(end - i);
        if (c == u'X' && count > 3)
            return; // Java: "invalid ISO 8601 format"
        // The text collected so far stands before this run, so it has to be stored first.
        flushLiteral();
        i_aFields.push_back({c, count, QString()});
        // The loop's own increment then lands on the first character after the run.
        i = end - 1;
    }
    if (inQuote)
        return; // Java: "Unterminated quote"
    flushLiteral();
    i_bValid = true;
}

JavaDateFormat JavaDateFormat::dateInstance(Style style, const QLocale &locale)
{
    return JavaDateFormat(datePattern(style, locale), locale);
}

JavaDateFormat JavaDateFormat::timeInstance(Style style, const QLocale &locale)
{
    return JavaDateFormat(timePattern(style, locale), locale);
}

JavaDateFormat JavaDateFormat::dateTimeInstance(Style dateStyle, Style timeStyle,
                                                const QLocale &locale)
{
    return JavaDateFormat(dateTimePattern(dateStyle, timeStyle, locale), locale);
}

QString JavaDateFormat::datePattern(Style style, const QLocale &locale)
{
    if (const CompatLocale *compat = findCompat(locale))
        return QString::fromUtf8(compat->i_aDate[static_cast<std::size_t>(style)]);
    return icuPattern(icuStyle(style), icu::DateFormat::kNone, locale);
}

QString JavaDateFormat::timePattern(Style style, const QLocale &locale)
{
    if (const CompatLocale *compat = findCompat(locale))
        return QString::fromUtf8(compat->i_aTime[static_cast<std::size_t>(style)]);
    return icuPattern(icu::DateFormat::kNone, icuStyle(style), locale);
}

QString JavaDateFormat::dateTimePattern(Style dateStyle, Style timeStyle, const QLocale &locale)
{
    // The runtime's DateTimePatterns entry is "{1} {0}" (date, blank, time) for these locales.
    if (findCompat(locale))
        return datePattern(dateStyle, locale) + u' ' + timePattern(timeStyle, locale);
    // Both styles go to ICU in one request, so the locale's own way of joining date and time is
    // kept.
    return icuPattern(icuStyle(dateStyle), icuStyle(timeStyle), locale);
}

QString JavaDateFormat::format(const QDateTime &date) const
{
    if (!i_bValid || !date.isValid())
        return {};
    const Symbols &symbols = *i_pSymbols;
    // Every part below is read from this converted value, so date, time, zone name and offset
    // agree with one another.
    const QDateTime local = date.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    QString out;
    for (const Field &field : i_aFields) {
        if (field.i_cLetter.isNull()) {
            out += field.i_sLiteral;
            continue;
        }
        const int count = field.i_iCount;
        switch (field.i_cLetter.unicode()) {
        case u'G':
            out += symbols.i_aEras[day.year() > 0 ? 1 : 0];
            break;
        case u'y':
        case u'Y': {
            int year = day.year();
            // The week year differs from the calendar year around New Year: under en_US rules 31
            // December 2024 gives 2025 for "Y" and 2024 for "y".
            if (field.i_cLetter == u'Y')
                year = weekOfYear(day, symbols).year;
            if (year <= 0)
                year = 1 - year; // the year of the era (QDate has no year 0)
            // Exactly two letters cut the year, 2005 to "05"; other counts are a minimum width, so
            // "y" gives "2005" and "yyyyy" gives "02005".
            if (count == 2)
                appendNumber(out, year % 100, 2);
            else
                appendNumber(out, year, count);
            break;
        }
        case u'M':
        case u'L':
            if (count >= 4)
                out += symbols.i_aMonths[static_cast<std::size_t>(day.month() - 1)];
            else if (count == 3)
                out += symbols.i_aShortMonths[static_cast<std::size_t>(day.month() - 1)];
            else
                appendNumber(out, day.month(), count);
            break;
        case u'd':
            appendNumber(out, day.day(), count);
            break;
        case u'k':
            // Counts 1 to 24, so midnight is 24, while "H" prints 0.
            appendNumber(out, time.hour() == 0 ? 24 : time.hour(), count);
            break;
        case u'H':
            appendNumber(out, time.hour(), count);
            break;
        case u'm':
            appendNumber(out, time.minute(), count);
            break;
        case u's':
            appendNumber(out, time.second(), count);
            break;
        case u'S':
            // Milliseconds as a number, not a fraction: "S" of .005 is "5".
            appendNumber(out, time.msec(), count);
            break;
        case u'E': {
            const int dayOfWeek = javaDayOfWeek(day.toJulianDay());
            out += count >= 4 ? symbols.i_aWeekdays[static_cast<std::size_t>(dayOfWeek)]
                              : symbols.i_aShortWeekdays[static_cast<std::size_t>(dayOfWeek)];
            break;
        }
        case u'D':
            appendNumber(out, day.dayOfYear(), count);
            break;
        case u'F':
            // Counts which occurrence of its weekday the day is within the month, whatever the
            // locale's week rules: days 1 to 7 give 1, day 8 gives 2.
            appendNumber(out, (day.day() - 1) / 7 + 1, count);
            break;
        case u'w':
            appendNumber(out, weekOfYear(day, symbols).week, count);
            break;
        case u'W':
            // Uses the month as the period and may print 0: with Monday and 4 days, 1 May 2021, a
            // Saturday, falls before the month's first week.
            appendNumber(out,
                         weekNumber(QDate(day.year(), day.month(), 1).toJulianDay(),
                                    day.toJulianDay(), symbols),
                         count);
            break;
        case u'a':
            out += symbols.i_aAmPm[time.hour() < 12 ? 0 : 1];
            break;
        case u'h':
            // Both midnight and noon show as 12, and 13 as 1; "K" leaves them as 0.
            appendNumber(out, time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
            break;
        case u'K':
            appendNumber(out, time.hour() % 12, count);
            break;
        case u'u':
            appendNumber(out, day.dayOfWeek(), count); // Monday 1 .. Sunday 7
            break;
        case u'z':
            // Java's short names are the familiar abbreviations (JST, PST, UTC), which tzdata
            // has too; its long names are the locale's ("Japan Standard Time").
            out += count < 4 ? local.timeZoneAbbreviation() : longZoneName(local, i_oLocale);
            break;
        case u'Z': {
            const int minutes = local.offsetFromUtc() / 60;
            // The sign is written apart from the digits, so an offset of less than an hour keeps
            // it: -30 minutes is "-0030".
            out += minutes < 0 ? u'-' : u'+';
            // Packs hours and minutes into one number: 330 minutes is 5 * 100 + 30 = 530, padded
            // to "0530".
            appendNumber(out, std::abs(minutes) / 60 * 100 + std::abs(minutes) % 60, 4);
            break;
        }
        case u'X': {
            const int minutes = local.offsetFromUtc() / 60;
            // A zero offset is "Z" for any number of letters.
            if (minutes == 0) {
                out += u'Z';
                break;
            }
            out += minutes < 0 ? u'-' : u'+';
            appendNumber(out, std::abs(minutes) / 60, 2);
            // One letter prints hours alone, so +05:30 appears as "+05"; two letters give "+0530"
            // and three "+05:30".
            if (count == 1)
                break;
            if (count == 3)
                out += u':';
            appendNumber(out, std::abs(minutes) % 60, 2);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

} // namespace kelp::foundation
