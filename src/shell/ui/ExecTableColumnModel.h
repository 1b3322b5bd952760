// The column set-up shared by every printer's executing-job table; settings keys "wExcNN" and
// "cExcNN". GUI thread.
#pragma once

#include "shell/ui/AbJobTableColumnModel.h"

namespace kelp::shell {

class ExecTableColumnModel final : public AbJobTableColumnModel {
    Q_OBJECT

public:
    explicit ExecTableColumnModel(AbJobTabler &observer, QObject *parent = nullptr);
};

} // namespace kelp::shell
