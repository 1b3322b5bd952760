// Display texts with units, read from a Literal table of the test's own localisation folder.
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/values/UnitUtil.h"

#include "TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kelp::foundation {
namespace {

using namespace Qt::StringLiterals;

struct TextCase {
    const char *name;
    int unit;
    // Kept as a function so that the text is made only after the case's length unit has been set.
    std::function<QString()> text;
    QString expected;
};

// Installs an environment whose localisation (and log) folder is a fresh temporary folder holding
// the unit texts, and restores the previous environment and Literal table afterwards.
class UnitUtilTest : public ::testing::Test, public IfAppEnv {
protected:
    // The table must be on disk before the environment is installed and the localizer reset, since
    // the next lookup may read it. The previous environment is saved before this one takes its
    // place.
    void SetUp() override
    {
        ASSERT_TRUE(i_oDir.isValid());
        QFile file(i_oDir.filePath(QStringLiteral("Literal.properties")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# unit texts\r\n"
                   "u011=mm\r\nu013=m\r\nu014=inch\r\nu015=ft\r\nu019=mil\r\nu021=\\u00b0C\r\n"
                   "u032=KB\r\nu033=MB\r\nu034=GB\r\nu051=hours\r\nu052=minutes\r\n"
                   "u053=seconds\r\nu054=days\r\nu071=times\r\nu136=ml\r\nu141=m\xb2\r\n"
                   "u142=ft\\u00b2\r\ns041=OFF\r\nv003=---\r\n");
        // Closing flushes the buffered bytes; otherwise the localizer could read an incomplete
        // table.
        file.close();
        i_pPrevious = IfAppEnv::get();
        IfAppEnv::install(this);
        LiteralLocalizer::resetForTest();
    }

    // Puts the old environment back first and then drops the loaded texts, so that the next test's
    // lookups go to that environment and not to this temporary folder.
    void TearDown() override
    {
        IfAppEnv::install(i_pPrevious);
        LiteralLocalizer::resetForTest();
    }

    // QTemporaryDir::path() ends without a slash, so one is added to make it a prefix for file
    // names.
    QString queryAppLogDir_() const override { return i_oDir.path() + QLatin1Char('/'); }
    QString queryLocalizeDir_() const override { return i_oDir.path() + QLatin1Char('/'); }
    // In the cases below 0 gives metric texts and 1 gives inch, mil or feet; 2 stands for any unit
    // the formatter does not know.
    int getLengthUnit() const override { return i_iUnit; }

    // Runs each case under its length unit; a null expected text asks for the null text.
    void expectTexts(std::initializer_list<TextCase> cases)
    {
        for (const TextCase &c : cases) {
            SCOPED_TRACE(c.name);
            i_iUnit = c.unit;
            const QString text = c.text();
            EXPECT_EQ(text, c.expected);
            // QString treats a null and an empty text as equal, so the comparison above cannot
            // tell them apart and this one has to.
            EXPECT_EQ(text.isNull(), c.expected.isNull());
        }
    }

private:
    int i_iUnit = 0;
    QTemporaryDir i_oDir;
    IfAppEnv *i_pPrevious = nullptr;
};

TEST_F(UnitUtilTest, LengthThicknessAndAreaFollowTheLengthUnit)
{
    using U = UnitUtil;
    // The two kinds of "no text" are kept apart: with an unknown unit, length and area give the
    // null text but thickness gives an empty one.
    const QString none;
    const QString empty = QStringLiteral("");
    // Lengths show decimals only as needed, up to two, while thickness has exactly one. For
    // inches, 2540 / 3 mm is 846.67 mm, and divided by 25.4 that is 33.33. One square metre is
    // 10.764 square feet, shown as 10.76.
    expectTexts({
        {"LengthMmUpToTwoDecimals", 0, [] { return U::getLengthString(1234.5); }, u"1,234.5 mm"_s},
        {"LengthMmWhole", 0, [] { return U::getLengthString(10); }, u"10 mm"_s},
        {"LengthInch", 1, [] { return U::getLengthString(2540.0 / 3); }, u"33.33 inch"_s},
        {"LengthOtherUnitIsNull", 2, [] { return U::getLengthString(10); }, none},
        {"ThicknessMmOneDecimal", 0, [] { return U::getThicknessString(0.1f); }, u"0.1 mm"_s},
        {"ThicknessMmPadsTheDecimal", 0, [] { return U::getThicknessString(2.0f); },
         u"2.0 mm"_s},
        // 0.1 mm is 3.937 thousandths of an inch; the tenths are cut, not rounded.
        {"ThicknessMilCut", 1, [] { return U::getThicknessString(0.1f); }, u"3.9 mil"_s},
        {"ThicknessOtherUnitIsEmpty", 2, [] { return U::getThicknessString(1.0f); }, empty},
        {"AreaSquareMetres", 0, [] { return U::getAreaSizeString(1.5); }, u"1.5 m\u00b2"_s},
        {"AreaSquareFeet", 1, [] { return U::getAreaSizeString(1); }, u"10.76 ft\u00b2"_s},
        {"AreaOtherUnitIsNull", 2, [] { return U::getAreaSizeString(1); }, none},
    });
}

TEST_F(UnitUtilTest, MediaLengthAndResidual)
{
    using U = UnitUtil;
    const QString empty = QStringLiteral("");
    // Lengths are in millimetres, and -1 stands for no value. The format is chosen before
    // rounding: 99999 is 99.999 m, still below 100, so it gets two decimals and rounds to 100.00.
    // From 100 m on the tenths are cut, so 123.456 becomes 123.4. In feet, 304799 / 304.8 is
    // 999.997 and is cut to 999.9; from 1,000 ft on no decimals are shown.
    expectTexts({
        {"NoValue", 0, [] { return U::getMediaLengthString(-1); }, u"---"_s},
        {"NoValueInFeet", 1, [] { return U::getMediaLengthString(-1); }, u"---"_s},
        {"BelowHundredMetresRoundsToTwo", 0, [] { return U::getMediaLengthString(99999); },
         u"100.00 m"_s},
        {"FromHundredMetresOneDecimal", 0, [] { return U::getMediaLengthString(100000); },
         u"100.0 m"_s},
        {"FromHundredMetresCut", 0, [] { return U::getMediaLengthString(123456); },
         u"123.4 m"_s},
        {"FeetOneDecimalCut", 1, [] { return U::getMediaLengthString(304799); },
         u"999.9 ft"_s},
        {"FeetWholeFromThousand", 1, [] { return U::getMediaLengthString(3048000); },
         u"10,000 ft"_s},
        {"LengthOtherUnitIsEmpty", 2, [] { return U::getMediaLengthString(5); }, empty},
        {"ResidualWholeMetres", 0, [] { return U::getMediaResidualString(1234999); },
         u"1,234 m"_s},
        {"ResidualNoValue", 0, [] { return U::getMediaResidualString(-1); }, u"---"_s},
        {"ResidualFeet", 1, [] { return U::getMediaResidualString(30480); }, u"100.0 ft"_s},
        {"ResidualOtherUnitIsEmpty", 2, [] { return U::getMediaResidualString(5); }, empty},
    });
}

TEST_F(UnitUtilTest, SizesInkTemperatureAndCounts)
{
    using U = UnitUtil;
    const QString empty = QStringLiteral("");
    // The unit is picked from the exact byte count, not from the rounded figure: 1048575 bytes is
    // one short of a megabyte, so it stays in KB and rounds to 1,024.00. Memory sizes follow the
    // same rule one step up, with one decimal. An absent size gives an empty text, and a heater
    // value of 0 gives the OFF text without a unit.
    expectTexts({
        {"FileJustBelowOneMb", 0, [] { return U::getFileSizeString(1048575); },
         u"1,024.00 KB"_s},
        {"FileOneMb", 0, [] { return U::getFileSizeString(1048576); }, u"1.00 MB"_s},
        {"FileOneGb", 0, [] { return U::getFileSizeString(1073741824); }, u"1.00 GB"_s},
        {"FileAbsent", 0, [] { return U::getFileSizeString(std::nullopt); }, empty},
        {"MemJustBelowOneGb", 0, [] { return U::getMemSizeString(1073741823); },
         u"1,024.0 MB"_s},
        {"MemGb", 0, [] { return U::getMemSizeString(1610612736); }, u"1.5 GB"_s},
        {"MemAbsent", 0, [] { return U::getMemSizeString(std::nullopt); }, empty},
        {"InkThreeDecimals", 0, [] { return U::getInkUsedString(1234500); },
         u"1,234.500 ml"_s},
        {"HeaterOffHasNoNumber", 0, [] { return U::getHeaterTempretureString(0); }, u"OFF"_s},
        {"Heater", 0, [] { return U::getHeaterTempretureString(45); }, u"45 \u00b0C"_s},
        {"TimesGrouped", 0, [] { return U::getTimesString(12345); }, u"12,345 times"_s},
    });
}

TEST_F(UnitUtilTest, Durations)
{
    using U = UnitUtil;
    constexpr std::int64_t day = 86400000;
    // getPassedTimeString takes seconds and getTimeString takes milliseconds. The latter rounds
    // first and splits afterwards, so 59999 becomes 60 seconds and then 1 minute 0 seconds. Below
    // ten seconds tenths are shown, but 9950 rounds up to ten and loses them. Days, hours and
    // minutes that are zero are left out, whereas the seconds are always written.
    expectTexts({
        {"PassedSeconds", 0, [] { return U::getPassedTimeString(59); }, u"59 seconds"_s},
        {"PassedMinutes", 0, [] { return U::getPassedTimeString(90); }, u"1.5 minutes"_s},
        {"PassedWholeHour", 0, [] { return U::getPassedTimeString(3600); }, u"1 hours"_s},
        {"PassedDays", 0, [] { return U::getPassedTimeString(86400 * 2 + 8640); },
         u"2.1 days"_s},
        {"TimeBelowOneMinute", 0, [] { return U::getTimeString(59499); }, u"59 seconds"_s},
        {"TimeRoundsUpToAMinute", 0, [] { return U::getTimeString(59999); },
         u"1 minutes 0 seconds"_s},
        {"TimeToTheNearestSecond", 0, [] { return U::getTimeString(10500); }, u"11 seconds"_s},
        {"TimeTenthsBelowTenSeconds", 0, [] { return U::getTimeString(2050); },
         u"2.1 seconds"_s},
        {"TimeTenthsUnderASecond", 0, [] { return U::getTimeString(180); }, u"0.2 seconds"_s},
        {"TimeTenSecondsWhole", 0, [] { return U::getTimeString(9950); }, u"10 seconds"_s},
        {"TimeHourAndZeroSeconds", 0, [] { return U::getTimeString(3600000); },
         u"1 hours 0 seconds"_s},
        {"TimeZeroHoursLeftOut", 0, [] { return U::getTimeString(day + 300000); },
         u"1 days 5 minutes 0 seconds"_s},
        {"TimeZero", 0, [] { return U::getTimeString(0); }, u"0.0 seconds"_s},
    });
    // Unlike the size texts, which turn an absent value into an empty text, this one throws.
    EXPECT_THROW(UnitUtil::getTimeString(std::nullopt), std::invalid_argument);
}

TEST_F(UnitUtilTest, NumbersFollowTheDefaultLocale)
{
    // German swaps the two separators, a point for thousands and a comma for decimals. The unit
    // words still come from the test's table, so only the digits change.
    const kelp::test::ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(UnitUtil::getLengthString(1234.5), u"1.234,5 mm"_s);
    EXPECT_EQ(UnitUtil::getFileSizeString(1048575), u"1.024,00 KB"_s);
    EXPECT_EQ(UnitUtil::getTimesString(12345), u"12.345 times"_s);
}

} // namespace
} // namespace kelp::foundation
