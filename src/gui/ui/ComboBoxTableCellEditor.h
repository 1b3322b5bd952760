// A table cell editor that offers one combo box whose items are supplied per cell: the items
// are asked for each time editing starts, and choosing one commits it as the cell's value.
// The combo box is the caller's and is reused for every cell. GUI thread only; owned by the
// table it is set on (or its parent).
#pragma once

#include "gui/ui/AbReusedCellEditor.h"

#include <QtCore/QPointer>

class QComboBox;
class QEvent;

namespace kelp::gui {

class IfComboBoxItemReplier;

class ComboBoxTableCellEditor : public AbReusedCellEditor {
    Q_OBJECT

public:
    // The replier must outlive the editor.
    ComboBoxTableCellEditor(QComboBox *comboBox, IfComboBoxItemReplier *replier,
                            QObject *parent = nullptr);
    ~ComboBoxTableCellEditor() override;

    // Fills the combo box for value and returns it, shown over the cell.
    virtual QWidget *getTableCellEditorComponent(QWidget *table, const QString &value);
    virtual QComboBox *getComponent() const;

    // Commits the combo box's item to the cell and ends editing; true.
    virtual bool stopCellEditing();
    // Ends editing, leaving the cell's value as it was.
    virtual void cancelCellEditing();
    // The combo box's current item.
    virtual QString getCellEditorValue() const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    // The delegate of the Java-style editor: fills the combo box for a value.
    void _setValue(const QString &value) const;

    QPointer<QComboBox> i_cmpEdtr;
    IfComboBoxItemReplier *i_rplrItm;
};

} // namespace kelp::gui
