// The "duplicate" command of the job list: copies the selected jobs (with their RIP results when
// Shift was held), on a thread of its own while the main window is disabled. One object per
// bound action; two invocations run one after the other.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QList>

#include <mutex>

namespace kelp::shell {

class JobInfo;

class CmdJobDup final : public gui::IfActionCommand {
public:
    // Captures the selection and the Shift key and starts the worker.
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _processDuplicate(int method, const QList<JobInfo> &jobs, bool includeRipData);

private:
    std::mutex i_oLock;
};

} // namespace kelp::shell
