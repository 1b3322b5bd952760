// The "options" command of the settings menu: opens the option dialog over the main window.
// GUI thread; one object per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdEnvOption final : public gui::IfActionCommand {
public:
    // The class the option dialog is registered under.
    static constexpr const char *DIALOG_CLASS = "OptionDialog";

    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
