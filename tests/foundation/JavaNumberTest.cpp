// Java's number texts and casts, which stored files and file names depend on.
#include "foundation/lang/JavaMath.h"
#include "foundation/lang/JavaNumber.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kelp::foundation {
namespace {

TEST(JavaNumber, DoubleToStringMatchesJava)
{
    // Java writes plain decimals from 0.001 up to but not including 10^7 and an exponent outside
    // that range: 9999999.0 stays plain, while 1.5E7 and 1.0E-4 do not. At least one digit follows
    // the point, hence "1.0".
    struct Case {
        double in;
        const char *java;
    };
    // Expected texts are what Double.toString prints in Java 19 and later: the shortest digits
    // (kept on purpose; Java 17 prints 2e-3 as "0.0020" and 1e23 as "9.999999999999999E22").
    const Case cases[] = {
        {1.0, "1.0"},           {0.001, "0.001"},     {1.0E-4, "1.0E-4"},
        {1.5E7, "1.5E7"},       {9999999.0, "9999999.0"}, {12.5, "12.5"},
        {-0.0, "-0.0"},         {0.0, "0.0"},         {100.49999999999999, "100.49999999999999"},
        {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1.0E21"}, {-123.456, "-123.456"},
        {std::nan(""), "NaN"},  {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"},
        {1.0 / 3, "0.3333333333333333"}, {4.9E-324, "4.9E-324"}, {2e-3, "0.002"},
        {1.7976931348623157E308, "1.7976931348623157E308"}, {123456789.0, "1.23456789E8"},
        {1e23, "1.0E23"},       {2e23, "2.0E23"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.java);
        EXPECT_EQ(JavaNumber::toString(c.in), QString::fromLatin1(c.java));
    }
}

TEST(JavaNumber, FloatToStringUsesFloatDigits)
{
    // The digits must be the shortest that identify the float. Going through the double overload
    // would print 0.10000000149011612.
    EXPECT_EQ(JavaNumber::toString(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(JavaNumber::toString(1.0E10f), QStringLiteral("1.0E10"));
    EXPECT_EQ(JavaNumber::toString(3.4028235E38f), QStringLiteral("3.4028235E38"));
}

TEST(JavaNumber, ParseDoubleAcceptsJavaGrammarOnly)
{
    struct Case {
        const char *text;
        // No value means that the text must be rejected.
        std::optional<double> value;
    };
    // Surrounding spaces, a leading plus and the suffixes f and D are accepted. "1e400" is valid
    // grammar and overflows to infinity, whereas the word "inf" is refused. "0x10" fails because
    // Java's hexadecimal form needs a p exponent.
    const Case cases[] = {
        {"12.5", 12.5},  {" 7 ", 7.0},  {"+3", 3.0},   {"-2.5e1", -25.0}, {"1f", 1.0},
        {"2.0D", 2.0},   {".5", 0.5},   {"5.", 5.0},   {"1e400", HUGE_VAL},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt},
        {"inf", std::nullopt}, {"0x10", std::nullopt}, {".", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = JavaNumber::parseDouble(QString::fromLatin1(c.text));
        // This must stop the test on a mismatch, since *parsed is read below whenever a value is
        // expected.
        ASSERT_EQ(parsed.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value);
        }
    }
    // NaN is unequal to itself, so it cannot go through the table's equality check.
    EXPECT_TRUE(std::isnan(*JavaNumber::parseDouble(QStringLiteral("NaN"))));
}

TEST(JavaMath, CastsSaturateAndRoundHalfUp)
{
    // Casts cut toward zero, so -141.73 gives -141 and not -142.
    EXPECT_EQ(JavaMath::toInt(141.73), 141);
    EXPECT_EQ(JavaMath::toInt(-141.73), -141);
    // Out-of-range values stop at the nearest limit and NaN gives 0, as in Java; a plain C++ cast
    // of such values is undefined.
    EXPECT_EQ(JavaMath::toInt(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(JavaMath::toInt(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(JavaMath::toInt(std::nan("")), 0);
    EXPECT_EQ(JavaMath::toLong(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JavaMath::round(2.5), 3);
    // A half goes toward positive infinity, so -2.5 gives -2, where std::round would give -3.
    EXPECT_EQ(JavaMath::round(-2.5), -2);
    EXPECT_EQ(JavaMath::round(std::nan("")), 0);
    EXPECT_EQ(JavaMath::round(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JavaMath::round(2.5f), 3);
    EXPECT_EQ(JavaMath::round(-0.5f), 0);
}

// Math.round is exact: a value just below a half stays below it, and whole numbers past 2^52
// stay themselves (floor(x + 0.5) gets both wrong). Vectors from MakeTextVectors.java.
TEST(JavaMath, RoundMatchesJavaVectors)
{
    const QList<QStringList> rows = kelp::test::readJavaVectors(QStringLiteral("math_round.txt"));
    ASSERT_GT(rows.size(), 100);
    for (const QStringList &row : rows) {
        // The fields are the type (d or f), the input text and the expected integer.
        ASSERT_EQ(row.size(), 3) << row.join(u'|').toStdString();
        SCOPED_TRACE((row[0] + u' ' + row[1]).toStdString());
        const QByteArray text = row[1].toLatin1();
        // Float rows are parsed with strtof so that the text is rounded once, straight to float;
        // going through double could round twice. Java's Math.round returns an int for a float and
        // a long for a double, hence the two ways of reading row[2].
        if (row[0] == u"d")
            EXPECT_EQ(JavaMath::round(std::strtod(text.constData(), nullptr)), row[2].toLongLong());
        else
            EXPECT_EQ(JavaMath::round(std::strtof(text.constData(), nullptr)), row[2].toInt());
    }
}

} // namespace
} // namespace kelp::foundation
