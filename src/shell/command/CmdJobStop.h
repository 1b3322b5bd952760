// The "stop" command of a printer's executing list: cancels the selected executing jobs, the
// last selected first, on a thread of its own while the main window is disabled. One object per
// bound action; two stops run one after the other.
#pragma once

#include "gui/IfActionCommand.h"

#include <mutex>

namespace kelp::shell {

class CmdJobStop final : public gui::IfActionCommand {
public:
    // Starts the worker and returns at once.
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    // The worker's body: reads the selection of that moment and cancels its jobs.
    void _processStopJob();

private:
    std::mutex i_oLock;
};

} // namespace kelp::shell
