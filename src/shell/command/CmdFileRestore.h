// The job restore command of the main window: checks memory and the work disk, then lets the
// operator choose archives in the restore dialog and restores them on a worker thread of its
// own (JobRestoreStarter, which archives dropped on the job list use too). exec runs on the GUI
// thread; no state of its own.
#pragma once

#include "gui/IfActionCommand.h"

namespace kelp::shell {

class CmdFileRestore final : public gui::IfActionCommand {
public:
    static constexpr const char *ACTION_KEY = "ac027o135";

    void exec(const std::optional<gui::ComponentEvent> &event) override;
};

} // namespace kelp::shell
