// The stored form of a key table: the bytes written, reading them back, and how reading merges.
#include "settings/SortedProperties.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kelp::settings {
namespace {

// Builds small key tables and checks the exact bytes SortedProperties writes for them, then what
// loading makes of given bytes. Each store case is written both as a returned array and into a
// device, and is read back to show that escaping loses nothing. The loading tests start from a
// filled table, because load() merges into what is there. When a key occurs twice in the entries
// given here, the later value should win.
SortedProperties tableOf(const std::vector<std::pair<QString, QString>> &entries)
{
    SortedProperties table;
    for (const auto &[key, value] : entries)
        table.setProperty(key, value);
    return table;
}

struct StoreCase {
    const char *name;
    std::vector<std::pair<QString, QString>> entries;
    QString header;
    QByteArray expected;
};

TEST(SortedPropertiesTest, StoresSortedEscapedLinesWithCrLf)
{
    // Sorting goes by code unit, not alphabet: A (0x41), _ (0x5F), a (0x61), b (0x62), which puts
    // _VERSION between upper and lower case keys.
    const std::vector<StoreCase> cases = {
        {"MainWindowFile",
         {{"_VERSION", "1.01"}, {"Width", "800"}},
         "Main window setting",
         "#Main window setting\r\nWidth=800\r\n_VERSION=1.01\r\n"},
        {"KeysSortByCodeUnit",
         {{"b", "1"}, {"A", "2"}, {"_VERSION", "3"}, {"a", "4"}},
         QString(),
         "A=2\r\n_VERSION=3\r\na=4\r\nb=1\r\n"},
        {"BlankInKeyIsEscaped", {{"a b", "x"}}, QString(), "a\\ b=x\r\n"},
        {"OnlyLeadingBlankOfValueIsEscaped", {{"k", " a b"}}, QString(), "k=\\ a b\r\n"},
        {"SeparatorsAndBackslashAreEscaped", {{"Dir", "C:\\Jobs"}}, QString(),
         "Dir=C\\:\\\\Jobs\r\n"},
        {"TrailingNumberSignIsEscaped", {{"k", "No#"}}, QString(), "k=No\\#\r\n"},
        {"NonAsciiAndControlAsUnicodeEscapes",
         {{"k", QString::fromUtf8("\xC3\xA9") + QChar(0x0B) + QStringLiteral("\t\n")}},
         QString(),
         "k=\\u00E9\\u000B\\t\\n\r\n"},
        {"EmptyTableWithHeader", {}, "Color replace setting", "#Color replace setting\r\n"},
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SortedProperties table = tableOf(c.entries);
        EXPECT_EQ(table.store(c.header), c.expected);
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        EXPECT_TRUE(table.store(buffer, c.header));
        EXPECT_EQ(buffer.data(), c.expected);

        // The table starts empty because loading merges; leftover keys would spoil the comparison.
        SortedProperties back;
        ASSERT_TRUE(back.load(c.expected));
        EXPECT_TRUE(back.equals(table));
    }
}

TEST(SortedPropertiesTest, ReadingMergesAndTheLastLineWins)
{
    SortedProperties table = tableOf({{"Keep", "old"}, {"Width", "1"}});
    // Blanks before the key and around the colon are dropped, Width=3 overrides the 2 above it,
    // and the backslash joins "a" with the next line less its indent, giving "ab".
    ASSERT_TRUE(table.load("# comment\r\n  Width : 2\nWidth=3\n\nLong=a\\\n   b\nNoValue\n"));
    EXPECT_EQ(table.getProperty("Keep"), "old");
    EXPECT_EQ(table.getProperty("Width"), "3");
    EXPECT_EQ(table.getProperty("Long"), "ab");
    // QString treats null and empty as equal, so the key's presence is checked separately from its
    // value.
    EXPECT_TRUE(table.containsKey("NoValue"));
    EXPECT_EQ(table.getProperty("NoValue"), "");
    EXPECT_TRUE(table.getProperty("Missing").isNull());
}

TEST(SortedPropertiesTest, MalformedEscapeLeavesTheTableAlone)
{
    SortedProperties table = tableOf({{"Width", "1"}});
    // Width=2 comes before the bad escape, so the old value 1 below shows that nothing is applied
    // until the whole input has been read.
    EXPECT_FALSE(table.load("Width=2\nBad=\\uZZ\n"));
    EXPECT_EQ(table.getTable(), tableOf({{"Width", "1"}}).getTable());
}

TEST(SortedPropertiesTest, KeySnapshotIsSortedAndUnaffectedByLaterChanges)
{
    SortedProperties table = tableOf({{"b", "1"}, {"A", "2"}, {"_VERSION", "3"}});
    const QStringList keys = table.keys();
    // "0" would sort first and "b" would vanish if the list followed the table.
    table.setProperty("0", "x");
    table.remove("b");
    EXPECT_EQ(keys, (QStringList{"A", "_VERSION", "b"}));
}

} // namespace
} // namespace kelp::settings
