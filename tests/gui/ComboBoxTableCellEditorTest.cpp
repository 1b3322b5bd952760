// The combo cell editor: items asked for per cell, a click count to start, the chosen item
// committed, and no programmatic filling reported as an operator choice.
#include "gui/ui/ComboBoxTableCellEditor.h"
#include "gui/ui/IfComboBoxItemReplier.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// Puts the cell's value between two fixed items, so the value sits at index 1 and "B5" at index 2.
// The log shows which cells were asked about.
class RecordingReplier final : public IfComboBoxItemReplier {
public:
    QStringList sAsked_l;

    QStringList getComboBoxItems(QComboBox *, const QString &value) override
    {
        sAsked_l.append(value);
        return {QStringLiteral("A3"), value, QStringLiteral("B5")};
    }
};

// Member order matters. The replier, model and view come before the editor and so outlive it. The
// combo box is a child of the view and is deleted with it, while the editor, also given the view
// as parent, is destroyed first and so leaves the view's children in time.
struct EditedTable {
    explicit EditedTable(int clicksToStart)
        : combo(new QComboBox(&view)), editor(combo, &replier, &view)
    {
        // Hidden so that editing() is false until the editor shows the box in a cell.
        combo->hide();
        model.setColumnCount(2);
        model.appendRow(
            {new QStandardItem(QStringLiteral("job")), new QStandardItem(QStringLiteral("A4"))});
        model.appendRow(
            {new QStandardItem(QStringLiteral("job2")), new QStandardItem(QStringLiteral("B4"))});
        view.setModel(&model);
        view.setItemDelegateForColumn(1, &editor);
        editor.setClickCountToStart(clicksToStart);
        view.resize(400, 200);
        view.show();
        // Lets the view lay itself out, because press() takes the cell's position from
        // visualRect().
        QApplication::processEvents();
    }

    void press(int row, QEvent::Type type)
    {
        const QPoint pos = view.visualRect(model.index(row, 1)).center();
        QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport, where an item view receives its mouse events and whose coordinates
        // visualRect() uses.
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Both conditions count: the box starts as a child of the view itself and belongs to the
    // viewport only once it is placed in a cell.
    bool editing() const { return combo->isVisible() && combo->parentWidget() == view.viewport(); }

    RecordingReplier replier;
    QStandardItemModel model;
    QTableView view;
    QComboBox *combo;
    ComboBoxTableCellEditor editor;
};

TEST(ComboBoxTableCellEditor, ChoosingAnItemCommitsIt)
{
    EditedTable table(1);
    // Connected before the press, so that index changes made while the box is being filled would
    // be counted.
    QSignalSpy choices(table.combo, &QComboBox::currentIndexChanged);
    table.press(1, QEvent::MouseButtonPress);

    ASSERT_TRUE(table.editing());
    // The replier is asked once for the pressed cell, with that cell's present value.
    EXPECT_EQ(table.replier.sAsked_l, QStringList{QStringLiteral("B4")});
    EXPECT_EQ(table.combo->count(), 3);
    EXPECT_EQ(table.combo->currentText(), QStringLiteral("B4"));
    EXPECT_EQ(table.editor.getCellEditorValue(), QStringLiteral("B4"));
    // Filling the box is nobody's choice.
    EXPECT_EQ(choices.count(), 0);
    // The click selected the row as any click does.
    EXPECT_EQ(table.view.currentIndex().row(), 1);

    table.combo->setCurrentIndex(2);
    // Qt sends activated only when a user chooses, not for setCurrentIndex(), so the test sends it
    // by hand. This signal commits: index 2 of A3, B4, B5 is B5.
    emit table.combo->activated(2);
    EXPECT_EQ(table.model.item(1, 1)->text(), QStringLiteral("B5"));
    EXPECT_FALSE(table.editing());
}

TEST(ComboBoxTableCellEditor, CancelKeepsTheValue)
{
    EditedTable table(1);
    table.press(0, QEvent::MouseButtonPress);
    ASSERT_TRUE(table.editing());
    // Moves the box to "A3" without activating it, so the cancel has a changed value to throw
    // away.
    table.combo->setCurrentIndex(0);
    table.editor.cancelCellEditing();
    EXPECT_FALSE(table.editing());
    EXPECT_EQ(table.model.item(0, 1)->text(), QStringLiteral("A4"));

    // The same combo box serves the next cell, filled for it.
    table.press(1, QEvent::MouseButtonPress);
    ASSERT_TRUE(table.editing());
    EXPECT_EQ(table.combo->currentText(), QStringLiteral("B4"));
    // Stopping commits what the box shows; nothing was chosen, so the cell keeps "B4".
    EXPECT_TRUE(table.editor.stopCellEditing());
    EXPECT_EQ(table.model.item(1, 1)->text(), QStringLiteral("B4"));
}

TEST(ComboBoxTableCellEditor, ClickCountTwoNeedsADoubleClick)
{
    EditedTable table(2);
    table.press(0, QEvent::MouseButtonPress);
    EXPECT_FALSE(table.editing());
    // The refused press must not reach the replier either, so items are fetched only when editing
    // really starts.
    EXPECT_TRUE(table.replier.sAsked_l.isEmpty());
    // A double click counts as two clicks and meets the configured number by itself.
    table.press(0, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(table.editing());
    EXPECT_EQ(table.replier.sAsked_l, QStringList{QStringLiteral("A4")});
}

// Calls the editor directly, without a table. The click count holds back mouse presses alone: a
// key event, or no event at all, may start editing at once.
TEST(ComboBoxTableCellEditor, OnlyMousePressesShortOfTheCountRefuse)
{
    RecordingReplier replier;
    QComboBox combo;
    ComboBoxTableCellEditor editor(&combo, &replier);
    editor.setClickCountToStart(2);
    const QMouseEvent single(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(), QPointF(), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(editor.isCellEditable(&single));
    EXPECT_TRUE(editor.isCellEditable(&twice));
    EXPECT_TRUE(editor.isCellEditable(&key));
    EXPECT_TRUE(editor.isCellEditable(nullptr));
    // Selecting a cell does not depend on the click count, so even the press that was too few to
    // edit selects.
    EXPECT_TRUE(editor.shouldSelectCell(&single));
    EXPECT_EQ(editor.getComponent(), &combo);
    // Works with a null table: the replier returns A3, X, B5 and the box is set to the value
    // passed in.
    EXPECT_EQ(editor.getTableCellEditorComponent(nullptr, QStringLiteral("X")), &combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("X"));
}

} // namespace
} // namespace kelp::gui
