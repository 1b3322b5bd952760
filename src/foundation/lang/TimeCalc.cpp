#include "foundation/lang/TimeCalc.h"

#include "foundation/lang/JavaDateFormat.h"
#include "foundation/lang/JavaMath.h"

#include <limits>

namespace kelp::foundation {

namespace {

// Integer.parseInt of a fixed slice: an optional sign, then decimal digits only.
std::optional<int> parseField(const QString &name, qsizetype from, qsizetype length)
{
    const QStringView text = QStringView(name).mid(from, length);
    qsizetype i = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

QString TimeCalc::getListDateString(const QDateTime &date)
{
    return JavaDateFormat::dateTimeInstance(JavaDateFormat::Style::Short,
                                            JavaDateFormat::Style::Medium)
        .format(date);
}

QString TimeCalc::getLogDateString()
{
    return getLogDateString(QDateTime::currentDateTime());
}

// The short date-time pattern with ":ss.SSS" glued on, so en_US reads "6/1/23 2:05 PM:07.123"
// and ja_JP "23/06/01 14:05:07.123", as the logs have always been written.
QString TimeCalc::getLogDateString(const QDateTime &date)
{
    const QString pattern = JavaDateFormat::dateTimePattern(JavaDateFormat::Style::Short,
                                                            JavaDateFormat::Style::Short) +
                            QStringLiteral(":ss.SSS");
    return JavaDateFormat(pattern).format(date);
}

QString TimeCalc::getFolderDateString()
{
    return getFolderDateString(QDateTime::currentDateTime());
}

QString TimeCalc::getFolderDateString(const QDateTime &date)
{
    return JavaDateFormat(QString::fromLatin1(FOLDER_DATE_FORMAT)).format(date);
}

std::optional<QDateTime> TimeCalc::getFolderDate(const QString &name)
{
    if (name.size() < 15)
        return std::nullopt; // Java fails on the substring there
    const auto year = parseField(name, 0, 4);
    const auto month = parseField(name, 4, 2);
    const auto day = parseField(name, 6, 2);
    const auto hour = parseField(name, 9, 2);
    const auto minute = parseField(name, 11, 2);
    const auto second = parseField(name, 13, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Calendar.set is lenient: month 13 is January of the next year, second 60 the next minute.
    // Wall-clock fields, so a day with a daylight-saving change still reads its own hours.
    const qint64 seconds = static_cast<qint64>(*hour) * 3600 + *minute * 60 + *second;
    const qint64 dayCarry = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const QDate date = QDate(*year, 1, 1).addMonths(*month - 1).addDays(*day - 1 + dayCarry);
    const QTime time =
        QTime::fromMSecsSinceStartOfDay(static_cast<int>((seconds - dayCarry * 86400) * 1000));
    const QDateTime result(date, time);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

std::int64_t TimeCalc::subtractDate(const QDateTime &from, const QDateTime &to)
{
    return to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch();
}

// per = elapsed / percent in float, cut to a long, times (100 - percent). A caller that asks
// before any progress (percent 0) gets the largest value instead of Java's overflowed product.
std::int64_t TimeCalc::calcRemain(const QDateTime &start, const QDateTime &now, int percent)
{
    if (percent <= 0)
        return std::numeric_limits<std::int64_t>::max();
    const float per = static_cast<float>(subtractDate(start, now)) / static_cast<float>(percent);
    const std::int64_t perMs = JavaMath::toLong(per);
    std::int64_t remain = 0;
    if (__builtin_mul_overflow(perMs, static_cast<std::int64_t>(100 - percent), &remain))
        return (perMs < 0) == (100 - percent < 0) ? std::numeric_limits<std::int64_t>::max()
                                                  : std::numeric_limits<std::int64_t>::min();
    return remain;
}

} // namespace kelp::foundation
