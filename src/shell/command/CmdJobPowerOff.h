// The "power off after" command of a printer's executing list: sets or clears the mark that
// switches the printer off once the selected job has left the list. GUI thread; one object per
// bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdJobPowerOff final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
