// The table pane: rows are selected whole, and dragging a column border takes the width from
// the right neighbour only.
#include "gui/ui/TablePane.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// A pane on screen with four columns, the first three set to 90 pixels. It is shown and its events
// are handled before the widths are set, so layout work done on showing cannot overwrite them.
struct ShownTable {
    ShownTable()
    {
        // Relies on the pane creating a QStandardItemModel itself; with another model type the
        // cast yields null and the next line fails.
        auto *model = qobject_cast<QStandardItemModel *>(pane.getTable()->model());
        model->setColumnCount(4);
        model->setRowCount(3);
        pane.resize(420, 200);
        pane.show();
        QApplication::processEvents();
        for (int column = 0; column < 3; ++column)
            header()->resizeSection(column, 90);
    }

    QHeaderView *header() const { return pane.getTable()->horizontalHeader(); }
    QList<int> widths() const
    {
        QList<int> sizes;
        for (int column = 0; column < header()->count(); ++column)
            sizes.append(header()->sectionSize(column));
        return sizes;
    }

    TablePane pane;
};

// Real mouse events are used because the transfer between neighbours belongs to dragging. Moving
// the border by 20 turns 90, 90, 90 into 110, 70, 90.
TEST(TablePane, DraggingABorderResizesOnlyTheRightNeighbour)
{
    ShownTable table;
    const QList<int> before = table.widths();
    // The header is a scroll area, so its viewport is the widget that receives mouse events, and
    // the positions below are in its coordinates.
    QWidget *grip = table.header()->viewport();
    // The border between the first and the second column.
    const QPoint border(table.header()->sectionViewportPosition(1) - 1, grip->height() / 2);
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(grip, border + QPoint(20, 0));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, border + QPoint(20, 0));

    const QList<int> after = table.widths();
    EXPECT_EQ(after[0], before[0] + 20);
    EXPECT_EQ(after[1], before[1] - 20);
    EXPECT_EQ(after[2], before[2]);
}

// The counterpart of the drag test: resizeSection() takes the first column from 90 to 120 and the
// second must stay at 90. ShownTable depends on this too, as it sets its columns one after
// another.
TEST(TablePane, WidthsSetFromCodeMoveNoNeighbour)
{
    ShownTable table;
    const QList<int> before = table.widths();
    table.header()->resizeSection(0, before[0] + 30);
    const QList<int> after = table.widths();
    EXPECT_EQ(after[0], before[0] + 30);
    EXPECT_EQ(after[1], before[1]);
}

// The name given to the pane must also end up as the object name of the inner table.
TEST(TablePane, SelectsWholeRowsAndNamesTheTable)
{
    TablePane pane;
    pane.setName(QStringLiteral("tl___x001"));
    QTableView *table = pane.getTable();
    EXPECT_EQ(table->objectName(), QStringLiteral("tl___x001"));
    EXPECT_EQ(pane.getName(), QStringLiteral("tl___x001"));
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

} // namespace
} // namespace kelp::gui
