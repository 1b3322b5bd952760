// The cells of one column of the device-profile table: the filter row in its own colour with
// its item framed as ">> x <<" (the no-filter item and empty values as they are), profile rows
// in grey or the table's selection colours, and the combo box that edits the filter cell.
// GUI thread; owned by the table.
#pragma once

#include "gui/ui/ComboBoxTableCellEditor.h"

namespace kelp::printcondition {

class ProfileItemCellRenderer : public gui::ComboBoxTableCellEditor {
    Q_OBJECT

public:
    ProfileItemCellRenderer(QComboBox *comboBox, gui::IfComboBoxItemReplier *replier,
                            const QString &allName, QObject *parent);
    // The text a cell shows for its value.
    static QString displayText(int row, const QString &value, const QString &allName);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QString i_sAllName;
};

} // namespace kelp::printcondition
