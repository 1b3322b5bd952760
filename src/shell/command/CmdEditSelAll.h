// The "select all" command: selects every row of the visible table; on a printer's executing
// list the progress of its first job is shown. GUI thread; one object per bound action.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdEditSelAll final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
