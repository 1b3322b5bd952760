// The column set-up of the colour, application- and RIP-separated job lists; settings keys "wEdtNN"
// and "cEdtNN". GUI thread.
#pragma once

#include "shell/ui/AbJobTableColumnModel.h"

namespace kelp::shell {

class EditableTableColumnModel final : public AbJobTableColumnModel {
    Q_OBJECT

public:
    explicit EditableTableColumnModel(AbJobTabler &observer, QObject *parent = nullptr);
};

} // namespace kelp::shell
