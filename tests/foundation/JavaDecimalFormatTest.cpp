// java.text.DecimalFormat and NumberFormat results, checked against vectors written by Java.
#include "foundation/lang/JavaDecimalFormat.h"

#include "TestSupport.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kelp::foundation {
namespace {

using kelp::test::readJavaVectors;
using kelp::test::str;

// "p:<pattern>", "number[:min:max[:nogroup]]", "integer", "percent" or "currency".
JavaDecimalFormat makeFormat(const QString &pattern, const QLocale &locale)
{
    // Tested first, and the rest is taken verbatim: "p:percent" is the pattern "percent", not the
    // percent instance, and colons inside a pattern are not split.
    if (pattern.startsWith(u"p:"))
        return JavaDecimalFormat(pattern.mid(2), locale);
    if (pattern == u"integer")
        return JavaDecimalFormat::integerInstance(locale);
    if (pattern == u"percent")
        return JavaDecimalFormat::percentInstance(locale);
    if (pattern == u"currency")
        return JavaDecimalFormat::currencyInstance(locale);
    // Whatever was not matched above ends here, so a misspelt kind would quietly be checked as a
    // plain number instance.
    JavaDecimalFormat format = JavaDecimalFormat::numberInstance(locale);
    const QStringList parts = pattern.split(u':');
    // "number:2:4" gives three parts and sets the minimum to 2 and the maximum to 4. "number"
    // alone keeps the default digits.
    if (parts.size() >= 3) {
        format.setMinimumFractionDigits(parts[1].toInt());
        format.setMaximumFractionDigits(parts[2].toInt());
    }
    // Only the presence of a fourth part counts; its text is not read.
    if (parts.size() >= 4)
        format.setGroupingUsed(false);
    return format;
}

TEST(JavaDecimalFormat, MatchesJavaVectors)
{
    const QList<QStringList> rows = readJavaVectors(QStringLiteral("decimal_format.txt"));
    // At least 51 rows, so that an empty or shortened list cannot pass as a success.
    ASSERT_GT(rows.size(), 50);
    for (const QStringList &row : rows) {
        // The fields are locale, format kind, argument type, value and expected text.
        ASSERT_EQ(row.size(), 5) << row.join(u'|').toStdString();
        SCOPED_TRACE((row[0] + u' ' + row[1] + u' ' + row[3]).toStdString());
        const JavaDecimalFormat format = makeFormat(row[1], QLocale(row[0]));
        // Where Java throws, the C++ class reports an invalid object instead and formats a number
        // as QString(). The row ends here because the validity assertion below is for the other
        // rows.
        if (row[4] == u"!IllegalArgumentException") {
            EXPECT_FALSE(format.isValid());
            EXPECT_EQ(str(format.format(1.5)), str(QString()));
            continue;
        }
        ASSERT_TRUE(format.isValid());
        // "l" picks the integer overload and other rows the double one. The two must stay apart: a
        // long above 2^53 can lose its last digits when it passes through a double.
        const QString actual =
            row[2] == u"l" ? format.format(row[3].toLongLong())
                           : format.format(std::strtod(row[3].toLatin1().constData(), nullptr));
        EXPECT_EQ(str(actual), str(row[4]));
    }
}

TEST(JavaDecimalFormat, RoundsTheExactBinaryValueHalfEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. 1.005 is no tie: the
    // nearest double lies slightly below it, at 1.00499..., and so gives 1.00.
    struct Case {
        const char *pattern;
        double value;
        const char *java;
    };
    // 0.35 is 0.34999..., 0.45 is 0.45000...1, 0.25 and 2.5 are exact ties.
    const Case cases[] = {
        {"0.0", 0.35, "0.3"}, {"0.0", 0.45, "0.5"}, {"0.0", 0.25, "0.2"},
        {"0", 2.5, "2"},      {"0", 3.5, "4"},      {"0.00", 1.005, "1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.java);
        // The locale is fixed because the expected texts use a point as the decimal separator.
        EXPECT_EQ(
            str(JavaDecimalFormat(QString::fromLatin1(c.pattern), QLocale(QStringLiteral("en_US")))
                    .format(c.value)),
            str(QString::fromLatin1(c.java)));
    }
}

TEST(JavaDecimalFormat, GeneralRouteRoundsALoneFiveBelowAThousandthDown)
{
    // Java's fast path (a direct NumberFormat.format call) and its general route (what
    // MessageFormat uses) disagree on 0.0005; each caller gets what Java gives it.
    const JavaDecimalFormat number =
        JavaDecimalFormat::numberInstance(QLocale(QStringLiteral("en_US")));
    // The default maximum is three fraction digits, and the double nearest 0.0005 lies slightly
    // above the half, so this route rounds up.
    EXPECT_EQ(str(number.format(0.0005)), str(QStringLiteral("0.001")));
    EXPECT_EQ(str(number.formatAsObject(0.0005)), str(QStringLiteral("0")));
    // The minus sign stays even though no nonzero digit is left.
    EXPECT_EQ(str(number.formatAsObject(-0.0005)), str(QStringLiteral("-0")));
    // Here a 1 stands before the five, so it is not a lone five and the value rounds up as usual.
    EXPECT_EQ(str(number.formatAsObject(0.0015)), str(QStringLiteral("0.002")));
}

TEST(JavaDecimalFormat, CopiesAreIndependent)
{
    JavaDecimalFormat original =
        JavaDecimalFormat::numberInstance(QLocale(QStringLiteral("en_US")));
    // Only the copy is changed, and the original is formatted after that, so state shared between
    // the two would show as "1234.6" in the original's result.
    JavaDecimalFormat copy = original;
    copy.setMaximumFractionDigits(1);
    copy.setGroupingUsed(false);
    EXPECT_EQ(str(original.format(1234.5678)), str(QStringLiteral("1,234.568")));
    EXPECT_EQ(str(copy.format(1234.5678)), str(QStringLiteral("1234.6")));
    // Raising the minimum above the maximum raises the maximum, as Java does.
    copy.setMinimumFractionDigits(3);
    // The maximum was set to 1 above, so a minimum of 3 has to lift it to 3.
    EXPECT_EQ(copy.getMaximumFractionDigits(), 3);
}

TEST(JavaDecimalFormat, FactoryInstancesOfOneLocaleAreIndependent)
{
    const QLocale us(QStringLiteral("en_US"));
    // The integer instance narrows its own format; later number instances keep the default.
    const JavaDecimalFormat integer = JavaDecimalFormat::integerInstance(us);
    JavaDecimalFormat changed = JavaDecimalFormat::numberInstance(us);
    changed.setMaximumFractionDigits(1);
    changed.setGroupingUsed(false);
    // Created after the other instance was changed, so a factory handing out one shared object per
    // locale would give "1234.6" here.
    const JavaDecimalFormat fresh = JavaDecimalFormat::numberInstance(us);
    EXPECT_EQ(str(integer.format(1234.5678)), str(QStringLiteral("1,235")));
    EXPECT_EQ(str(changed.format(1234.5678)), str(QStringLiteral("1234.6")));
    EXPECT_EQ(str(fresh.format(1234.5678)), str(QStringLiteral("1,234.568")));
    // Another locale's instance is its own.
    EXPECT_EQ(str(JavaDecimalFormat::numberInstance(QLocale(QStringLiteral("de_DE")))
                      .format(1234.5678)),
              str(QStringLiteral("1.234,568")));
}

} // namespace
} // namespace kelp::foundation
