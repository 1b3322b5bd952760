// The "version" command of the help menu: opens the version dialog over the main window. GUI
// thread; one object per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdEnvVersion final : public gui::IfActionCommand {
public:
    // The class the version dialog is registered under.
    static constexpr const char *DIALOG_CLASS = "VersionDialog";

    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
