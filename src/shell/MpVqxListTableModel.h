// The job list of printer-command files with the printer column first: the model the job
// tabler makes for that method. GUI thread for changes.
#pragma once

#include "shell/VqxListTableModel.h"

namespace kelp::shell {

class MpVqxListTableModel final : public VqxListTableModel {
    Q_OBJECT

public:
    explicit MpVqxListTableModel(QObject *parent = nullptr);
};

} // namespace kelp::shell
