// The list pane: a single-selection list of texts whose key travels with the inner list.
#include "gui/ui/ListPane.h"
#include "gui/ui/StoppableList.h"

#include <QtCore/QAbstractItemModel>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

TEST(ListPane, HoldsTheItemsWithTheIndexSelected)
{
    ListPane pane(5, {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("B5")}, 1);
    StoppableList *list = pane.getList();
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("B5"));
    EXPECT_EQ(list->getSelectedIndex(), 1);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // An index of -1 leaves the list without a selection.
    ListPane none(5, {QStringLiteral("A4")}, -1);
    EXPECT_TRUE(none.getList()->isSelectionEmpty());
}

TEST(ListPane, KeyTravelsWithTheList)
{
    ListPane pane(3);
    pane.setName(QStringLiteral("lt___x001"));
    EXPECT_EQ(pane.getName(), QStringLiteral("lt___x001"));
    EXPECT_EQ(pane.getList()->objectName(), QStringLiteral("lt___x001"));
    // A factory names composites as any widget.
    pane.setObjectName(QStringLiteral("lt___x002"));
    // The pane has one key with two ways to set it: a later setObjectName must replace what
    // setName stored.
    EXPECT_EQ(pane.getName(), QStringLiteral("lt___x002"));
}

TEST(ListPane, AsHighAsItsVisibleRows)
{
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    const ListPane few(3, items, -1);
    const ListPane many(9, items, -1);
    // Both panes hold the same two items and differ by 9 - 3 = 6 visible rows, so the difference
    // in height divided by 6 is the height of one row.
    const int rowHeight = (many.sizeHint().height() - few.sizeHint().height()) / 6;
    EXPECT_GT(rowHeight, 0);
    // What remains without the rows must be equal in both panes. This also fails if the division
    // above left a remainder, that is, if the extra rows were not equally high.
    EXPECT_EQ(few.sizeHint().height() - 3 * rowHeight, many.sizeHint().height() - 9 * rowHeight);
}

} // namespace
} // namespace kelp::gui
