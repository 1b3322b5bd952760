// Code-and-name items and the number-addressed text table.
#include "foundation/lang/IndexedTextItems.h"
#include "foundation/lang/NameItem.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

// Stands for the profile database's items, which derive from NameItem.
class InkName : public NameItem {
public:
    using NameItem::NameItem;
    // Copies through the concrete type. A copy made as a plain NameItem would no longer equal its
    // original, because equals also compares the class.
    std::unique_ptr<NameItem> clone() const override { return std::make_unique<InkName>(*this); }
};

TEST(NameItem, EqualsNeedsSameClassCodeAndName)
{
    const NameItem item(3, QStringLiteral("Cyan"));
    const struct {
        const char *name;
        // A reference keeps the InkName row from being sliced to a NameItem. The temporaries bound
        // here live as long as the array, because it is brace-initialised.
        const NameItem &other;
        bool expected;
    } cases[] = {
        {"Same", NameItem(3, QStringLiteral("Cyan")), true},
        {"OtherCode", NameItem(4, QStringLiteral("Cyan")), false},
        {"NoCode", NameItem(std::nullopt, QStringLiteral("Cyan")), false},
        {"OtherName", NameItem(3, QStringLiteral("cyan")), false},
        {"Subclass", InkName(3, QStringLiteral("Cyan")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(item.equals(c.other), c.expected);
        // Asked from the other side too, since an override or a one-sided class test could make
        // the subclass row differ by direction.
        EXPECT_EQ(c.other.equals(item), c.expected) << "symmetric";
    }
    EXPECT_TRUE(NameItem(std::nullopt, QString()).equals(NameItem()));
}

TEST(NameItem, CloneKeepsClassAndFieldsAndIsIndependent)
{
    InkName ink(7, QStringLiteral("White"));
    // Cloning through a base reference shows that the virtual call picks the class.
    const std::unique_ptr<NameItem> copy = static_cast<const NameItem &>(ink).clone();
    EXPECT_TRUE(copy->equals(ink));
    // Renaming the copy must leave the original's name alone.
    copy->setName(QStringLiteral("Silver"));
    EXPECT_EQ(ink.getName(), QStringLiteral("White"));
}

TEST(IndexedTextItems, TextsAreKeyedByTheDecimalIndex)
{
    IndexedTextItems items;
    items.setText(12, QStringLiteral("twelve"));
    items.setText(-1, QStringLiteral("minus one"));
    items.setText(12, QStringLiteral("replaced"));
    EXPECT_EQ(items.getText(12), QStringLiteral("replaced"));
    EXPECT_EQ(items.value(QStringLiteral("-1")), QStringLiteral("minus one"));
    EXPECT_FALSE(items.getText(2).has_value());
    // Setting 12 twice leaves one key, and "-1" comes first although it was added after "12".
    EXPECT_EQ(items.keys(), (QStringList{"-1", "12"}));
}

} // namespace
} // namespace kelp::foundation
