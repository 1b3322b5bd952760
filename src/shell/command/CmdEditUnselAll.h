// The "deselect all" command: clears the selection of the visible table; on a printer's
// executing list no progress is shown any more. GUI thread; one object per bound action.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdEditUnselAll final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
