// The job list of an editable print method with the printer column first: the model the job
// tabler makes for each editable method. GUI thread for changes.
#pragma once

#include "shell/EditableListTableModel.h"

namespace kelp::shell {

class MpEditableListTableModel final : public EditableListTableModel {
    Q_OBJECT

public:
    explicit MpEditableListTableModel(int method, QObject *parent = nullptr);
};

} // namespace kelp::shell
