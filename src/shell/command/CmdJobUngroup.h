// The "ungroup" command of the job list: gives each selected grouped job a layout of its own, on
// a thread of its own while the main window is disabled; the job left alone in a group keeps
// its layout. One object per bound action; two invocations run one after the other.
#pragma once

#include "gui/IfActionCommand.h"

#include <mutex>

namespace kelp::shell {

class CmdJobUngroup final : public gui::IfActionCommand {
public:
    // Starts the worker and returns at once.
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _processUngroup();

private:
    void _ungroup();

    std::mutex i_oLock;
};

} // namespace kelp::shell
