// java.text.SimpleDateFormat and DateFormat style patterns, checked against vectors written by
// Java with its pre-CLDR locale data. The tests run with TZ=UTC, as the vectors were written.
#include "foundation/lang/JavaDateFormat.h"

#include "TestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

using kelp::test::readJavaVectors;
using kelp::test::str;

// Turns a digit field of a vector row into the enumerator with that number, so the enumerators'
// values must match the digits Java wrote. Text that is not a number becomes 0 through toInt and
// selects whichever style has that value, with no error.
JavaDateFormat::Style style(const QString &digit)
{
    return static_cast<JavaDateFormat::Style>(digit.toInt());
}

TEST(JavaDateFormat, PatternsMatchJavaVectors)
{
    const QList<QStringList> rows = readJavaVectors(QStringLiteral("date_format.txt"));
    // An empty or shortened vector list would let the loop pass without checking anything, so at
    // least 101 rows are required first.
    ASSERT_GT(rows.size(), 100);
    int checked = 0;
    for (const QStringList &row : rows) {
        // The fields are locale, kind, pattern, epoch milliseconds and expected text. The size has
        // to hold before row[1] to row[4] are indexed.
        ASSERT_EQ(row.size(), 5) << row.join(u'|').toStdString();
        // The same file also holds the date, time and datetime rows, which
        // StylesMatchJavaCompatLocaleData reads.
        if (row[1] != u"pattern")
            continue;
        SCOPED_TRACE((row[0] + u' ' + row[2] + u' ' + row[3]).toStdString());
        const JavaDateFormat format(row[2], QLocale(row[0]));
        ASSERT_TRUE(format.isValid());
        EXPECT_EQ(str(format.format(QDateTime::fromMSecsSinceEpoch(row[3].toLongLong()))),
                  str(row[4]));
        ++checked;
    }
    // The size check above counts rows of every kind; this one fails if none of them was a pattern
    // row.
    EXPECT_GT(checked, 0);
}

TEST(JavaDateFormat, StylesMatchJavaCompatLocaleData)
{
    for (const QStringList &row : readJavaVectors(QStringLiteral("date_format.txt"))) {
        // A kind such as "datetime:2:3" splits into the word and its style digits, so kind[2]
        // exists only for datetime. "pattern" has no digits and is skipped below before kind[1] is
        // touched.
        const QStringList kind = row[1].split(u':');
        if (kind[0] != u"date" && kind[0] != u"time" && kind[0] != u"datetime")
            continue;
        SCOPED_TRACE((row[0] + u' ' + row[1] + u' ' + row[3]).toStdString());
        const QLocale locale(row[0]);
        // The empty pattern is a placeholder that each branch below replaces with the factory's
        // instance.
        JavaDateFormat format(QString(), locale);
        if (kind[0] == u"date") {
            EXPECT_EQ(str(JavaDateFormat::datePattern(style(kind[1]), locale)), str(row[2]));
            format = JavaDateFormat::dateInstance(style(kind[1]), locale);
        } else if (kind[0] == u"time") {
            EXPECT_EQ(str(JavaDateFormat::timePattern(style(kind[1]), locale)), str(row[2]));
            format = JavaDateFormat::timeInstance(style(kind[1]), locale);
        } else {
            EXPECT_EQ(str(JavaDateFormat::dateTimePattern(style(kind[1]), style(kind[2]), locale)),
                      str(row[2]));
            format = JavaDateFormat::dateTimeInstance(style(kind[1]), style(kind[2]), locale);
        }
        // The branch checked the static pattern lookup; this checks that the factory's instance
        // carries the same pattern.
        EXPECT_EQ(str(format.toPattern()), str(row[2]));
        EXPECT_EQ(str(format.format(QDateTime::fromMSecsSinceEpoch(row[3].toLongLong()))),
                  str(row[4]));
    }
}

TEST(JavaDateFormat, PatternsJavaRejectsAreInvalid)
{
    // The rejected cases are an unknown letter b, a quote that is never closed, four X where Java
    // takes at most three, and an unknown letter q.
    for (const char *pattern : {"yyyy-bb", "'unterminated", "XXXX", "HH:mm q"}) {
        SCOPED_TRACE(pattern);
        const JavaDateFormat format(QString::fromLatin1(pattern), QLocale(QStringLiteral("en_US")));
        EXPECT_FALSE(format.isValid());
        // An invalid format gives QString() whatever the date, so the current time can be used
        // here without making the test unstable.
        EXPECT_EQ(str(format.format(QDateTime::currentDateTime())), str(QString()));
    }
}

TEST(JavaDateFormat, OtherLocalesFallBackToValidIcuPatterns)
{
    // This instant is 2023-06-01 14:05:07.123 UTC.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1685628307123);
    for (const char *name : {"de_DE", "fr_FR", "zh_CN", "ko_KR"}) {
        SCOPED_TRACE(name);
        const QLocale locale(QString::fromLatin1(name));
        for (auto s : {JavaDateFormat::Style::Short, JavaDateFormat::Style::Medium}) {
            const JavaDateFormat format = JavaDateFormat::dateTimeInstance(s, s, locale);
            EXPECT_TRUE(format.isValid()) << format.toPattern().toStdString();
            // The exact text is left open for these locales. The minutes are the only part of this
            // date that reads 05, in 12-hour and 24-hour patterns alike, so finding it shows that
            // the time was formatted.
            EXPECT_TRUE(format.format(date).contains(u"05")) << format.format(date).toStdString();
        }
    }
}

TEST(JavaDateFormat, FormatsInTheDefaultTimeZone)
{
    // Java formats the instant, so a date-time given in another zone shows local (UTC) time.
    const QDateTime tokyo =
        QDateTime::fromMSecsSinceEpoch(1685628307123, QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    // The clock in Tokyo reads 23:05 at this instant, so printing the date-time's own zone would
    // fail.
    EXPECT_EQ(str(JavaDateFormat(QStringLiteral("HH:mm")).format(tokyo)),
              str(QStringLiteral("14:05")));
    // A null date-time has no instant to format and gives QString().
    EXPECT_EQ(str(JavaDateFormat(QStringLiteral("HH:mm")).format(QDateTime())), str(QString()));
}

} // namespace
} // namespace kelp::foundation
