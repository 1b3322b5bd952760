// Length rounding, its texts and the mm/dot/dpi conversions every editor and preview relies on.
#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/SizeCalc.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelp::foundation {
namespace {

// Pins down the arithmetic of length values with worked numbers: rounding to decimals, the texts
// made from lengths, and the conversions between millimetres, inches, dots and resolution. The
// tests move from single numbers to texts, then to optional numbers and finally to points, sizes
// and rectangles. Two rules run through them: rounding sends halves upward, while a conversion to
// whole dots cuts toward zero. The tests share no state, and most compare doubles exactly, so even
// a change in the order of multiplying and dividing can show up.
TEST(SizeCalc, RoundDecimalRoundsHalvesTowardPositiveInfinity)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // The expected values match adding a half and taking the floor: -2.5 becomes -2.0 and stays
    // -2, while -2.51 becomes -2.01 and drops to -3. Rounding halves away from zero would give -3
    // for both.
    const Case cases[] = {
        {1.005, 2, 1.0},  // 1.005 * 100 is 100.49999999999999
        {2.5, 0, 3.0},
        {-2.5, 0, -2.0},
        {-2.51, 0, -3.0},
        {12.345, 1, 12.3},
        {0.125, 2, 0.13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(SizeCalc::roundDecimal(c.value, c.decimals), c.expected);
    }
    // A third of an inch is 8.4667 mm, rounded to 8.47; 100 mm are 3.93701 inches, rounded to
    // 3.937.
    EXPECT_EQ(SizeCalc::convInchToMmR(1.0 / 3, 2), 8.47);
    EXPECT_EQ(SizeCalc::convMmToInchR(100, 3), 3.937);
}

TEST(SizeCalc, RoundMmStrKeepsShortTextsAndCutsLongOnes)
{
    struct Case {
        double mm;
        int decimals;
        const char *expected;
    };
    // The number of decimals is an upper limit for a text that is already short, so 12.0 keeps one
    // decimal. Java writes 3.0e7 as 3.0E7, which has three characters after the point; that is too
    // long for 2, and the value is written out with two decimals. A negative value that rounds to
    // zero loses its sign.
    const Case cases[] = {
        {12.345, 1, "12.3"},
        {12.35, 1, "12.4"},
        {0.05, 2, "0.05"},
        {0.004, 2, "0.00"},
        {7.0, 0, "7"},
        {12.5, 3, "12.5"},     // never padded with zeros
        {12.0, 2, "12.0"},     // the shortest text already fits
        {0.0001, 2, "0.00"},   // Java writes it 1.0E-4
        {0.0001, 5, "1.0E-4"}, // fits, so it stays as Java wrote it
        {2.0e7, 0, "20000000"},
        // Large lengths: 32-bit arithmetic wrapped these into wrong digits.
        {1e12, 2, "1000000000000.00"},
        {3.0e7, 2, "30000000.00"},
        {1e22, 1, "10000000000000000000000.0"},
        // Negative lengths: sign, then the rounded magnitude.
        {-12.345, 1, "-12.3"},
        {-0.123, 2, "-0.12"},
        {-0.004, 2, "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mm << " with " << c.decimals);
        EXPECT_EQ(SizeCalc::roundMmStr(c.mm, c.decimals), QString::fromLatin1(c.expected));
    }
}

TEST(SizeCalc, TextFormsReadTheNumberOrPassTheTextThrough)
{
    EXPECT_EQ(SizeCalc::roundMmStr(QStringLiteral("12.345"), 1), QStringLiteral("12.3"));
    // Blanks around a number are accepted, and the result is written without them.
    EXPECT_EQ(SizeCalc::roundMmStr(QStringLiteral(" 7 "), 0), QStringLiteral("7"));
    EXPECT_EQ(SizeCalc::roundMmStr(QStringLiteral("abc"), 1), QStringLiteral("abc"));
    EXPECT_EQ(SizeCalc::roundMmStr(QString(), 1), QString());
    EXPECT_EQ(SizeCalc::convMmToInchStr(QStringLiteral("25.4"), 2), QStringLiteral("1.0"));
    // The whole text has to be a number; a leading 1 is not enough, and the unit stays in the
    // returned text.
    EXPECT_EQ(SizeCalc::convMmToInchStr(QStringLiteral("1 mm"), 2), QStringLiteral("1 mm"));
    EXPECT_TRUE(SizeCalc::convMmToInchStr(QStringLiteral(""), 2).isEmpty());
}

TEST(SizeCalc, ConvMmToInchStrWritesTheInchValue)
{
    EXPECT_EQ(SizeCalc::convMmToInchStr(25.4, 2), QStringLiteral("1.0"));
    // 100 / 25.4 is 3.937, which gives 3.94 with two decimals and 4, without a point, with none.
    EXPECT_EQ(SizeCalc::convMmToInchStr(100, 2), QStringLiteral("3.94"));
    EXPECT_EQ(SizeCalc::convMmToInchStr(100, 0), QStringLiteral("4"));
}

TEST(SizeCalc, ScalarConversions)
{
    EXPECT_EQ(SizeCalc::dot(10, 360), 141);  // 141.73 cut
    // Cut toward zero: -141.73 becomes -141, where a floor would give -142.
    EXPECT_EQ(SizeCalc::dot(-10, 360), -141);
    // A result too large for 32 bits stops at the highest value instead of wrapping around.
    EXPECT_EQ(SizeCalc::dot(1e300, 360), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SizeCalc::mm(360, 360), 25.4);
    EXPECT_EQ(SizeCalc::dpi(720, 25.4), 720.0);
    EXPECT_DOUBLE_EQ(SizeCalc::realDot(10, 360), 3600 / 25.4);
    EXPECT_EQ(SizeCalc::mm(std::optional<double>(720), std::optional<double>(720)), 25.4);
    EXPECT_EQ(SizeCalc::dot(std::optional<double>(10), std::optional<double>(360)), 141);
}

TEST(SizeCalc, AbsentOptionalNumberIsACallerError)
{
    // The empty value is tried as first and as second argument, so a check on one of them alone
    // would not pass.
    const std::optional<double> none;
    EXPECT_THROW(SizeCalc::mm(none, 360.0), std::invalid_argument);
    EXPECT_THROW(SizeCalc::realDot(10.0, none), std::invalid_argument);
    EXPECT_THROW(SizeCalc::dot(none, 360.0), std::invalid_argument);
    EXPECT_THROW(SizeCalc::dpi(720.0, none), std::invalid_argument);
}

// Two different resolutions show that x and width take the horizontal one, y and height the
// vertical one, in every two-dimensional form.
TEST(SizeCalc, TwoDimensionalFormsUseTheResolutionOfTheirAxis)
{
    const DimDouble dpi(720, 360);

    // The same 720 dots are one inch across at 720 dpi but two inches down at 360 dpi.
    EXPECT_EQ(SizeCalc::mm(QPoint(720, 720), dpi), PtDouble(25.4, 50.8));
    EXPECT_EQ(SizeCalc::mm(QSize(360, 360), 720, 360), DimDouble(12.7, 25.4));
    EXPECT_EQ(SizeCalc::mm(QRect(720, 360, 1440, 720), dpi), RectDouble(25.4, 25.4, 50.8, 50.8));

    EXPECT_EQ(SizeCalc::realDot(PtDouble(25.4, 25.4), dpi), PtDouble(720, 360));
    EXPECT_EQ(SizeCalc::realDot(DimDouble(12.7, 12.7), 720, 360), DimDouble(360, 180));
    // 2.54 mm is a tenth of an inch, hence 72 dots across and 36 down.
    EXPECT_EQ(SizeCalc::realDot(RectDouble(25.4, 25.4, 2.54, 2.54), dpi),
              RectDouble(720, 360, 72, 36));

    // Each field is cut on its own: 10 mm is 283.46 dots at 720 and 141.73 at 360.
    EXPECT_EQ(SizeCalc::dot(PtDouble(10, 10), dpi), QPoint(283, 141));
    EXPECT_EQ(SizeCalc::dot(DimDouble(-10, 10), 720, 360), QSize(-283, 141));
    // The height is converted from its own length, not from the cut edges: the lower edge at 20 mm
    // is 283.46 dots, and 283 - 141 would give 142 instead of 141.
    EXPECT_EQ(SizeCalc::dot(RectDouble(10, 10, 10, 10), dpi), QRect(283, 141, 283, 141));
}

} // namespace
} // namespace kelp::foundation
