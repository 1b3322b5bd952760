#include "gui/ui/ComboBoxTableCellEditor.h"

#include "gui/ui/IfComboBoxItemReplier.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

namespace kelp::gui {

namespace {

int clickCountOf(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
}

bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

ComboBoxTableCellEditor::ComboBoxTableCellEditor(QComboBox *comboBox,
                                                 IfComboBoxItemReplier *replier, QObject *parent)
    : QStyledItemDelegate(parent), i_cmpEdtr(comboBox), i_rplrItm(replier)
{
    // Choosing an item ends the editing with that item. activated comes only from the
    // operator, not from the filling of the box.
    if (comboBox)
        connect(comboBox, &QComboBox::activated, this, [this] { stopCellEditing(); });
}

ComboBoxTableCellEditor::~ComboBoxTableCellEditor() = default;

void ComboBoxTableCellEditor::setClickCountToStart(int count)
{
    i_cntClickStart = count;
}

int ComboBoxTableCellEditor::getClickCountToStart() const
{
    return i_cntClickStart;
}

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

bool ComboBoxTableCellEditor::shouldSelectCell(const QEvent *event) const
{
    Q_UNUSED(event);
    return true;
}

bool ComboBoxTableCellEditor::isCellEditable(const QEvent *event) const
{
    if (event && isMouseEvent(event))
        return clickCountOf(event) >= i_cntClickStart;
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

void ComboBoxTableCellEditor::destroyEditor(QWidget *editor, const QModelIndex &) const
{
    // The combo box is reused for the next cell, so it is only put away.
    if (editor)
        editor->hide();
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

void ComboBoxTableCellEditor::updateEditorGeometry(QWidget *editor,
                                                   const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

bool ComboBoxTableCellEditor::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        isCellEditable(event) && (index.flags() & Qt::ItemIsEditable)) {
        auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
        if (view) {
            // The click selects the cell's row as any click does, then opens the editor.
            view->setCurrentIndex(index);
            view->edit(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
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
