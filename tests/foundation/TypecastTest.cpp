// The typed sorted map and set: each getter gives back exactly what its put stored, and the
// orderings hold for every value the typed adders accept.
#include "foundation/lang/TypecastTreeMap.h"
#include "foundation/lang/TypecastTreeSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelp::foundation {
namespace {

TEST(TypecastTreeMap, GettersAnswerOnlyTheTypeThatWasPut)
{
    TypecastTreeMap map;
    const QDateTime date(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::UTC);
    map.putString(QStringLiteral("s"), QStringLiteral("text"));
    // 2 to the power of 40 does not fit in 32 bits, so a detour through int would lose it.
    map.putLong(QStringLiteral("l"), std::int64_t(1) << 40);
    map.putInteger(QStringLiteral("i"), -7);
    map.putFloat(QStringLiteral("f"), 1.5f);
    // 0.1 has no exact binary form, and its float and double values differ; the comparison below
    // holds only if the value is never narrowed.
    map.putDouble(QStringLiteral("d"), 0.1);
    map.putDate(QStringLiteral("t"), date);
    map.putBoolean(QStringLiteral("b"), false);

    EXPECT_EQ(map.getString(QStringLiteral("s")), QStringLiteral("text"));
    EXPECT_EQ(map.getLong(QStringLiteral("l")), std::int64_t(1) << 40);
    EXPECT_EQ(map.getInteger(QStringLiteral("i")), -7);
    EXPECT_EQ(map.getFloat(QStringLiteral("f")), 1.5f);
    EXPECT_EQ(map.getDouble(QStringLiteral("d")), 0.1);
    EXPECT_EQ(map.getDate(QStringLiteral("t")), date);
    EXPECT_EQ(map.getBoolean(QStringLiteral("b")), false);

    // No conversion between types, as Java's cast of the stored object would refuse it.
    EXPECT_FALSE(map.getLong(QStringLiteral("i")));
    // The long is refused rather than cut down to an int.
    EXPECT_FALSE(map.getInteger(QStringLiteral("l")));
    // 1.5 converts to double without loss, and the getter still gives nothing: the stored type
    // decides, not whether the value would fit.
    EXPECT_FALSE(map.getDouble(QStringLiteral("f")));
    EXPECT_FALSE(map.getString(QStringLiteral("b")));
    EXPECT_FALSE(map.getBoolean(QStringLiteral("missing")));

    // Reuses a key that held a text, so the map must forget the old type together with the old
    // value.
    map.putInteger(QStringLiteral("s"), 3);
    EXPECT_FALSE(map.getString(QStringLiteral("s"))) << "a put replaces value and type";
    EXPECT_EQ(map.getInteger(QStringLiteral("s")), 3);
}

// Collects the keys by iterating, so the list shows the map's own order and the tests can compare
// it directly.
QStringList keysOf(const TypecastTreeMap &map)
{
    QStringList keys;
    for (const auto &[key, value] : map)
        keys.append(key);
    return keys;
}

TEST(TypecastTreeMap, KeysFollowTheOrderingAndCopiesAreIndependent)
{
    TypecastTreeMap natural;
    for (const char *key : {"b", "a", "B", "\xc3\xa9"})
        natural.putInteger(QString::fromUtf8(key), 1);
    // The code units are 0x42, 0x61, 0x62 and 0xE9, so the capital comes before both small letters
    // and the accented letter last. A locale-aware order would differ.
    EXPECT_EQ(keysOf(natural), (QStringList{"B", "a", "b", QString::fromUtf8("\xc3\xa9")}))
        << "UTF-16 code-unit order, like String.compareTo";

    TypecastTreeMap reversed{std::greater<QString>()};
    reversed.putInteger(QStringLiteral("a"), 1);
    reversed.putInteger(QStringLiteral("b"), 2);
    // The copy takes over both the entries and the comparison. "c" therefore lands in front in the
    // copy, and the original keeps its two keys.
    TypecastTreeMap copy = reversed;
    copy.putInteger(QStringLiteral("c"), 3);
    EXPECT_EQ(keysOf(copy), (QStringList{"c", "b", "a"})) << "the copy keeps the ordering";
    EXPECT_EQ(keysOf(reversed), (QStringList{"b", "a"}));
}

TEST(TypecastTreeSet, NaturalOrderAndDuplicates)
{
    TypecastTreeSet set;
    EXPECT_TRUE(set.addInteger(3));
    EXPECT_TRUE(set.addInteger(-1));
    // An add returns false when an equal value of the same type is already there, and the set
    // stays as it was.
    EXPECT_FALSE(set.addInteger(3));
    EXPECT_TRUE(set.addLong(3)) << "a long is not the int of the same value";
    EXPECT_TRUE(set.addString(QStringLiteral("b")));
    EXPECT_TRUE(set.addString(QStringLiteral("B")));
    EXPECT_TRUE(set.addBoolean(true));
    EXPECT_TRUE(set.addBoolean(false));
    EXPECT_FALSE(set.addBoolean(true));

    // Sorts the values out by their exact type, so the test fixes the order within int and within
    // text but says nothing about how the types are ranked against each other.
    QList<int> ints;
    QStringList texts;
    for (const QVariant &v : set) {
        if (v.metaType() == QMetaType::fromType<int>())
            ints.append(v.toInt());
        else if (v.metaType() == QMetaType::fromType<QString>())
            texts.append(v.toString());
    }
    EXPECT_EQ(ints, (QList<int>{-1, 3}));
    EXPECT_EQ(texts, (QStringList{"B", "b"}));
    // Nine adds, of which the second int 3 and the second true were refused, leave seven.
    EXPECT_EQ(set.size(), 7u);
}

// IEEE comparison would make NaN equal to everything and break the set; Java's order puts
// -0.0 before 0.0 and one NaN after every number.
TEST(TypecastTreeSet, FloatingValuesFollowJavaCompare)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TypecastTreeSet set;
    // Six values go in and five remain: the second NaN counts as a duplicate, while -0.0 and 0.0
    // are two different entries.
    for (double d : {nan, 1.0, 0.0, -0.0, nan, -1.0})
        set.addDouble(d);
    EXPECT_TRUE(set.addFloat(1.0f)) << "a float is kept apart from the double";
    QList<double> doubles;
    for (const QVariant &v : set) {
        if (v.metaType() == QMetaType::fromType<double>())
            doubles.append(v.toDouble());
    }
    // Has to be an ASSERT, because the lines below index up to 4.
    ASSERT_EQ(doubles.size(), 5);
    EXPECT_EQ(doubles[0], -1.0);
    // -0.0 == 0.0 is true, so only the sign bit can tell which zero comes first.
    EXPECT_TRUE(std::signbit(doubles[1]));
    EXPECT_FALSE(std::signbit(doubles[2]));
    EXPECT_EQ(doubles[3], 1.0);
    // NaN is not equal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(doubles[4]));

    // A comparison passed in replaces the natural order altogether. This one looks at toInt()
    // alone, which is enough as only ints are added.
    TypecastTreeSet reversed(
        [](const QVariant &a, const QVariant &b) { return a.toInt() > b.toInt(); });
    for (int i : {1, 3, 2})
        reversed.addInteger(i);
    EXPECT_EQ(reversed.begin()->toInt(), 3);
}

} // namespace
} // namespace kelp::foundation
