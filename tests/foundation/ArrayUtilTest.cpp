// Case-blind lookup and nested list comparison and copy.
#include "foundation/lang/ArrayUtil.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Checks a case-blind text search, a comparison of nested lists and a deep copy of them, mostly on
// values where absent and empty differ. A null text or an invalid variant stands for something
// absent and must not match an empty text or an empty row. The copy test leans on the comparison,
// and then looks at storage addresses, because equal contents alone cannot show that a list was
// copied.
TEST(ArrayUtil, IndexOfIgnoreCaseFindsTheFirstMatch)
{
    // Index 0 is null, 1 and 2 differ only in case, and 3 is empty but not null. A search for
    // "tiff" therefore has two candidates and must give 1.
    const QStringList texts{QString(), QStringLiteral("Tiff"), QStringLiteral("TIFF"),
                            QStringLiteral("")};
    EXPECT_EQ(ArrayUtil::indexOfIgnoreCase(texts, QStringLiteral("tiff")), 1);
    EXPECT_EQ(ArrayUtil::indexOfIgnoreCase(texts, QStringLiteral("")), 3);  // null element skipped
    // A null search text finds nothing, although element 0 is null as well.
    EXPECT_EQ(ArrayUtil::indexOfIgnoreCase(texts, QString()), -1);
    EXPECT_EQ(ArrayUtil::indexOfIgnoreCase(texts, QStringLiteral("bmp")), -1);
    EXPECT_EQ(ArrayUtil::indexOfIgnoreCase({}, QStringLiteral("tiff")), -1);
}

TEST(ArrayUtil, Equals2dComparesRowsElementByElement)
{
    const QVariant absent;
    const QVariantList grid{QVariantList{QStringLiteral("a"), QStringLiteral("b")},
                            QVariantList{QStringLiteral("c"), absent}, absent};
    struct Case {
        const char *name;
        QVariantList other;
        bool expected;
    };
    // Each failing case departs from the grid in one place, so a wrong result points to one rule.
    const Case cases[] = {
        {"EqualTextsInOtherLists",
         {QVariantList{QString::fromLatin1("a"), QString::fromLatin1("b")},
          QVariantList{QString::fromLatin1("c"), absent}, absent},
         true},
        {"OneElementDiffers",
         {QVariantList{QStringLiteral("a"), QStringLiteral("B")},
          QVariantList{QStringLiteral("c"), absent}, absent},
         false},
        {"AbsentElementAgainstText",
         {QVariantList{QStringLiteral("a"), QStringLiteral("b")},
          QVariantList{QStringLiteral("c"), QStringLiteral("")}, absent},
         false},
        {"RowLengthDiffers",
         {QVariantList{QStringLiteral("a"), QStringLiteral("b")}, QVariantList{QStringLiteral("c")},
          absent},
         false},
        {"AbsentRowAgainstEmptyRow",
         {QVariantList{QStringLiteral("a"), QStringLiteral("b")},
          QVariantList{QStringLiteral("c"), absent}, QVariantList{}},
         false},
        {"FewerRows",
         {QVariantList{QStringLiteral("a"), QStringLiteral("b")},
          QVariantList{QStringLiteral("c"), absent}},
         false},
        {"SameNumberOfOtherType",
         {QVariantList{QStringLiteral("a"), QStringLiteral("b")},
          QVariantList{QStringLiteral("c"), absent}, QVariant(0)},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArrayUtil::equals2d(grid, c.other), c.expected);
        // The swapped call proves that the order of the arguments does not matter. With FewerRows,
        // three rows meet two in one call and two meet three in the other.
        EXPECT_EQ(ArrayUtil::equals2d(c.other, grid), c.expected);
    }
    EXPECT_TRUE(ArrayUtil::equals2d({}, {}));
}

TEST(ArrayUtil, Clone2dCopiesListsAtEveryDepthAndSharesOtherElements)
{
    // A QObject cannot be copied, so finding the same address in the copy shows that the element
    // is shared.
    QObject shared;
    const QVariantList deep{QVariant::fromValue(&shared), QVariantList{QStringLiteral("x")}};
    // The shape is [[shared, [shared, "x"]], 7], which puts lists at three depths and a plain
    // value beside a row.
    const QVariantList source{QVariantList{QVariant::fromValue(&shared), deep}, QVariant(7)};

    const QVariantList copy = ArrayUtil::clone2d(source);

    EXPECT_TRUE(ArrayUtil::equals2d(copy, source));
    EXPECT_EQ(copy, source);
    // toList() hands out a list that shares its storage with the variant. A shallow copy would
    // therefore show equal constData() addresses below, and different ones mean that a new list
    // was built.
    const QVariantList row = copy.at(0).toList();
    EXPECT_EQ(row.at(0).value<QObject *>(), &shared);
    EXPECT_EQ(row.at(1).toList().at(0).value<QObject *>(), &shared);
    // New lists, not the source's storage.
    EXPECT_NE(row.constData(), source.at(0).toList().constData());
    EXPECT_NE(row.at(1).toList().constData(), deep.constData());
}

} // namespace
} // namespace kelp::foundation
