#include "gui/ui/ComboBoxTableCellEditor.h"

#include "gui/ui/IfComboBoxItemReplier.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

namespace kelp::gui {

ComboBoxTableCellEditor::ComboBoxTableCellEditor(QComboBox *comboBox,
                                                 IfComboBoxItemReplier *replier, QObject *parent)
    : AbReusedCellEditor(parent), i_cmpEdtr(comboBox), i_rplrItm(replier)
{
    // Choosing an item ends the editing with that item. activated comes only from the
    // operator, not from the filling of the box.
    if (comboBox)
        connect(comboBox, &QComboBox::activated, this, [this] { stopCellEditing(); });
}

ComboBoxTableCellEditor::~ComboBoxTableCellEditor() = default;

QWidget *ComboBoxTableCellEditor::getTableCellEditorComponent(QWidget *table, const QString &value)
{
    Q_UNUSED(table);
    _setValue(value);
    return i_cmpEdtr;
}

QComboBox *ComboBoxTableCellEditor::getComponent() const
{
    return i_cmpEdtr;
}

bool ComboBoxTableCellEditor::stopCellEditing()
{
    if (i_cmpEdtr) {
        emit commitData(i_cmpEdtr);
        emit closeEditor(i_cmpEdtr);
    }
    return true;
}

void ComboBoxTableCellEditor::cancelCellEditing()
{
    if (i_cmpEdtr)
        emit closeEditor(i_cmpEdtr);
}

QString ComboBoxTableCellEditor::getCellEditorValue() const
{
    return i_cmpEdtr ? i_cmpEdtr->currentText() : QString();
}

QWidget *ComboBoxTableCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &) const
{
    if (!i_cmpEdtr)
        return nullptr;
    // One combo box serves every cell; the view shows it over the cell being edited.
    i_cmpEdtr->setParent(parent);
    return i_cmpEdtr;
}

void ComboBoxTableCellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (editor == i_cmpEdtr)
        _setValue(index.data(Qt::EditRole).toString());
}

void ComboBoxTableCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model,
                                           const QModelIndex &index) const
{
    if (editor == i_cmpEdtr && model)
        model->setData(index, getCellEditorValue(), Qt::EditRole);
}

void ComboBoxTableCellEditor::_setValue(const QString &value) const
{
    if (!i_cmpEdtr)
        return;
    const QStringList items =
        i_rplrItm ? i_rplrItm->getComboBoxItems(i_cmpEdtr, value) : QStringList();
    // Filling the box is not the operator's choice: its observers must not hear it.
    const QSignalBlocker blocker(i_cmpEdtr);
    i_cmpEdtr->clear();
    i_cmpEdtr->addItems(items);
    const int selected = i_cmpEdtr->findText(value, Qt::MatchExactly);
    if (selected >= 0)
        i_cmpEdtr->setCurrentIndex(selected);
}

} // namespace kelp::gui
