// Case-blind lookup of a text in a list model.
#include "gui/ListModelUtil.h"

#include <QtCore/QStringListModel>
#include <QtGui/QStandardItemModel>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

TEST(ListModelUtil, FindsTheFirstTextIgnoringCase)
{
    struct Case {
        const char *name;
        QStringList elements;
        const char *text;
        int index;
    };
    // With two matches the lower index wins, here 1. Whole texts are compared, so neither "abcd"
    // nor "ab" matches "abc", and the empty text matches only the empty element at index 1.
    const Case cases[] = {
        {"OtherCase", {"ABC", "x"}, "abc", 0},  {"FirstOfTwo", {"x", "Abc", "aBC"}, "abc", 1},
        {"NoMatch", {"abcd", "ab"}, "abc", -1}, {"EmptyModel", {}, "abc", -1},
        {"EmptyText", {"a", ""}, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringListModel model(c.elements);
        EXPECT_EQ(ListModelUtil::getIndexOfIgnoreCase(QString::fromLatin1(c.text), &model),
                  c.index);
    }
    // A null model is answered like one without a match.
    EXPECT_EQ(ListModelUtil::getIndexOfIgnoreCase(QStringLiteral("abc"), nullptr), -1);
}

TEST(ListModelUtil, ElementsThatAreNoTextNeverMatch)
{
    QStandardItemModel model;
    auto *number = new QStandardItem;
    // Row 0 holds the number 12, not a text. It would read "12" when displayed, yet the lookup
    // must pass over it and the empty item and find the real text in row 2.
    number->setData(12, Qt::DisplayRole);
    model.appendRow(number);
    model.appendRow(new QStandardItem); // absent
    model.appendRow(new QStandardItem(QStringLiteral("12")));
    EXPECT_EQ(ListModelUtil::getIndexOfIgnoreCase(QStringLiteral("12"), &model), 2);
}

} // namespace
} // namespace kelp::gui
