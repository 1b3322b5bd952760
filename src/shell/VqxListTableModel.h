// The job list of printer-command files. GUI thread for changes.
#pragma once

#include "shell/AbJobTableModel.h"

namespace kelp::shell {

class VqxListTableModel : public AbJobTableModel {
    Q_OBJECT

public:
    explicit VqxListTableModel(QObject *parent = nullptr);

protected:
    VqxListTableModel(const QList<Column> &columns, QObject *parent);
};

} // namespace kelp::shell
