// The row list of profile-database answers: the library's fill protocol, typed getters and
// their errors, the text form of a row, and rows arriving from the database stand-in.

#include "ProfileTestSupport.h"

#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/ProfileCache.h"
#include "settings/ProfileUtil.h"
#include "settings/SortedProperties.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelp::settings {
namespace {

// Two rows are filled in turn, so the checks can show that a set call touches the last opened row
// alone: the second row gets its own "Int" of 6, the first keeps 5, and "Text" does not leak into
// the second.
TEST(DbRecordsTest, SetCallsFillTheRowOpenedLastInTheirOwnTypes)
{
    DbRecords rows;
    EXPECT_EQ(rows.size(), 0);
    rows.addRecord();
    rows.set(QStringLiteral("Text"), QStringLiteral("A"));
    rows.set(QStringLiteral("Flag"), true);
    rows.set(QStringLiteral("Int"), std::int32_t(5));
    // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The result
    // needs more than 32 bits, so a column stored narrower would not read back equal.
    rows.set(QStringLiteral("Long"), std::int64_t(1) << 40);
    rows.set(QStringLiteral("Float"), 0.5f);
    rows.set(QStringLiteral("Double"), 0.1);
    rows.set(QStringLiteral("Date"), 2007, 1, 31, 12, 0, 0);
    // A bare literal is a const char pointer, and C++ prefers converting a pointer to bool over
    // building a QString from it. Without a set call that takes the pointer itself, this column
    // would end up as the boolean true.
    rows.set(QStringLiteral("Literal"), "text, not a boolean");
    rows.addRecord();
    rows.set(QStringLiteral("Int"), std::int32_t(6));
    ASSERT_EQ(rows.size(), 2);

    const DbRecord &first = rows.getRecord();
    EXPECT_EQ(first.getString(QStringLiteral("Text")), QStringLiteral("A"));
    EXPECT_TRUE(first.getBoolean(QStringLiteral("Flag")));
    EXPECT_EQ(first.getInteger(QStringLiteral("Int")), 5);
    EXPECT_EQ(first.getLong(QStringLiteral("Long")), std::int64_t(1) << 40);
    EXPECT_EQ(first.getFloat(QStringLiteral("Float")), 0.5f);
    // The comparison is exact on purpose. 0.1 has no exact binary form, so a double that had
    // passed through a float on its way would differ here.
    EXPECT_EQ(first.getDouble(QStringLiteral("Double")), 0.1);
    // Month 1 is January: the platform's zero-based month is hidden by the set call.
    EXPECT_EQ(first.getDate(QStringLiteral("Date")),
              QDateTime(QDate(2007, 1, 31), QTime(12, 0, 0)));
    EXPECT_EQ(first.getString(QStringLiteral("Literal")), QStringLiteral("text, not a boolean"));
    EXPECT_EQ(rows.getRecord(1).getInteger(QStringLiteral("Int")), 6);
    EXPECT_FALSE(rows.getRecord(1).containsKey(QStringLiteral("Text")));

    // Removal takes the row itself, not an index. The row that was at index 1 then answers as row
    // 0, which is why the next getRecord() gives 6. The reference first is not used again after
    // this call.
    rows.removeRecord(first);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.getRecord().getInteger(QStringLiteral("Int")), 6);
    rows.clear();
    EXPECT_EQ(rows.size(), 0);
    // An empty list has no row 0 to fall back on, so the default index throws instead of handing
    // out a blank row.
    EXPECT_THROW(rows.getRecord(), std::out_of_range);
    // A set with no row opens one rather than losing the value.
    rows.set(QStringLiteral("Int"), std::int32_t(7));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.getRecord().getInteger(QStringLiteral("Int")), 7);
}

// Absence and a wrong type are treated differently. A missing text or date has a natural empty
// form and is returned as such, while a missing integer or boolean has none and throws. A column
// of another type throws for text and dates too.
TEST(DbRecordsTest, TypedGettersRefuseAbsentAndMistypedColumns)
{
    DbRecords rows;
    rows.addRecord();
    rows.set(QStringLiteral("Int"), std::int32_t(5));
    rows.set(QStringLiteral("Text"), QStringLiteral("5"));
    const DbRecord &row = rows.getRecord();
    EXPECT_TRUE(row.getString(QStringLiteral("Missing")).isNull());
    EXPECT_FALSE(row.getDate(QStringLiteral("Missing")).isValid());
    EXPECT_THROW(row.getInteger(QStringLiteral("Missing")), DbRecord::ColumnError);
    EXPECT_THROW(row.getBoolean(QStringLiteral("Missing")), DbRecord::ColumnError);
    EXPECT_THROW(row.getInteger(QStringLiteral("Text")), DbRecord::ColumnError);
    // There is no widening: a column set as 32 bits is refused by the 64-bit getter although the
    // value would fit. Code that reads a column must use the getter of the type it was set with.
    EXPECT_THROW(row.getLong(QStringLiteral("Int")), DbRecord::ColumnError);
    EXPECT_THROW(row.getString(QStringLiteral("Int")), DbRecord::ColumnError);
    EXPECT_THROW(row.getDate(QStringLiteral("Text")), DbRecord::ColumnError);
}

