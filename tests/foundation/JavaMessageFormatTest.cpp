// java.text.MessageFormat results, checked against vectors written by Java.
#include "foundation/lang/JavaMessageFormat.h"

#include "TestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

using kelp::test::readJavaVectors;
using kelp::test::str;

// "i:<long> ; d:<double> ; f:<float> ; s:<text> ; b:<bool> ; t:<epoch ms> ; n" as Java's
// Long, Double, Float, String, Boolean, Date and null.
QVariantList parseArguments(const QString &text)
{
    QVariantList arguments;
    // Empty text means no arguments, which differs from "n", one null argument. Without this
    // return, split would yield a single empty part and part[0] would read past its end.
    if (text.isEmpty())
        return arguments;
    // The separator includes its spaces, so a text argument may contain a bare semicolon but not "
    // ; ".
    for (const QString &part : text.split(QStringLiteral(" ; "))) {
        // Drops the type letter and the colon. For "n" nothing is left, and the value goes unused.
        const QString value = part.mid(2);
        switch (part[0].unicode()) {
        case u'i':
            arguments.append(QVariant(value.toLongLong()));
            break;
        case u'd':
            // Java writes positive infinity as the word Infinity, which is matched by name before
            // ordinary parsing.
            arguments.append(QVariant(value == u"Infinity" ? qInf() : value.toDouble()));
            break;
        case u'f':
            // Kept as a float, since the variant's type stands for the Java class. Widened to
            // double, 0.1f would carry the digits 0.10000000149011612.
            arguments.append(QVariant(value.toFloat()));
            break;
        case u's':
            arguments.append(QVariant(value));
            break;
        case u'b':
            arguments.append(QVariant(value == u"true"));
            break;
        case u't':
            arguments.append(QVariant(QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC)));
            break;
        // "n" ends here, and an invalid QVariant stands for Java's null. An unknown letter also
        // lands here and becomes null without an error.
        default:
            arguments.append(QVariant());
            break;
        }
    }
    return arguments;
}

TEST(JavaMessageFormat, MatchesJavaVectors)
{
    const QList<QStringList> rows = readJavaVectors(QStringLiteral("message_format.txt"));
    ASSERT_GT(rows.size(), 100);
    for (const QStringList &row : rows) {
        // The fields are locale, pattern, arguments and expected text.
        ASSERT_EQ(row.size(), 4) << row.join(u'|').toStdString();
        SCOPED_TRACE((row[0] + u' ' + row[1] + QStringLiteral(" <- ") + row[2]).toStdString());
        const QLocale locale(row[0]);
        const QVariantList arguments = parseArguments(row[2]);
        // Where Java throws, the caller gets the pattern back.
        const QString expected = row[3] == u"!IllegalArgumentException" ? row[1] : row[3];
        EXPECT_EQ(str(JavaMessageFormat::format(row[1], arguments, locale)), str(expected));
        // Both entry points must agree with Java, so a failure in just one of the two lines tells
        // which route differs.
        EXPECT_EQ(str(JavaMessageFormat::formatUncached(row[1], arguments, locale)), str(expected));
    }
}

TEST(JavaMessageFormat, TwoDigitTileNumbers)
{
    const QLocale enUs(QStringLiteral("en_US"));
    // "##00" asks for at least two integer digits and has no grouping: 3 becomes 03, -1 becomes
    // -01 because the sign is not counted as a digit, and 123 is not cut.
    const QString pattern = QStringLiteral("TileInfo_{0,number,##00}_{1,number,##00}.xml");
    EXPECT_EQ(str(JavaMessageFormat::format(pattern, {3, 12}, enUs)),
              str(QStringLiteral("TileInfo_03_12.xml")));
    EXPECT_EQ(str(JavaMessageFormat::format(QStringLiteral("{0,number,##00}"), {-1}, enUs)),
              str(QStringLiteral("-01")));
    EXPECT_EQ(str(JavaMessageFormat::format(QStringLiteral("{0,number,##00}"), {123}, enUs)),
              str(QStringLiteral("123")));
}

TEST(JavaMessageFormat, DefaultLocaleIsQtDefault)
{
    // This is 2023-06-01 14:05:07.123 UTC. The first check below passes no locale, so it needs a
    // US English default when the test starts.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1685628307123, Qt::UTC);
    EXPECT_EQ(str(JavaMessageFormat::format(QStringLiteral("{0} {1}"), {12345, date})),
              str(QStringLiteral("12,345 6/1/23 2:05 PM")));
    // Created between the two checks so that the same pattern runs under both defaults; a result
    // tied to the first locale would repeat the US text.
    kelp::test::ScopedDefaultLocale japanese(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(str(JavaMessageFormat::format(QStringLiteral("{0} {1}"), {12345, date})),
              str(QStringLiteral("12,345 23/06/01 14:05")));
}

TEST(JavaMessageFormat, CachedPatternIsPerLocale)
{
    const QString pattern = QStringLiteral("{0,date,short}");
    const QVariantList arguments{QDateTime::fromMSecsSinceEpoch(1685628307123, Qt::UTC)};
    // The two calls differ only in locale. A cache keyed by the pattern alone would answer the
    // second one with "6/1/23".
    EXPECT_EQ(str(JavaMessageFormat::format(pattern, arguments, QLocale(QStringLiteral("en_US")))),
              str(QStringLiteral("6/1/23")));
    EXPECT_EQ(str(JavaMessageFormat::format(pattern, arguments, QLocale(QStringLiteral("ja_JP")))),
              str(QStringLiteral("23/06/01")));
}

TEST(JavaMessageFormat, ConcurrentCallsAgree)
{
    // Log lines and file names are formatted from several threads with the same patterns.
    const QLocale enUs(QStringLiteral("en_US"));
    // With n = 0 this gives "00 0 none x", with n = 1 "01 1,000.25 1 files x". The second choice
    // branch holds a placeholder of its own, so its result is formatted again.
    const QString pattern =
        QStringLiteral("{0,number,##00} {1} {2,choice,0#none|1#{2,number,integer} files} {3}");
    // The expected text comes from the uncached route, so a fault in state shared by the cached
    // calls cannot alter both sides of the comparison in the same way.
    const auto expected = [&](int i) {
        return JavaMessageFormat::formatUncached(pattern, {i, i * 1000.25, i, QStringLiteral("x")},
                                                 enUs);
    };
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // The offset makes the threads ask for different numbers at the same step: at i =
                // 0 they use 0, 7, 14 and 21. The remainder keeps n within 0 to 49, so the same
                // values come round again.
                const int n = (i + t * 7) % 50;
                if (JavaMessageFormat::format(pattern, {n, n * 1000.25, n, QStringLiteral("x")},
                                              enUs) != expected(n))
                    ++mismatches;
            }
        });
    }
    // The threads hold references to locals of this test, and destroying a std::thread that is
    // still joinable ends the process, so all are joined before the count is read.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
} // namespace kelp::foundation
