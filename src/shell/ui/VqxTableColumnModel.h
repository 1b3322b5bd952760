// The column set-up of the printer-command job list; settings keys "wVqxNN" and "cVqxNN". GUI
// thread.
#pragma once

#include "shell/ui/AbJobTableColumnModel.h"

namespace kelp::shell {

class VqxTableColumnModel final : public AbJobTableColumnModel {
    Q_OBJECT

public:
    explicit VqxTableColumnModel(AbJobTabler &observer, QObject *parent = nullptr);
};

} // namespace kelp::shell