TEST(DbRecordsTest, TextFormShowsEveryColumnAsText)
{
    // The expected texts use a decimal point, so the default locale is fixed rather than taken
    // from the machine running the test.
    test::ScopedDefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    DbRecords rows;
    rows.addRecord();
    // The columns are set in the order B, I, S, D, F, L, so the sorted key list below cannot come
    // from insertion order.
    rows.set(QStringLiteral("B"), true);
    rows.set(QStringLiteral("I"), std::int32_t(5));
    rows.set(QStringLiteral("S"), QStringLiteral("A"));
    rows.set(QStringLiteral("D"), 1.0);
    rows.set(QStringLiteral("F"), 0.25f);
    rows.set(QStringLiteral("L"), std::int64_t(-3));
    const SortedProperties text = rows.getRecord().getTextFormattedProperties();
    EXPECT_EQ(text.keys(), (QStringList{"B", "D", "F", "I", "L", "S"}));
    EXPECT_EQ(text.getProperty(QStringLiteral("B")), QStringLiteral("true"));
    EXPECT_EQ(text.getProperty(QStringLiteral("I")), QStringLiteral("5"));
    EXPECT_EQ(text.getProperty(QStringLiteral("S")), QStringLiteral("A"));
    // A whole double keeps its fraction digit: 1.0 becomes "1.0", whereas the integer 5 becomes
    // plain "5".
    EXPECT_EQ(text.getProperty(QStringLiteral("D")), QStringLiteral("1.0"));
    EXPECT_EQ(text.getProperty(QStringLiteral("F")), QStringLiteral("0.25"));
    EXPECT_EQ(text.getProperty(QStringLiteral("L")), QStringLiteral("-3"));
}

TEST(DbRecordsTest, CacheFormKeepsEveryValueAndItsType)
{
    DbRecords rows;
    rows.addRecord();
    rows.set(QStringLiteral("B"), false);
    rows.set(QStringLiteral("I"), std::int32_t(-7));
    rows.set(QStringLiteral("L"), std::int64_t(1) << 40);
    // The same decimal is stored once as float and once as double. The two values differ after
    // about seven digits, so mixing up the types or writing too few digits on the way through the
    // cache would show.
    rows.set(QStringLiteral("F"), 0.1f);
    rows.set(QStringLiteral("D"), 0.1);
    // These are the five characters XML markup has to escape; the text must come back with each of
    // them intact.
    rows.set(QStringLiteral("S"), QStringLiteral("<&\"'>"));
    rows.set(QStringLiteral("T"), 2007, 1, 31, 12, 0, 0);
    const DbRecord &row = rows.getRecord();
    QString error;
    QStringList warnings;
    // The map receives a copy of the row, so the original stays available as the reference for the
    // comparisons below.
    const auto decoded = ProfileCache::decode(
        ProfileCache::encode({{1, std::make_shared<DbRecord>(row)}}), error, warnings);
    ASSERT_TRUE(decoded.has_value()) << test::str(error);
    // The map hands back a more general pointer type. The cast yields null when the entry was
    // restored as some other class, and the assertion stops the test before that null is used.
    const auto *restored = dynamic_cast<const DbRecord *>(decoded->at(1).get());
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->equals(row));
    EXPECT_EQ(restored->getFloat(QStringLiteral("F")), 0.1f);
    // The restored column must still be a float and not merely hold an equal number, so the double
    // getter has to refuse it.
    EXPECT_THROW(restored->getDouble(QStringLiteral("F")), DbRecord::ColumnError);
}

class DbRecordsFromDatabase : public profiletest::ProfileFixture {};

TEST_F(DbRecordsFromDatabase, TheLibraryFillsRowsThroughAddRecordAndTypedSets)
{
    useDatabase(QStringLiteral("OneModel.mdb"));
    DbRecords rows;
    const auto env = ProfileUtil::queryDbEnv(i_pEnv.get());
    // The query reports success as 0 and delivers its answer through rows. Stopping on failure
    // matters, since reading row 0 of an empty list would throw.
    ASSERT_EQ(foundation::ProfileDbAccess::getInstance().selectDeviceProfile(env, 11, rows), 0);
    ASSERT_EQ(rows.size(), 1);
    const DbRecord &row = rows.getRecord();
    EXPECT_EQ(row.getInteger(QLatin1String(DbRecord::DEVICE_PROFILE_CODE)), 11);
    EXPECT_EQ(row.getString(QLatin1String(DbRecord::MEDIA_NAME)), QStringLiteral("Glossy vinyl"));
    EXPECT_TRUE(row.getBoolean(QLatin1String(DbRecord::IS_FEED_CORRECTION)));
    EXPECT_EQ(row.getDate(QLatin1String(DbRecord::INSTALL_DATE)),
              QDateTime(QDate(2008, 4, 1), QTime(9, 30)));

    // The same container serves the next query once cleared.
    rows.clear();
    ASSERT_EQ(foundation::ProfileDbAccess::getInstance().enumProfilePass(env, 11, rows), 0);
    ASSERT_EQ(rows.size(), 2);
    // Row 1 pairs pass 8 with high speed 1. DeviceProfile shows the same pair for profile 11 as
    // the second entries of its pass and high-speed lists.
    EXPECT_EQ(rows.getRecord(1).getInteger(QLatin1String(DbRecord::PASS)), 8);
    EXPECT_EQ(rows.getRecord(1).getInteger(QLatin1String(DbRecord::HIGHSPEED)), 1);
}

} // namespace
} // namespace kelp::settings
