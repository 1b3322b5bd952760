// The spinner cell editor: filling the spinner from a cell, and ending the edit by focus loss,
// Enter or unparsable text.
#include "NumericFieldTestSupport.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/NumberSpinnerTableCellEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// Puts a spinner editor on a view whose single cell holds the number 3. The model is declared
// before the view, so the view, which refers to it, is destroyed first.
class NumberSpinnerTableCellEditorTest : public numtest::NumericFixture {
protected:
    NumberSpinnerTableCellEditorTest() : i_oModel(1, 1)
    {
        i_oModel.setData(i_oModel.index(0, 0), 3, Qt::EditRole);
        i_oView.setModel(&i_oModel);
        i_pSpinner = new NumberSpinner();
        i_pEditor = new NumberSpinnerTableCellEditor(i_pSpinner, &i_oView);
        i_oView.setItemDelegate(i_pEditor);
        i_oView.show();
    }
    // This body runs before the members are destroyed, so the view still exists and the parent
    // check is valid. The pointer is null if a test has already deleted the spinner.
    ~NumberSpinnerTableCellEditorTest() override
    {
        // The spinner belongs to the view while shown; otherwise it is ours.
        if (i_pSpinner && !i_pSpinner->parent())
            delete i_pSpinner;
    }
    // Delivers the event straight to the text field, so the tests do not depend on the window
    // system granting and taking real focus.
    void loseFocus()
    {
        QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(i_pSpinner->getTextField(), &lost);
    }
    QStandardItemModel i_oModel;
    QTableView i_oView;
    // Becomes null by itself when the spinner is deleted, whether by the view or by a test; the
    // destructor above relies on that.
    QPointer<NumberSpinner> i_pSpinner;
    NumberSpinnerTableCellEditor *i_pEditor;
};

TEST_F(NumberSpinnerTableCellEditorTest, CellValueSetsTheSpinnerOnlyWhenTheWholePartDiffers)
{
    struct Case { const char *name; QVariant value; double expected; };
    // The cases build on each other, each starting from the value the last one left. A cell value
    // of 3.0 shares its whole part with 3.4 and changes nothing, 4 and the text "5" are taken
    // over, and the last two cases leave the 5.0 standing.
    i_pSpinner->setValue(3.4);
    for (const Case &c : {Case{"same whole part", 3.0, 3.4}, Case{"number", 4, 4.0},
                          Case{"text", QStringLiteral("5"), 5.0},
                          Case{"text that does not parse", QStringLiteral("x"), 5.0},
                          Case{"absent", QVariant(), 5.0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(i_pEditor->getTableCellEditorComponent(&i_oView, c.value), i_pSpinner);
        EXPECT_DOUBLE_EQ(i_pSpinner->getNumber(), c.expected);
    }
}

TEST_F(NumberSpinnerTableCellEditorTest, FocusLossCommitsTheWholeNumberToTheCell)
{
    const QModelIndex cell = i_oModel.index(0, 0);
    i_oView.edit(cell);
    ASSERT_TRUE(i_pSpinner->isVisible());
    EXPECT_EQ(i_pSpinner->getTextField()->text(), QStringLiteral("3"));
    i_pSpinner->getTextField()->setText(QStringLiteral("7"));
    // Losing focus must both write the 7 to the model and close the editor, as the next two checks
    // show.
    loseFocus();
    EXPECT_EQ(i_oModel.data(cell, Qt::EditRole).toLongLong(), 7);
    EXPECT_FALSE(i_pSpinner->isVisible());
}

TEST_F(NumberSpinnerTableCellEditorTest, UnparsableTextCancelsAndKeepsTheCell)
{
    const QModelIndex cell = i_oModel.index(0, 0);
    i_oView.edit(cell);
    i_pSpinner->getTextField()->setText(QStringLiteral("seven"));
    // For unparsable text the editor value is 1, but that number must not reach the cell:
    // stopCellEditing returns false and the cell keeps its 3.
    EXPECT_EQ(i_pEditor->getCellEditorValue(), 1);
    EXPECT_FALSE(i_pEditor->stopCellEditing());
    EXPECT_EQ(i_oModel.data(cell, Qt::EditRole).toLongLong(), 3);
}

TEST_F(NumberSpinnerTableCellEditorTest, SpinnerDeletedWhileEditingLetsGoOfTheEditor)
{
    // The table deletes its children (the spinner among them) while a cell may be open; the
    // focus and hide events of the dying spinner must not reach back into it.
    i_oView.edit(i_oModel.index(0, 0));
    i_pSpinner->getTextField()->setFocus();
    delete i_pSpinner.data();
    // After the deletion the editor must hold no spinner, and a request to stop editing must be
    // refused without writing to the cell.
    EXPECT_EQ(i_pEditor->getComponent(), nullptr);
    EXPECT_FALSE(i_pEditor->stopCellEditing());
    EXPECT_EQ(i_oModel.data(i_oModel.index(0, 0), Qt::EditRole).toLongLong(), 3);
}

TEST_F(NumberSpinnerTableCellEditorTest, ClickCountToStart)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // One press starts editing unless a higher click count is set; with a count of 2 only the
    // double click does.
    EXPECT_TRUE(i_pEditor->isCellEditable(&press));
    i_pEditor->setClickCountToStart(2);
    EXPECT_FALSE(i_pEditor->isCellEditable(&press));
    EXPECT_TRUE(i_pEditor->isCellEditable(&twice));
    // Without an event there are no clicks to count, so the cell is editable even though the count
    // is 2.
    EXPECT_TRUE(i_pEditor->isCellEditable(nullptr));
}

} // namespace
} // namespace kelp::gui
