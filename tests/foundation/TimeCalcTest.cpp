// Folder dates, remaining-time arithmetic and the log and list date texts (TZ=UTC in tests).
#include "foundation/lang/TimeCalc.h"

#include "TestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace kelp::foundation {
namespace {

// Readable failure messages: gtest prints a QString as raw code units.
std::string str(const QString &text)
{
    return text.toStdString();
}

// Builds a date in local time, so the expected values match the code under test only while both
// use the same time zone.
QDateTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

TEST(TimeCalc, FolderDateIgnoresMilliseconds)
{
    // The 999 milliseconds are dropped, not rounded; rounding would carry this date into February.
    const auto date = TimeCalc::getFolderDate(QStringLiteral("20240131_235959_999"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(*date, at(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(date->time().msec(), 0);
}

TEST(TimeCalc, FolderDateOfNonNumericNameIsNone)
{
    // Covers a letter in the date, letters for the year, a name cut short, an empty name, a
    // foreign prefix and a blank inside the digits. The lenient reading of ranges does not extend
    // to characters that are no digits.
    for (const char *name : {"2024013a_235959_999", "abcd0131_235959_999", "20240131_2359", "",
                             "Job_20240131", "2024 131_235959_999"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TimeCalc::getFolderDate(QString::fromLatin1(name)).has_value());
    }
}

TEST(TimeCalc, FolderDateIsLenientLikeJavaCalendar)
{
    // Calendar.set rolls a 13th month into the next year and second 60 into the next minute.
    EXPECT_EQ(TimeCalc::getFolderDate(QStringLiteral("20241301_000000_000")),
              at(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(TimeCalc::getFolderDate(QStringLiteral("20240131_235960_000")),
              at(2024, 2, 1, 0, 0, 0));
}

TEST(TimeCalc, FolderDateStringRoundTrips)
{
    // The 7 milliseconds are padded to "007" in the name but are lost when it is read back, so
    // only the name keeps them.
    const QDateTime date = at(2024, 1, 31, 23, 59, 59, 7);
    const QString name = TimeCalc::getFolderDateString(date);
    EXPECT_EQ(str(name), str(QStringLiteral("20240131_235959_007")));
    EXPECT_EQ(name.size(), TimeCalc::getFolderDateLength());
    EXPECT_EQ(TimeCalc::getFolderDate(name), at(2024, 1, 31, 23, 59, 59));
}

TEST(TimeCalc, CalcRemainInSinglePrecision)
{
    const QDateTime start = at(2024, 1, 1, 0, 0, 0);
    // The quotient is cut to a whole number before the multiplication: 1000 / 3 gives 333, and 333
    // * 97 is 32301, not 32333. In single precision 123456789 / 7 becomes 17636684, and times 93
    // that is 1640211612. At 0 percent the largest 64-bit value is expected.
    struct Case {
        const char *name;
        qint64 elapsedMs;
        int percent;
        std::int64_t remainMs;
    };
    // Expected values are what Java computes: (long) ((float) elapsed / percent) * (100 - percent).
    const Case cases[] = {
        {"QuarterDone", 60000, 25, 180000},
        {"FloatCutsDigits", 123456789, 7, 1640211612},
        {"FractionCutTowardZero", 1000, 3, 32301},
        {"Done", 5000, 100, 0},
        {"NothingDoneYet", 5000, 0, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeCalc::calcRemain(start, start.addMSecs(c.elapsedMs), c.percent), c.remainMs);
    }
    // The result is the second date minus the first, and it may be negative.
    EXPECT_EQ(TimeCalc::subtractDate(start, start.addMSecs(-1500)), -1500);
}

TEST(TimeCalc, LogAndListTextsMatchJava)
{
    const QByteArray data =
        kelp::test::readAll(kelp::test::fixturePath(QStringLiteral("java/date_format.txt")));
    int checked = 0;
    for (const QByteArray &line : data.split('\n')) {
        const QStringList row = QString::fromUtf8(line).split(u'\t');
        // Usable rows have five fields separated by tabs: the locale comes first, then the kind,
        // with the epoch milliseconds fourth and the expected text fifth. Other rows are passed
        // over.
        if (row.size() != 5 || (row[1] != u"log" && row[1] != u"datetime:3:2"))
            continue;
        SCOPED_TRACE((row[0] + u' ' + row[1] + u' ' + row[3]).toStdString());
        kelp::test::ScopedDefaultLocale locale{QLocale(row[0])};
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(row[3].toLongLong());
        if (row[1] == u"log")
            EXPECT_EQ(str(TimeCalc::getLogDateString(date)), str(row[4]));
        else
            EXPECT_EQ(str(TimeCalc::getListDateString(date)), str(row[4]));
        ++checked;
    }
    // Without this check a fixture with no matching rows would let the test pass having compared
    // nothing.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace kelp::foundation
