// The "exit" command of the file menu: asks first while jobs execute, then while the job editor
// is open, stores the main window's settings and runs the orderly exit. GUI thread; one object
// per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdFileExit final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
