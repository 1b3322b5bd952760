// The job list of an editable print method (colour, application-separated, RIP-separated):
// group marks, and the printer and copies that all jobs of one group share. GUI thread for
// changes.
#pragma once

#include "shell/AbGroupJobTableModel.h"

namespace kelp::shell {

class EditableListTableModel : public AbGroupJobTableModel {
    Q_OBJECT

public:
    EditableListTableModel(int method, QObject *parent = nullptr);

    // Every row given gets the printer number and name.
    void updateGroupPrinter(const QList<int> &rows, int printerNo, const QString &printerName);
    // Every row given gets the copies.
    void updateGroupCycle(const QList<int> &rows, int cycle);
    int getMethod() const { return i_idxMethod; }

protected:
    EditableListTableModel(int method, const QList<Column> &columns, QObject *parent);

private:
    const int i_idxMethod;
};

} // namespace kelp::shell
