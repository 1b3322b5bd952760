// The "edit" command of the job list: opens the job editor on the selected jobs (a second layout
// joins the first one's after a question when its print settings differ), or adds them to the
// editor already open. GUI thread; one object per bound action.
#pragma once

#include "gui/IfActionCommand.h"

#include <mutex>

namespace kelp::shell {

class CmdJobEdit final : public gui::IfActionCommand {
public:
    static constexpr int MAX_JOBS = 30;

    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _execNewEditor();
    void _execAppendJob();

private:
    // Re-entered from a question's event loop, the command runs again, as a Java monitor lets it.
    std::recursive_mutex i_oLock;
};

} // namespace kelp::shell
