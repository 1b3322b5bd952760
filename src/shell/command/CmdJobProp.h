// The "properties" command of the job list: opens the job property dialog of the selected job
// over the main window, unless the device profile its print settings name is missing. GUI
// thread; one object per bound action, without state.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdJobProp final : public gui::IfActionCommand {
public:
    // The class the property dialog is registered under.
    static constexpr const char *DIALOG_CLASS = "JobPropertyDialog";

    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
