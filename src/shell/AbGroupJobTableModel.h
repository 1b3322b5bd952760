// A job table whose group column marks the members of the group the operator last clicked.
// GUI thread for changes, like its base.
#pragma once

#include "shell/AbJobTableModel.h"

#include <QtCore/QSet>

namespace kelp::shell {

class AbGroupJobTableModel : public AbJobTableModel {
    Q_OBJECT

public:
    // Clears the marks set last time, then marks the rows (indices; those outside the table are
    // skipped) with the text of the layout's group kind.
    void updateGroup(int groupKind, const QList<int> &rows);

protected:
    using AbJobTableModel::AbJobTableModel;

private:
    // The marked jobs by folder name: rows move when the table is sorted or a row leaves, and
    // a mark must be cleared on the job that carries it, not on whatever row took its index.
    QSet<QString> i_rowLastGrp_s;
};

} // namespace kelp::shell
